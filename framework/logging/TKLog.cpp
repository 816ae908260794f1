/*
 * Carries the part of the logger that needs no templates. Write in the header filters by level,
 * lets Decorate wrap the text, fills in the arguments and passes the line to Emit. Samples and the
 * stopwatch stand apart from that path: samples share one process-wide stack, while a watch keeps
 * its own sum.
 */
#include "framework/logging/TKLog.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/core/DateTime.h"

namespace TK {

std::string TKLog::Decorate(LogLevel level, std::string text) {
    switch (level) {
        case LogLevel::Error: return "<color=red>" + text + "</color>";
        case LogLevel::Warning: return "<color=#FF9933>" + text + "</color>";
        default: {
            // The time stamp is formatted at once; braces in the message stay for the caller's arguments.
            std::string stamp = Engine::FormatValue(Engine::DateTime::Now(), "HH:mm:ss.fff");
            return stamp + "|" + text;
        }
    }
}

void TKLog::Emit(LogLevel level, const Engine::Object*, const std::string& line) {
    // The level crosses over by number, so both enums have to agree on their values.
    Engine::Log(static_cast<Engine::LogLevel>(level), line);
}

namespace {
std::vector<std::string>& Samples() {
    static std::vector<std::string> open;
    return open;
}
}  // namespace

void TKLog::BeginSample(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("profiler sample needs a name");
    Samples().emplace_back(name);
}

void TKLog::EndSample() {
    if (!Samples().empty()) Samples().pop_back();
}

namespace {
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void TKTimeWatch::BeginWatch() {
    // A repeated begin keeps the first start time.
    if (running_) return;
    running_ = true;
    startNs_ = NowNs();
}

void TKTimeWatch::EndWatch() {
    if (!running_) return;
    accumulatedNs_ += NowNs() - startNs_;
    running_ = false;
}

std::int64_t TKTimeWatch::ElapsedMilliseconds() const {
    // Counts the open interval without closing it. Rounding down happens only on the total: two
    // intervals of 600,000 ns give 1 ms, not 0.
    const std::int64_t ns = accumulatedNs_ + (running_ ? NowNs() - startNs_ : 0);
    return ns / 1'000'000;
}

}  // namespace TK
