#pragma once

// The schedule guide: it begins one frame after the player owns the schedule app (at once on
// creation when already owned, else when the app is picked; other items are ignored), then
// dims the desktop with its hole over the app's icon, explains the battery counter
// ("UIHpNumber") with its panel, and leads to the go-to button of the target schedule's row.

#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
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

}  // namespace Brevant::UI::Guide
