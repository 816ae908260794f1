/*
 * Gives timeline posts and replies their validation, log text and tree walk, and registers their
 * record classes. A forest walk passes the auto replies to the visitor first and then goes through
 * the root indices, keeping its own path instead of recursing. The visitor's result steers the
 * walk, and content errors in the indices are logged while the rest of the walk goes on.
 */
#include "definitions/configs/TimelineConfigs.h"

#include "definitions/content/RecordFamily.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

namespace {
// An unset contact prints as empty text, so the ToString methods need no null checks of their own.
std::string ShortDescOf(const ContactConfig* c) { return c ? c->ShortDesc() : std::string(); }
}  // namespace

void TimelineConfig::OnValidate() {
    for (auto& clue : Clues) {
        if (clue) clue->RefreshIdIfNull();
    }
}

std::string ReplyConfig::ToString() const {
    return "[ReplyConfig " + ShortDesc() + " (" + GetType().Name() + "), sender=" + ShortDescOf(Sender.Get()) +
           ", receiver=" + ShortDescOf(Receiver.Get()) + "]";
}

std::string ReplyTextConfig::ToString() const {
    // The qualified call picks the base version; an unqualified one would dispatch back to this
    // override and recurse without end.
    return Engine::Format("[ReplyTextConfig {0}, text={1}]", ReplyConfig::ToString(), Comment.Text);
}

std::string ReplyImageConfig::ToString() const {
    return Engine::Format("[ReplyImageConfig {0}, pic={1}]", ReplyConfig::ToString(), Pic.ToString());
}

void ReplyForestConfig::TraverseForest(const Visitor& visit) const {
    if (const ReplyPackConfig* pack = AutoReplies.Get()) {
        for (const auto& reply : pack->Replies) {
            // The visitor receives whatever Get returns, so an entry without a resolved record
            // arrives as null.
            if (visit(reply.Get())) return;
        }
    }
    for (std::int32_t root : RootIndices) TraverseTree(root, visit);
}

void ReplyForestConfig::TraverseTree(std::int32_t index, const Visitor& visit) const {
    // Iterative with the path kept, so that authored indices can neither overflow the stack
    // nor loop for ever.
    struct Frame {
        std::int32_t leaf;
        std::size_t next;
    };
    std::vector<Frame> path;
    auto enter = [&](std::int32_t i) {
        if (i < 0 || i >= static_cast<std::int32_t>(ReplyLeaves.size())) {
            TK::TKLog::LogError("[ReplyForestConfig]{0}: leaf index {1} is outside the forest", ShortDesc(), i);
            return;
        }
        // Compares with the current path and not with all leaves seen, so a leaf shared by two
        // parents is visited once under each of them.
        for (const Frame& f : path) {
            if (f.leaf == i) {
                TK::TKLog::LogError("[ReplyForestConfig]{0}: leaf {1} is its own descendant", ShortDesc(), i);
                return;
            }
        }
        if (visit(ReplyLeaves[static_cast<std::size_t>(i)].Config.Get())) return;  // prune
        path.push_back(Frame{i, 0});
    };
    enter(index);
    while (!path.empty()) {
        Frame& top = path.back();
        const auto& children = ReplyLeaves[static_cast<std::size_t>(top.leaf)].ChildIndices;
        if (top.next == children.size()) {
            path.pop_back();
            continue;
        }
        // next is advanced before enter runs, because enter may push to path and leave top
        // dangling.
        enter(children[top.next++]);
    }
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::TimelineConfig, Brevant::Defined::ItemFamilies::Timeline);
BREVANT_CONFIG_RECORD(Brevant::Config::TimelineChannelSetConfig,
                      Brevant::Defined::ItemFamilies::TimelineChannelSet);
BREVANT_CONFIG_RECORD(Brevant::Config::ReplyChoiceConfig, Brevant::Defined::ItemFamilies::ReplyChoice);
BREVANT_CONFIG_RECORD(Brevant::Config::ReplyTextConfig, Brevant::Defined::ItemFamilies::ReplyText);
BREVANT_CONFIG_RECORD(Brevant::Config::ReplyImageConfig, Brevant::Defined::ItemFamilies::ReplyImage);
BREVANT_CONFIG_RECORD(Brevant::Config::ReplyForestConfig, Brevant::Defined::ItemFamilies::ReplyForest);
BREVANT_CONFIG_RECORD(Brevant::Config::ReplyPackConfig, Brevant::Defined::ItemFamilies::ReplyPack);
// ReplyConfig is the shared base of the reply classes and is registered as a type without an item
// family.
ENGINE_REGISTER_TYPE(Brevant::Config::ReplyConfig);
