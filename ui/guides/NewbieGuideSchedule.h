#pragma once

// The schedule guide: it begins one frame after the player owns the schedule app (at once on
// creation when already owned, else when the app is picked; other items are ignored), then
// dims the desktop with its hole over the app's icon, explains the battery counter
// ("UIHpNumber") with its panel, and leads to the go-to button of the target schedule's row.
//
// The timeline-reply guide: on every opening of the timeline once the player owns its post and
// its card offers a reply, it begins one frame later, explains the post's reply button with its panel (the arrow and the
// hand on the button), then dims the timeline with its hole over that button until it is tapped.

#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/inventory/IItemGetter.h"
#include "ui/guides/NewbieGuide.h"

namespace TK::Notification {
class Notification;
}

namespace Brevant::UI::Guide {

class NewbieGuideSchedule final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideSchedule, NewbieGuideBase)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideSchedule>& t);
    void Construct(HighlightMask& mask, TK::GameBase::IItemGetter& itemGetter);

    Content::ConfigRef<Config::AppConfig> targetApp;
    Content::ConfigRef<Config::ScheduleConfig> targetSchedule;
    std::string scheduleGoToButtonName = "Jump";
    Engine::Ref<NewbieGuideHighlighter> hpHighlighter;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnItemPicked(const TK::Notification::Notification& notification);

    // The steps, in order.
    void WaitToClickScheduleApp(const TK::GameBase::OnFinishedAction& done);
    void ShowHpDesc(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickScheduleListItem(const TK::GameBase::OnFinishedAction& done);

private:
    void BeginNextFrame();

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    bool beginning = false;
};

class NewbieGuideTimelineReply final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideTimelineReply, NewbieGuideBase)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideTimelineReply>& t);
    void Construct(HighlightMask& mask, TK::GameBase::IItemGetter& itemGetter);

    Content::ConfigRef<Config::TimelineConfig> targetTimeline;
    Engine::Ref<NewbieGuideHighlighter> replyHighlighter;
    Engine::Ref<Engine::RectTransform> trsReplyArrow;
    std::string replyButtonName = "Reply";

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnOpenTimeline(const TK::Notification::Notification& notification);

    // The steps, in order.
    void ShowReplyButtonDesc(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickReplyButton(const TK::GameBase::OnFinishedAction& done);

private:
    // The reply button inside the post's card, or null.
    Engine::GameObject* ReplyButton();
    void BeginNextFrame();

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    bool beginning = false;
};

}  // namespace Brevant::UI::Guide
