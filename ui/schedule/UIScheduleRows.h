#pragma once

// The rows that show one schedule, and the desktop widget of the newest ongoing ones.
//
// - UIScheduleListItem (the schedule app's rows and the widget's): name and description, the
//   end marker (pulsing while the schedule leads to an open ending), the play button with its
//   price or the free marker while the schedule can be played; the play button repairs a
//   half-recorded first play, clears the unread mark and plays through the one schedule player.
// - UIScheduleListItemEndBlocked: the replay button of an end-blocked schedule.
// - UIStoryScheduleListItem: the row of a contact's story list.
// - UIScheduleListWidget: the Ongoing schedules that are no story schedule, newest picked first,
//   at most maxShownNumber, refreshed on every state change; with none, the empty state and a
//   tip naming the first end-blocked schedule.
// Taps do nothing while two or more fingers touch the screen. Rows are named after the
// schedule's name, so that guides and tests find them.

#include <cstdint>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class SignalBus;
class SpawnPool;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemListGetter;
}
namespace Brevant::BusinessLogic::App {
class IAppLauncher;
}
namespace Brevant::BusinessLogic::Schedule {
class FixUnFinishedSchedule;
class ItemSchedule;
}  // namespace Brevant::BusinessLogic::Schedule
namespace Brevant::UI::App {
class UIAppIcon;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}

namespace Brevant::UI::Schedule {

class SchedulePlayer;
class ScheduleReplayEndPlayer;
class UIScheduleDifferentViewButton;

class UIScheduleListItem : public Engine::Component {
    ENGINE_TYPE(UIScheduleListItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIScheduleListItem>& t);
    void Construct(SchedulePlayer& player, BusinessLogic::Schedule::FixUnFinishedSchedule& fix,
                   TK::GameBase::IItemGetter& itemGetter);

    // ---- authored ----
    bool hasDifferentView = false;
    Engine::Ref<UIScheduleDifferentViewButton> uiScheduleDifferentViewButton;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDescription;
    Engine::Ref<Shop::UIPriceInfo> cost;
    Engine::Ref<Engine::GameObject> goJump;
    Engine::Ref<Engine::GameObject> goDialogue;
    Engine::Ref<Engine::GameObject> goShowOnNotFreeOnGoingSchedule;  // the free marker, may be absent
    Engine::Ref<Engine::GameObject> goHasEndAttached;

    void Setup(BusinessLogic::Schedule::ItemSchedule& item);
    void OnClickJumpTo();
    // The schedule of the last Setup, while it is owned.
    BusinessLogic::Schedule::ItemSchedule* Schedule() const;

private:
    SchedulePlayer* player = nullptr;
    BusinessLogic::Schedule::FixUnFinishedSchedule* fix = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t scheduleId = 0;
};

class UIScheduleListItemEndBlocked : public Engine::Component {
    ENGINE_TYPE(UIScheduleListItemEndBlocked, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIScheduleListItemEndBlocked>& t);
    void Construct(SchedulePlayer& player, ScheduleReplayEndPlayer& replayPlayer,
                   BusinessLogic::Schedule::FixUnFinishedSchedule& fix, TK::GameBase::IItemGetter& itemGetter);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDescription;

    void Setup(BusinessLogic::Schedule::ItemSchedule& item);
    void OnPlay();
    void OnReplay();

private:
    BusinessLogic::Schedule::ItemSchedule* Schedule() const;

    SchedulePlayer* player = nullptr;
    ScheduleReplayEndPlayer* replayPlayer = nullptr;
    BusinessLogic::Schedule::FixUnFinishedSchedule* fix = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t scheduleId = 0;
};

// The row of a contact's story list: name and description; while the story schedule is not
// finished (an end-blocked one too) the play button with the price of what it opens (a special
// chat's, a scene's own; any other target is an error and shows free). The tap clears the
// unread mark and plays through the one schedule player, with no repair step.
class UIStoryScheduleListItem : public Engine::Component {
    ENGINE_TYPE(UIStoryScheduleListItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIStoryScheduleListItem>& t);
    void Construct(SchedulePlayer& player, TK::GameBase::IItemGetter& itemGetter);

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDescription;
    Engine::Ref<Shop::UIPriceInfo> cost;
    Engine::Ref<Engine::GameObject> goJump;
    Engine::Ref<Engine::GameObject> goDialogue;
    Engine::Ref<Engine::GameObject> goShowOnNotFreeOnGoingSchedule;  // the free marker, may be absent

    void Setup(BusinessLogic::Schedule::ItemSchedule& item);
    void OnClickJumpTo();
    BusinessLogic::Schedule::ItemSchedule* Schedule() const;

private:
    SchedulePlayer* player = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t scheduleId = 0;
};

// The end marker's pulse (the house's one form for a thing leading to an open ending): any
// earlier pulse of the marker ends first; the pulse dies with the marker.
void PulseEndMarker(Engine::GameObject& marker);

class UIScheduleListWidget : public Engine::Component {
    ENGINE_TYPE(UIScheduleListWidget, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIScheduleListWidget>& t);
    void Construct(BusinessLogic::App::IAppLauncher& appLauncher, Engine::SignalBus& signalBus,
                   TK::GameBase::IItemListGetter& schedules);

    // ---- authored ----
    Engine::Ref<App::UIAppIcon> appIcon;  // may be absent
    Content::ConfigRef<Config::AppConfig> appConfig;
    Engine::Ref<Engine::Transform> trsRoot;
    Engine::Ref<Engine::GameObject> pfbListItem;      // a template
    Engine::Ref<Engine::GameObject> pfbGiftListItem;  // a template
    Engine::Ref<Engine::SpawnPool> spawnPool;
    Engine::Ref<Engine::GameObject> goAllFinished;
    std::int32_t maxShownNumber = 2;
    Engine::Ref<Engine::Text> txtTip;

    void Setup();
    void Refresh();
    void RefreshItems();
    void RefreshListUi();
    void UpdateTip();
    void OnLaunch(const Config::AppConfig& app);

    const std::vector<BusinessLogic::Schedule::ItemSchedule*>& Items() const { return items; }
    // The rows now, in sibling order.
    std::vector<UIScheduleListItem*> Rows() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    BusinessLogic::App::IAppLauncher* appLauncher = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemListGetter* schedules = nullptr;
    std::vector<BusinessLogic::Schedule::ItemSchedule*> items;
    std::vector<Engine::Ref<Engine::GameObject>> rows;
    Engine::SignalConnection stateChanged;
};

}  // namespace Brevant::UI::Schedule
