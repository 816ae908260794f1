#include "framework/commands/CommandManager.h"

#include <algorithm>

#include "framework/logging/TKLog.h"

namespace TK::GameBase {

CommandManager::~CommandManager() {
    Clear();
}

void CommandManager::Add(TK::Interface::ICommand* cmd) {
    if (!cmd) {
        TKLog::LogError("[CommandManager({0})]Add with a null command; ignored", _name);
        return;
    }
    const std::int32_t priority = cmd->Priority();
    auto at = std::upper_bound(_cmdQueue.begin(), _cmdQueue.end(), priority,
                               [](std::int32_t p, const Entry& e) { return p < e.priority; });
    _cmdQueue.insert(at, Entry{priority, cmd});
    if (!_pause) TryRunHead();
}

void CommandManager::SetPause(bool pause) {
    _pause = pause;
    if (!pause) TryRunHead();
}

void CommandManager::Clear() {
    if (running_) {
        running_->OnDone().Remove(this, &CommandManager::OnCommandDone);
        running_ = nullptr;
    }
    // Taken out first: a command's Dispose may reach this manager again.
    std::vector<Entry> queued;
    queued.swap(_cmdQueue);
    for (const Entry& e : queued) e.command->Dispose();
}

void CommandManager::TryRunHead() {
    if (_cmdQueue.empty()) return;
    if (_pause) {
        TKLog::LogInfo("[CommandManager(" + _name + ") is pausing, wait for resume...");
        return;
    }
    if (running_) return;  // one at a time, even when a lower priority jumped the queue
    TK::Interface::ICommand* head = _cmdQueue.front().command;
    if (head->IsExecuting()) return;
    running_ = head;
    head->OnDone().AddUnique(this, &CommandManager::OnCommandDone);
    head->Execute();
}

void CommandManager::OnCommandDone(TK::Interface::ICommand& cmd) {
    cmd.OnDone().Remove(this, &CommandManager::OnCommandDone);
    auto it = std::find_if(_cmdQueue.begin(), _cmdQueue.end(), [&](const Entry& e) { return e.command == &cmd; });
    if (it == _cmdQueue.end()) return;  // no longer ours
    _cmdQueue.erase(it);
    if (running_ == &cmd) running_ = nullptr;
    cmd.Dispose();
    TryRunHead();
}

}  // namespace TK::GameBase
