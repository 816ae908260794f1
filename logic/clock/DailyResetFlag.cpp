/*
 * Ties a saved map entry to a timer running under the same key. Set writes the entry and then
 * starts or stops the timer; when the timer finishes, ResetValue writes false. Initialize brings
 * the two back in line after creation and after an archive load, and it uses the map and timer
 * unchecked, so Construct must come first. Listeners are told only after the map holds the new
 * value.
 */
#include "logic/clock/DailyResetFlag.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"

namespace Brevant::BusinessLogic::Todo {

std::unique_ptr<DailyResetFlag> DailyResetFlag::Factory::Create(std::int32_t key) {
    std::unique_ptr<DailyResetFlag> flag = factory->Create(key);
    flag->Initialize();
    return flag;
}

void DailyResetFlag::Construct(Storage::IKeyValueMap<std::int32_t, bool>& map, TK::Date::IDateTime& clock,
                               Timer::ITimer& timers, TK::Notification::IReceiveNotification* notifications) {
    kvMap = &map;
    dateTime = &clock;
    timer = &timers;
    receiver = notifications;
    // Notifications may be null; the flag then works without the recheck after a load.
    if (receiver) receiver->Subscribe(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded,
                                      TK::Notification::NotificationCallback(this, &DailyResetFlag::OnArchiveLoaded),
                                      TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
}

DailyResetFlag::~DailyResetFlag() {
    if (receiver) {
        receiver->Unsubscribe(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded,
                              TK::Notification::NotificationCallback(this, &DailyResetFlag::OnArchiveLoaded));
    }
    // Only the watcher is withdrawn. The timer is not stopped here, so a later flag with this key
    // can still find the pending reset.
    if (timer) timer->Unsubscribe(key, this);
}

void DailyResetFlag::Initialize() {
    if (!Get()) return;
    if (timer->IsTicking(key)) {
        timer->Subscribe(key, this);
    } else {
        // Its midnight passed while the game was closed.
        ResetValue();
    }
}

bool DailyResetFlag::Get() const { return kvMap->Get(key, false); }

void DailyResetFlag::Set(const bool& value) {
    // Setting true twice neither moves the reset nor calls the listeners again.
    if (value == Get()) return;
    kvMap->Set(key, value);
    if (value) {
        StartTimer();
    } else {
        timer->Stop(key);
    }
    onValueChanged.Invoke(value);
}

Engine::EventHandlerId DailyResetFlag::Subscribe(Callback callback) {
    if (!callback) return {};
    return onValueChanged.Add(std::move(callback));
}

bool DailyResetFlag::Unsubscribe(Engine::EventHandlerId subscription) { return onValueChanged.Remove(subscription); }

void DailyResetFlag::StartTimer() {
    if (timer->IsTicking(key)) {
        TK::TKLog::LogWarning("[DailyResetFlag]不应该重复开启计时器{0}", key);
        return;
    }
    // Set at 22:30, the flag gets 5400 seconds, the distance to 00:00.
    const float seconds = static_cast<float>((dateTime->Tomorrow() - dateTime->Now()).TotalSeconds());
    timer->Start(key, seconds, this);
}

void DailyResetFlag::ResetValue() {
    // A value that is already false raises no second event.
    if (!Get()) return;
    kvMap->Set(key, false);
    onValueChanged.Invoke(false);
}

}  // namespace Brevant::BusinessLogic::Todo
