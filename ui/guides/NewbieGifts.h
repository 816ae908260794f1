#pragma once

// The newbie schedule and the newbie gift pack.
//
// ShowNewbieSchedule (game scene): TryToShow plays the newbie schedule (created when missing)
// unless it is finished, then publishes EvtOnBeginNewbieSchedule; its end finishes the item
// and publishes EvtOnNewbieScheduleFinished.
//
// NewbieGuideGiftPack: a guide without steps that watches one schedule; when the schedule
// reaches the watched state after a first check that did not find it (flag
// NewbieGiftPackActivated), it opens UINewbieGiftPack with its contents, one frame after the
// change. UINewbieGiftPack grants the contents once (flag NewbieGiftPackClaimed); a later claim
// only hides it. A pack without contents logs "新手礼包内容未配置!无法显示" and shows nothing.

#include <cstdint>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalBus.h"
#include "ui/guides/NewbieGuide.h"

namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::BusinessLogic::Signals {
struct OnSchedulePickedSignal;
struct OnScheduleStateChangedSignal;
}  // namespace Brevant::BusinessLogic::Signals
namespace Brevant::UI::Schedule {
class SchedulePlayer;
}
namespace Brevant::UI {
class UIItemWithNum;
}

namespace Brevant::UI::Guide {

using FlagStore = BusinessLogic::Storage::IKeyValueMap<std::int32_t, bool>;

class ShowNewbieSchedule final : public Engine::Component {
    ENGINE_TYPE(ShowNewbieSchedule, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ShowNewbieSchedule>&) {}
    void Construct(Engine::Id<std::int32_t, "NewbieSchedule"> newbieSchedule,
                   TK::GameBase::IItemUpdater& itemUpdater, TK::Notification::ISendNotification& sendNotification,
                   Schedule::SchedulePlayer& schedulePlayer);

    void TryToShow();
    void OnDialogueTreeFinished();

private:
    std::int32_t newbieSchedule = 0;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
    Schedule::SchedulePlayer* schedulePlayer = nullptr;
    std::int32_t playing = 0;  // the item being played
};

class NewbieGuideGiftPack final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideGiftPack, NewbieGuideBase)
public:
    static constexpr const char* NoContents = "新手礼包内容未配置!无法显示";
    static void DescribeType(Engine::TypeBuilder<NewbieGuideGiftPack>& t);
    void Construct(TK::GameBase::IItemGetter& itemGetter, Defined::Interfaces::IUIDialogLauncher& launcher,
                   Engine::SignalBus& signalBus, FlagStore& saver);

    Content::ConfigRef<Config::ScheduleConfig> scheduleConfig;
    Defined::ScheduleState scheduleState = Defined::ScheduleState::Finished;
    std::vector<Defined::CountingItem> items;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void Finish() override;

protected:
    void OnDestroy() override;

private:
    void CheckIfOkToBeginGuide();
    void OnScheduleStateChanged();
    void OnScheduleUnlocked();
    void Unsubscribe();

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    FlagStore* saver = nullptr;
    bool beginning = false;
};

class UINewbieGiftPack final : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UINewbieGiftPack, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UINewbieGiftPack>& t);
    void Construct(FlagStore& saver, TK::GameBase::IItemUpdater& itemUpdater);

    std::vector<Engine::Ref<UIItemWithNum>> uiItems;

    void OnWillShow(const std::any& param) override;
    void OnWillClaim();
    const std::vector<Defined::CountingItem>* Items() const { return items; }

private:
    void OnClaimed();

    FlagStore* saver = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    const std::vector<Defined::CountingItem>* items = nullptr;
};

}  // namespace Brevant::UI::Guide
