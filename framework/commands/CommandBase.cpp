/*
 * Implements the execution state of pooled commands and the callback command built on it. Execute
 * opens a numbered execution, and the finished action made for it leads to Done, which raises
 * OnDone. Entering the pool also moves the number on, which disarms actions still held elsewhere.
 */
#include "framework/commands/CommandBase.h"

#include "framework/collections/Collections.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace TK::GameBase {

namespace {
std::int32_t NextCommandId() {
    static std::int32_t counter = 10000;  // commands are made on the main thread
    counter = WrapAdd(counter, 1);
    return counter;
}

// Shared by every command, so that OnDone always has a handler.
void IgnoreDone(TK::Interface::ICommand&) {}
}  // namespace

namespace Detail {
void ReportCommandWithoutCallback(const char* className, std::int32_t id) {
    TKLog::LogError("[{0}]command {1} was executed without a callback; it never finishes", className, id);
}
}  // namespace Detail

CommandBase::CommandBase() : id_(NextCommandId()) {
    onDone_.Add(&IgnoreDone);
}

void CommandBase::Execute() {
    isExecuting_ = true;
    ++execution_;
}

void CommandBase::Dispose() {
    ReleaseToPool(this);
}

void CommandBase::OnEnterPool() {
    isExecuting_ = false;
    ++execution_;
}

void CommandBase::Done() {
    isExecuting_ = false;
    onDone_.Invoke(*this);
}

// The action captures the number by value: one made in execution 3 is ignored once execution_ is
// 4. A second call in the same execution fails the isExecuting_ test.
std::function<void()> CommandBase::FinishedAction() {
    const std::uint32_t execution = execution_;
    return [this, execution] {
        if (execution == execution_ && isExecuting_) Done();
    };
}

void CommandCallback0::Execute() {
    // Must come first, since FinishedAction copies the number that this call advances.
    CommandBase::Execute();
    if (!callback_) return Detail::ReportCommandWithoutCallback("CommandCallback0", Id());
    callback_(FinishedAction());
}

std::string CommandCallback0::ToString() const {
    return Engine::Format("[CommandCallback0: Id={0} Priority={1} Name={2}]", Id(), Priority(), Name());
}

}  // namespace TK::GameBase
