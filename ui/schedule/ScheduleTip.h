#pragma once

// The tips of schedules turning Ongoing or Finished (a scene component of the game scene):
// - Finished: the schedule's name as a ScheduleFinish tip, always.
// - Ongoing: "新 的 行 程 开 启 了" unless the schedule's switch (story schedules have their own)
//   reads Off or the cool-down timer runs; a story schedule's tip is a SpecialScheduleUnlock
//   whose tap opens the story list of the contact queued here (none when no story holds it),
//   any other a ScheduleUnlock. Each such tip starts the cool-down, so a burst of unlocks gives
//   one tip.
// - Anything else: nothing.
// It listens through its notification agent (the one on its object when unset) from its
// creation on. Its tips show at once on their own layer ("tipUiImmediate"): a schedule that
// finishes or opens in the middle of a clue search never holds up the search's queued tips. The switch components set their toggle from the switch on their first frame and
// write each change back.

#include <cstdint>

#include "definitions/defined/Enums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/helpers/ConfigCollection.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/story/Stories.h"
#include "logic/timer/ITimer.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "framework/widgets/ToggleBase.h"

namespace TK::Notification {
class Notification;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}

namespace Brevant::UI::Schedule {

class ScheduleTip : public Engine::Component {
    ENGINE_TYPE(ScheduleTip, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ScheduleTip>& t) { t.Field("receiver", &ScheduleTip::receiver); }
    void Construct(BusinessLogic::Storage::IGetValue<Defined::ScheduleNotificationState>& scheduleSwitch,
                   BusinessLogic::Storage::IGetValue<Defined::StoryScheduleNotificationState>& storySwitch,
                   Engine::Id<MessageBox::TipUi::ITipUi&, "tipUiImmediate"> tipUi, BusinessLogic::Timer::ITimer& timer,
                   Engine::Id<float, "unlockTipCd"> unlockTipCd, Engine::Id<std::int32_t, "unlockTimerId"> unlockTimerId,
                   BusinessLogic::Story::SpecialScheduleTipContactCacheQueue& contactQueue,
                   Config::Helper::ConfigCollectionFactory& configs);

    Engine::Ref<Support::Notification::NotificationAgent> receiver;

    void OnScheduleStateChanged(const TK::Notification::Notification& notification);

protected:
    void Awake() override;

private:
    BusinessLogic::Storage::IGetValue<Defined::ScheduleNotificationState>* scheduleSwitch = nullptr;
    BusinessLogic::Storage::IGetValue<Defined::StoryScheduleNotificationState>* storySwitch = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    BusinessLogic::Timer::ITimer* timer = nullptr;
    float unlockTipCd = 30;
    std::int32_t unlockTimerId = 30002;
    BusinessLogic::Story::SpecialScheduleTipContactCacheQueue* contactQueue = nullptr;
    Config::Helper::ConfigCollectionFactory* configs = nullptr;
};

// The two switches of the settings app: the toggle follows the switch on the first frame and
// writes every change back (on = On).
class NotificationSwitchToggle : public Engine::Component {
    ENGINE_TYPE(NotificationSwitchToggle, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<NotificationSwitchToggle>& t) {
        t.Field("toggleSwitch", &NotificationSwitchToggle::toggleSwitch);
    }
    Engine::Ref<TK::UI::Toggle::ToggleBase> toggleSwitch;
    virtual void OnValueChanged(bool value) = 0;

protected:
    void Start() override;
    virtual bool ReadsOn() const = 0;
};

template <class State>
class NotificationSwitchToggleOf : public NotificationSwitchToggle {
public:
    void Construct(BusinessLogic::Storage::IGetValue<State>* get, BusinessLogic::Storage::ISetValue<State>* set) {
        reader = get;
        writer = set;
    }
    void OnValueChanged(bool value) override {
        if (writer) writer->Set(value ? State::On : State::Off);
    }

protected:
    bool ReadsOn() const override { return !reader || reader->Get() == State::On; }

private:
    BusinessLogic::Storage::IGetValue<State>* reader = nullptr;
    BusinessLogic::Storage::ISetValue<State>* writer = nullptr;
};

class UIScheduleNotificationSwitch : public NotificationSwitchToggleOf<Defined::ScheduleNotificationState> {
    ENGINE_TYPE(UIScheduleNotificationSwitch, NotificationSwitchToggle)
public:
    static void DescribeType(Engine::TypeBuilder<UIScheduleNotificationSwitch>&) {}
};

class UIStoryScheduleNotificationSwitch : public NotificationSwitchToggleOf<Defined::StoryScheduleNotificationState> {
    ENGINE_TYPE(UIStoryScheduleNotificationSwitch, NotificationSwitchToggle)
public:
    static void DescribeType(Engine::TypeBuilder<UIStoryScheduleNotificationSwitch>&) {}
};

}  // namespace Brevant::UI::Schedule
