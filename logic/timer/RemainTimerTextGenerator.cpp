/*
 * Turns a remaining time into a short two-unit text and hands it to a receiver about once a
 * second. Begin starts a routine that runs Pass before its first wait; each Pass asks for the
 * remaining time, formats it into the shared buffer and reports it. At zero or below, Pass reports
 * the end with an empty text and the routine ends. Setup must come before Begin.
 */
#include "logic/timer/RemainTimerTextGenerator.h"

#include <charconv>
#include <cmath>

#include "framework/logging/TKLog.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::Timer {

namespace {

void AppendNumber(std::string& out, long long value) {
    // A 64-bit value needs at most 20 characters with its sign, so the conversion cannot run out
    // of room and ec goes unchecked.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, end);
}

Engine::Routine Refresh(RemainTimerTextGenerator* generator, bool (*pass)(RemainTimerTextGenerator*)) {
    while (pass(generator)) co_await Engine::Wait::SecondsRealtime(1.0);
}

}  // namespace

// The routine holds a raw pointer to this object, so it must end first.
RemainTimerTextGenerator::~RemainTimerTextGenerator() { Stop(); }

void RemainTimerTextGenerator::Setup(GetRemainTime remain, OnTimerUpdated updated) {
    getRemainTime = std::move(remain);
    onTimerUpdated = std::move(updated);
}

void RemainTimerTextGenerator::Format(Engine::TimeSpan remain, std::string& out) {
    out.clear();
    // The largest unit that reaches 1 picks the branch, and smaller rests are dropped: 1 hour 30
    // minutes 50 seconds gives "1时30分".
    if (remain.TotalDays() >= 1) {
        AppendNumber(out, static_cast<long long>(std::floor(remain.TotalDays())));
        out += "天";
        AppendNumber(out, remain.Hours());
        out += "时";
    } else if (remain.TotalHours() >= 1) {
        AppendNumber(out, static_cast<long long>(std::floor(remain.TotalHours())));
        out += "时";
        AppendNumber(out, remain.Minutes());
        out += "分";
    } else if (remain.TotalMinutes() >= 1) {
        AppendNumber(out, static_cast<long long>(std::floor(remain.TotalMinutes())));
        out += "分";
        AppendNumber(out, remain.Seconds());
        out += "秒";
    } else {
        // Less than a second left still counts as running: 0.4 seconds gives "0秒".
        AppendNumber(out, static_cast<long long>(std::floor(remain.TotalSeconds())));
        out += "秒";
    }
}

bool RemainTimerTextGenerator::Pass() {
    const Engine::TimeSpan remain = getRemainTime();
    if (remain.TotalSeconds() <= 0) {
        text.clear();
        onTimerUpdated(true, text);
        return false;
    }
    Format(remain, text);
    onTimerUpdated(false, text);
    return true;
}

void RemainTimerTextGenerator::Begin() {
    if (!getRemainTime || !onTimerUpdated) {
        TK::TKLog::LogError("You should call Setup first.");
        return;
    }
    Stop();
    handle = Engine::RoutineScheduler::Current().Start(
        Refresh(this, [](RemainTimerTextGenerator* g) { return g->Pass(); }),
        {.tag = {}, .segment = Engine::RoutineSegment::Realtime, .single = Engine::SingleInstance::None});
}

void RemainTimerTextGenerator::Stop() { handle.Stop(); }

bool RemainTimerTextGenerator::IsRunning() const { return handle.IsRunning(); }

}  // namespace Brevant::BusinessLogic::Timer
