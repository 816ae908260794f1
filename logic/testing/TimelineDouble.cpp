/*
 * Plays the post screen for one timeline post: it looks the post up by id, applies likes and
 * replies to it, and logs what was done. Setup comes first, since the other methods find the post
 * through the id it stores. Both reply methods end in Send, which answers the reply the post holds
 * for the player.
 */
#include "logic/testing/TimelineDouble.h"

#include <algorithm>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Testing {

using VornChat::Timeline::ItemTimeline;
using VornChat::Timeline::PlayerReply;

// Looked up afresh on each call, so no pointer is kept between calls. An id of 0 means no post is
// set.
ItemTimeline* TimelineDouble::Post() const {
    if (!postId) return nullptr;
    return container.Resolve<TK::GameBase::IItemUpdater>().GetItem<ItemTimeline>(postId);
}

bool TimelineDouble::Setup(std::int32_t id) {
    postId = id;
    if (!Post()) return false;
    // TryResolve makes the node optional, so setup also works in a container without it.
    if (auto* unread = container.TryResolve<RedDot::IRedDotNode>(902001011)) unread->Set(postId, false);
    log.push_back("setup " + std::to_string(postId));
    return true;
}

bool TimelineDouble::ToggleLike(bool like) {
    ItemTimeline* post = Post();
    if (!post) return false;
    post->TogglePlayerLike(like);
    log.push_back(std::string("like ") + (like ? "1" : "0"));
    return true;
}

bool TimelineDouble::CanReply() const {
    const ItemTimeline* post = Post();
    return post && post->CanPlayerReplyNow();
}

bool TimelineDouble::Reply(const std::string& optionText) { return Send(&optionText, -1); }

bool TimelineDouble::ReplyOption(int index) { return Send(nullptr, index); }

// Text, when given, replaces the index. It returns false without touching the held reply when the
// player cannot reply or nothing is held.
bool TimelineDouble::Send(const std::string* optionText, int index) {
    ItemTimeline* post = Post();
    // The reply button is shown only while the player can reply.
    if (!post || !post->CanPlayerReplyNow()) return false;
    PlayerReply* held = post->PlayerReplyOnHold();
    if (!held) return false;
    const Config::ReplyChoiceConfig* choice = held->ReplyChoiceConfig;
    if (choice && optionText) {
        const auto& options = choice->Options;
        const auto it = std::find(options.begin(), options.end(), *optionText);
        // With options a and b, the text "b" becomes 1 and "c" becomes -1, which the range check
        // below rejects.
        index = it == options.end() ? -1 : static_cast<int>(it - options.begin());
    }
    const bool valid = choice && index >= 0 && index < static_cast<int>(choice->Options.size());
    if (valid) {
        log.push_back("reply " + std::to_string(choice->Id) + ":" + std::to_string(index));
        if (held->OnChoiceMade) held->OnChoiceMade(choice, index);
    }
    // Runs for a rejected option too: the held reply is disposed although false is returned.
    held->Dispose();
    return valid;
}

std::vector<std::int32_t> TimelineDouble::Replies() const {
    std::vector<std::int32_t> ids;
    const ItemTimeline* post = Post();
    if (!post) return ids;
    std::vector<VornChat::Timeline::Reply::ItemReply*> list;
    post->GetReplies(list);
    for (const auto* reply : list) ids.push_back(reply->ItemId());
    return ids;
}

}  // namespace Brevant::BusinessLogic::Testing
