#pragma once

// The header of a timeline reply: sender, "回复", receiver, ":", each name wrapped in the
// colour markup of the messenger theme's name colour ("<color=#RRGGBBAA>" ... "</color>").
// The player shows as "[匿名]" and the anonymous name when the player writes to (or is answered
// under) a post whose publisher, or the other party, the player follows anonymously; a reply
// between two contacts never does. Composers come from a pool, each with a pooled UTF-16
// builder handed back on Dispose, so a warm header costs no allocation.
//
//   auto* composer = factory.Create();
//   composer->Compose(post, reply);
//   composer->AppendText(clueText);      // Length() before it is the clue's offset
//   composer->ToString(text);            // into a kept buffer
//   composer->Dispose();

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/pools/Pools.h"
#include "platform/core/Math.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config {
class TimelineConfig;
class ReplyConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}
namespace Brevant::UI::VornChat::Theme {
class UIVornChatThemeTimelineReplySetting;
}

namespace Brevant::BusinessLogic::VornChat::Timeline {

class UITimelineReplyComposer final : public TK::GameBase::ITKPooledObject {
public:
    static constexpr std::string_view AnonymousPrefix = "[匿名]";
    static constexpr std::string_view ReplyTo = "回复";
    static constexpr std::string_view Colon = ":";

    class Factory {
    public:
        Factory(TK::GameBase::IItemUpdater& getter, Chat::ChatEnvironment& player,
                UI::VornChat::Theme::UIVornChatThemeTimelineReplySetting* setting)
            : getter(getter), player(player), setting(setting) {}
        UITimelineReplyComposer* Create();

    private:
        TK::GameBase::IItemUpdater& getter;
        Chat::ChatEnvironment& player;
        UI::VornChat::Theme::UIVornChatThemeTimelineReplySetting* setting;
    };

    void Compose(const Config::TimelineConfig* post, const Config::ReplyConfig* reply);
    void AppendColorizedText(std::string_view text);
    void Append(std::string_view text);
    // UTF-16 units built so far, markup included.
    std::size_t Length() const { return builder ? builder->size() : 0; }
    void ToString(std::string& out) const;
    std::string ToString() const;
    // Back to the pool; the builder's buffer is handed back.
    void Dispose();
    void OnEnterPool() override;

private:
    void AppendName(const Config::TimelineConfig* post, std::int32_t contactId, std::int32_t otherId);

    TK::GameBase::PooledList<char16_t> builder;
    TK::GameBase::IItemUpdater* getter = nullptr;
    Chat::ChatEnvironment* player = nullptr;
    UI::VornChat::Theme::UIVornChatThemeTimelineReplySetting* setting = nullptr;
    char colourTag[24] = {};  // "<color=#RRGGBBAA>"
};

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
