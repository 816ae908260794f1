#pragma once

// The short countdown text of price tags and offers ("2天5时", "3时7分", "12分5秒", "45秒"),
// refreshed once a second until the time is up. It knows nothing of the timer service: the
// owner hands it the remaining time and a receiver of the texts. The text is valid during
// the callback only (one buffer, reused every pass); a receiver that keeps it copies it.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"
#include "platform/routines/RoutineHandle.h"

namespace Brevant::BusinessLogic::Timer {

class RemainTimerTextGenerator {
public:
    using GetRemainTime = std::function<Engine::TimeSpan()>;
    using OnTimerUpdated = std::function<void(bool finished, std::string_view text)>;

    RemainTimerTextGenerator() = default;
    ~RemainTimerTextGenerator();
    RemainTimerTextGenerator(const RemainTimerTextGenerator&) = delete;
    RemainTimerTextGenerator& operator=(const RemainTimerTextGenerator&) = delete;

    void Setup(GetRemainTime getRemainTime, OnTimerUpdated onTimerUpdated);
    // Stops a running routine and starts anew; the first text arrives inside the call.
    void Begin();
    // Ends the routine; the callback is not called.
    void Stop();
    bool IsRunning() const;

    // The text for a remaining time above 0 into `out` (cleared first).
    static void Format(Engine::TimeSpan remain, std::string& out);

private:
    // One pass: false once the time is up.
    bool Pass();

    GetRemainTime getRemainTime;
    OnTimerUpdated onTimerUpdated;
    Engine::RoutineHandle handle;
    std::string text;
};

}  // namespace Brevant::BusinessLogic::Timer
