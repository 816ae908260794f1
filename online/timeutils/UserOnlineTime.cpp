/*
 * Adds up the seconds a user spends in the foreground by measuring from a stored checkpoint to the
 * clock's now, adding the difference to a stored total and moving the checkpoint up. Login, focus,
 * quit and calibration signals drive this, and the daily counter also listens for the new day.
 * Both storage keys are built from uid_, so the user id must be in place before a checkpoint or
 * total is read or written. Moving the checkpoint without adding is how a stretch of time is left
 * out.
 */
#include "online/timeutils/UserOnlineTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/ShellSignals.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "platform/core/DateTime.h"
#include "platform/device/IKeyValueStore.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support::TimeUtils {

OnlineTimeCounter::OnlineTimeCounter(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime,
                                     Engine::IKeyValueStore& prefs, std::string totalPrefix, std::string checkPointPrefix)
    : signalBus_(signalBus),
      dateTime_(dateTime),
      prefs_(prefs),
      totalPrefix_(std::move(totalPrefix)),
      checkPointPrefix_(std::move(checkPointPrefix)) {}

OnlineTimeCounter::~OnlineTimeCounter() = default;

void OnlineTimeCounter::Initialize() {
    login_ = signalBus_.Connect<Channel::Signals::OnHalvoLoginSignal>(
        [this](const Channel::Signals::OnHalvoLoginSignal& signal) { OnUserLogin(signal.Success, signal.UserId); });
    quit_ = signalBus_.Connect<Defined::Signals::OnGameQuitSignal>([this] { Refresh(); });
    calibrated_ = signalBus_.Connect<Defined::Signals::OnTimeCalibratedSignal>([this] { Refresh(); });
    focus_ = signalBus_.Connect<Defined::Signals::OnGameFocusChangedSignal>(
        [this](const Defined::Signals::OnGameFocusChangedSignal& signal) { OnGameFocusChanged(signal.HasFocus); });
}

Engine::DateTime OnlineTimeCounter::GetCheckPoint() const {
    const std::string text = prefs_.GetString(CheckPointKey(), "0");
    std::int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Text left over after the number counts as unreadable, so "12x" gives tick 0, not 12.
    if (ec != std::errc() || end != text.data() + text.size() || ticks < 0) ticks = 0;
    return Engine::DateTime(ticks, Engine::DateTimeKind::Local);
}

void OnlineTimeCounter::SetCheckPoint() {
    prefs_.SetString(CheckPointKey(), std::to_string(dateTime_.Now().Ticks()));
    checkPointTrusted_ = dateTime_.HasCalibrated();
    (void)prefs_.Save();
}

float OnlineTimeCounter::StoredTotal() const {
    const std::string text = prefs_.GetString(TotalKey(), "0");
    float seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The negated >= also turns NaN, which from_chars accepts as text, into 0; a plain seconds < 0
    // would let it through.
    if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= 0)) return 0;
    return seconds;
}

void OnlineTimeCounter::SetTotal(float seconds) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    prefs_.SetString(TotalKey(), ec == std::errc() ? std::string(text, end) : std::string("0"));
    (void)prefs_.Save();
}

void OnlineTimeCounter::Refresh() {
    if (uid_.empty() || !dateTime_.HasCalibrated()) return;
    if (!checkPointTrusted_) {
        // Device time is no measure against server time: start counting from here.
        SetCheckPoint();
        return;
    }
    const Engine::DateTime now = dateTime_.Now();
    // With the checkpoint at 100 s and now at 160 s this adds 60; if the clock was set back to 90
    // s it adds 0, and the checkpoint still moves to 90.
    const double seconds = std::max(0.0, (now - GetCheckPoint()).TotalSeconds());
    SetTotal(static_cast<float>(static_cast<double>(StoredTotal()) + seconds));
    SetCheckPoint();
}

void OnlineTimeCounter::OnUserLogin(bool success, const std::string& userId) {
    // A failed login leaves the id empty, and Refresh then returns at once until a login succeeds.
    uid_ = success ? userId : std::string();
    SetCheckPoint();
}

void OnlineTimeCounter::OnGameFocusChanged(bool hasFocus) {
    // Time in the background is not counted.
    if (hasFocus) {
        SetCheckPoint();
    } else {
        Refresh();
    }
}

UserOnlineTime::UserOnlineTime(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::IKeyValueStore& prefs)
    : OnlineTimeCounter(signalBus, dateTime, prefs, "UOT_TotalTime_", "UOT_TotalChkPt_") {}

UserOnlineTimeToday::UserOnlineTimeToday(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime,
                                         Engine::IKeyValueStore& prefs)
    : OnlineTimeCounter(signalBus, dateTime, prefs, "UOT_TodayTime_", "UOT_TodayChkPt_") {}

void UserOnlineTimeToday::Initialize() {
    OnlineTimeCounter::Initialize();
    newDay_ = signalBus_.Connect<BusinessLogic::Signals::OnNewDayArrivedSignal>([this] { ResetTime(); });
}

void UserOnlineTimeToday::OnUserLogin(bool success, const std::string& userId) {
    uid_ = success ? userId : std::string();
    // Must be read after uid_ names the new user and before SetCheckPoint overwrites it. A user
    // without a checkpoint has tick 0, which is another day, so the total starts at 0.
    const bool otherDay = GetCheckPoint().Date() != dateTime_.Today();
    SetCheckPoint();
    if (otherDay) {
        SetTotal(0);
    } else {
        Refresh();
    }
}

void UserOnlineTimeToday::ResetTime() {
    // Seconds since the last checkpoint are dropped, not carried into the new day.
    SetCheckPoint();
    SetTotal(0);
}

float UserOnlineTimeToday::GetTotal() {
    Refresh();
    return StoredTotal();
}

}  // namespace Brevant::Support::TimeUtils
