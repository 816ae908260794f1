/*
 * Turns schedule notifications into tips and ties the settings toggles to the stored switches. A
 * notification passes through type and config checks, then the state, the switch for its kind and
 * the shared cool-down timer; the first check that fails ends it without a tip. An unlock that
 * gets through may queue a contact, shows its tip and starts the timer that holds back the next
 * one.
 */
#include "ui/schedule/ScheduleTip.h"

#include <algorithm>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/items/ItemBase.h"
#include "framework/notifications/Notification.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Schedule {

using Defined::ScheduleState;
using Defined::TipUiType;

// Keeps addresses only, so each service must outlive this component. Until this has run tipUi is
// null and the handler returns early.
void ScheduleTip::Construct(BusinessLogic::Storage::IGetValue<Defined::ScheduleNotificationState>& normal,
                            BusinessLogic::Storage::IGetValue<Defined::StoryScheduleNotificationState>& story,
                            Engine::Id<MessageBox::TipUi::ITipUi&, "tipUiImmediate"> tips,
                            BusinessLogic::Timer::ITimer& timerService,
                            Engine::Id<float, "unlockTipCd"> cooldown, Engine::Id<std::int32_t, "unlockTimerId"> timerId,
                            BusinessLogic::Story::SpecialScheduleTipContactCacheQueue& queue,
                            Config::Helper::ConfigCollectionFactory& factory) {
    scheduleSwitch = &normal;
    storySwitch = &story;
    tipUi = &tips.Get();
    timer = &timerService;
    unlockTipCd = cooldown;
    unlockTimerId = timerId;
    contactQueue = &queue;
    configs = &factory;
}

// A receiver that is already set wins over the agent on the object. If neither exists nothing is
// registered, so the agent has to be in place before this runs.
void ScheduleTip::Awake() {
    if (!receiver.Get()) receiver = Engine::Ref<Support::Notification::NotificationAgent>(
                             GetGameObject().GetComponent<Support::Notification::NotificationAgent>());
    if (auto* agent = receiver.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged,
                                    TK::Notification::NotificationCallback(this, &ScheduleTip::OnScheduleStateChanged));
    }
}

void ScheduleTip::OnScheduleStateChanged(const TK::Notification::Notification& notification) {
    auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    auto* schedule = item ? item->ToType<BusinessLogic::Schedule::ItemSchedule>() : nullptr;
    const Config::ScheduleConfig* config = schedule ? schedule->Config() : nullptr;
    if (!config || !tipUi) return;
    // Handled before the switches and the timer, so neither can hold back a finish. Returning here
    // also leaves the cool-down as it was.
    if (schedule->ScheduleState() == ScheduleState::Finished) {
        tipUi->Show(config->Name, TipUiType::ScheduleFinish);
        return;
    }
    if (schedule->ScheduleState() != ScheduleState::Ongoing) return;
    const bool story = config->BelongStory();
    // A switch that was not supplied counts as on; only an explicit Off blocks the tip.
    if (!story && scheduleSwitch && scheduleSwitch->Get() == Defined::ScheduleNotificationState::Off) return;
    if (story && storySwitch && storySwitch->Get() == Defined::StoryScheduleNotificationState::Off) return;
    // Tested before the contact lookup, so an unlock dropped by the cool-down leaves nothing in
    // the contact queue.
    if (timer && timer->IsTicking(unlockTimerId)) return;
    TipUiType type = TipUiType::ScheduleUnlock;
    if (story) {
        const Config::ContactConfig* contact = nullptr;
        if (configs) {
            auto* stories = configs->CreateConfigCollection<Config::StoryConfig>();
            for (const Config::StoryConfig* s : *stories) {
                if (!s) continue;
                // Matches by config address, not by id. The first story that lists the schedule
                // supplies the contact, and break rather than return lets the collection still be
                // disposed.
                const bool holds = std::any_of(s->Schedules.begin(), s->Schedules.end(),
                                               [config](const auto& ref) { return ref.Get() == config; });
                if (holds) {
                    contact = s->BelongContact.Get();
                    break;
                }
            }
            stories->Dispose();
        }
        // Null is queued too when no story matched, so the queue gains one entry per special tip
        // and stays in step with the tips shown.
        if (contactQueue) contactQueue->Enqueue(contact);
        type = TipUiType::SpecialScheduleUnlock;
    }
    tipUi->Show("新 的 行 程 开 启 了", type);
    // With a cool-down of 30, an unlock at 0 shows and starts the timer, and one at 10 is dropped
    // without extending it.
    if (timer) timer->Start(unlockTimerId, unlockTipCd, nullptr);
}

void NotificationSwitchToggle::Start() {
    auto* toggle = toggleSwitch.Get();
    if (!toggle) return;
    // Set without notifying and before the listener is added, so showing the stored value does not
    // write it back.
    toggle->SetIsOnWithoutNotify(ReadsOn());
    // The toggle keeps the listener, so it captures a Ref and checks it on each call instead of
    // relying on a bare this.
    const Engine::Ref<NotificationSwitchToggle> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (NotificationSwitchToggle* owner = self.Get()) owner->OnValueChanged(on);
    });
}

}  // namespace Brevant::UI::Schedule

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::ScheduleTip);
// The abstract base is registered as a type only; the injectable entries are for ScheduleTip and
// the two concrete switches, which have a Construct.
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::NotificationSwitchToggle);
ENGINE_INJECTABLE(Brevant::UI::Schedule::ScheduleTip);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleNotificationSwitch);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleNotificationSwitch);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIStoryScheduleNotificationSwitch);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIStoryScheduleNotificationSwitch);
