#pragma once

// Test support: a timeline post card and its reply pop-up as the messenger's screens drive
// them. Setup binds the card to a post and clears the post's unread entry (a post counts as
// seen once its card is set up); ToggleLike goes through the post's like rule; Reply answers
// only while the post's CanPlayerReplyNow holds: it takes PlayerReplyOnHold, calls
// OnChoiceMade with the chosen option's index in the choice's Options, and disposes the record.
// The post is looked up by id at every call, so a card outlives a reload of the game's items.
//
//   TimelineDouble card(container);
//   card.Setup(104001001);
//   card.ToggleLike(true);
//   EXPECT_TRUE(card.Reply("同意"));

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Container;
}
namespace Brevant::BusinessLogic::VornChat::Timeline {
class ItemTimeline;
}

namespace Brevant::BusinessLogic::Testing {

class TimelineDouble {
public:
    explicit TimelineDouble(Engine::Container& container) : container(container) {}

    // False when the post is not owned.
    bool Setup(std::int32_t postId);
    // False when no post is bound.
    bool ToggleLike(bool like);
    // False (and nothing sent) when the player cannot reply now, the held reply carries no
    // choice, or no option has that text / index; the held record is disposed in every case.
    bool Reply(const std::string& optionText);
    bool ReplyOption(int index);
    bool CanReply() const;
    // The ids of the replies shown under the post, in walk order.
    std::vector<std::int32_t> Replies() const;

    VornChat::Timeline::ItemTimeline* Post() const;

    // What the card did, in order ("setup 104001001", "like 1", "reply 104002001:0").
    std::vector<std::string> log;

private:
    bool Send(const std::string* optionText, int index);

    Engine::Container& container;
    std::int32_t postId = 0;
};

}  // namespace Brevant::BusinessLogic::Testing
