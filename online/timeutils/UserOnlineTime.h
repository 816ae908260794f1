#pragma once

#include <string>

#include "platform/di/Initializable.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"

namespace Engine {
class IKeyValueStore;
class SignalBus;
class DateTime;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}

namespace Brevant::Support::TimeUtils {

// Seconds a user has had the game in the foreground, kept per user id in the preferences: the
// total (a float of seconds, stored as decimal text) under `prefix` + "Time_" + id and the
// checkpoint (the game clock's ticks at the last update, decimal text) under `prefix` + "ChkPt_"
// + id; every write saves at once. Counting needs a user id (from a successful login) and a
// calibrated clock. A checkpoint set while the clock was not calibrated holds device time: the
// first calibrated refresh only moves it to the clock's now, and no refresh ever adds a negative
// amount, so the device clock's error never reaches the total.
class OnlineTimeCounter : public Engine::IInitializable {
    ENGINE_TYPE(OnlineTimeCounter, Engine::IInitializable)

    OnlineTimeCounter(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::IKeyValueStore& prefs,
                      std::string totalPrefix, std::string checkPointPrefix);
    ~OnlineTimeCounter() override;

    void Initialize() override;
    void Refresh();
    void SetCheckPoint();
    // The stored checkpoint (tick 0 when absent or unreadable).
    Engine::DateTime GetCheckPoint() const;
    float StoredTotal() const;
    void SetTotal(float seconds);
    const std::string& Uid() const { return uid_; }

protected:
    virtual void OnUserLogin(bool success, const std::string& userId);
    void OnGameFocusChanged(bool hasFocus);

    Engine::SignalBus& signalBus_;
    TK::Date::IDateTime& dateTime_;
    Engine::IKeyValueStore& prefs_;
    std::string uid_;

private:
    std::string TotalKey() const { return totalPrefix_ + uid_; }
    std::string CheckPointKey() const { return checkPointPrefix_ + uid_; }

    std::string totalPrefix_;
    std::string checkPointPrefix_;
    // Whether the checkpoint was set by a calibrated clock in this run.
    bool checkPointTrusted_ = false;
    Engine::SignalConnection login_, quit_, calibrated_, focus_;
};

// The all-time counter ("UOT_TotalTime_", "UOT_TotalChkPt_"); nothing reads it in the game.
class UserOnlineTime final : public OnlineTimeCounter {
    ENGINE_TYPE(UserOnlineTime, OnlineTimeCounter)
    UserOnlineTime(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::IKeyValueStore& prefs);
};

// Today's counter ("UOT_TodayTime_", "UOT_TodayChkPt_"), set to 0 at each new day and at a
// login whose stored checkpoint is of another day; the minors' rules read it.
class UserOnlineTimeToday final : public OnlineTimeCounter {
    ENGINE_TYPE(UserOnlineTimeToday, OnlineTimeCounter)
    UserOnlineTimeToday(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::IKeyValueStore& prefs);

    void Initialize() override;
    // Today's seconds, brought up to date first.
    float GetTotal();
    void ResetTime();

protected:
    void OnUserLogin(bool success, const std::string& userId) override;

private:
    Engine::SignalConnection newDay_;
};

}  // namespace Brevant::Support::TimeUtils
