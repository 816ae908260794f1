#include "framework/commands/CommandManager.h"

#include <vector>

#include "framework/logging/TKLog.h"

namespace TK::GameBase {

CommandManager::~CommandManager() {
    Clear();
    for (Call* call = calls_; call; call = call->outer) call->managerGone = true;
}

void CommandManager::Add(TK::Interface::ICommand* cmd) {
    if (!cmd) {
        TKLog::LogError("[CommandManager({0})]Add with a null command; ignored", _name);
        return;
    }
    _cmdQueue.Enqueue(cmd, cmd->Priority());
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
    std::vector<TK::Interface::ICommand*> queued;
    queued.reserve(_cmdQueue.Count());
    for (TK::Interface::ICommand* cmd = nullptr; _cmdQueue.TryDequeue(cmd);) queued.push_back(cmd);
    for (TK::Interface::ICommand* cmd : queued) DisposeWhenIdle(cmd);
}

void CommandManager::DisposeWhenIdle(TK::Interface::ICommand* cmd) {
    for (Call* call = calls_; call; call = call->outer) {
        if (call->cmd == cmd) {
            call->dispose = true;
            return;
        }
    }
    cmd->Dispose();
}

void CommandManager::TryRunHead() {
    if (_cmdQueue.Empty()) return;
    if (_pause) {
        TKLog::LogInfo("[CommandManager(" + _name + ") is pausing, wait for resume...");
        return;
    }
    if (running_) return;  // one at a time, even when a lower priority jumped the queue
    TK::Interface::ICommand* head = _cmdQueue.Peek();
    if (head->IsExecuting()) return;
    running_ = head;
    head->OnDone().AddUnique(this, &CommandManager::OnCommandDone);
    Call call{head, calls_};
    calls_ = &call;
    head->Execute();  // may finish it, run the rest of the chain, clear or destroy this manager
    if (!call.managerGone) calls_ = call.outer;
    if (call.dispose) head->Dispose();
}

void CommandManager::OnCommandDone(TK::Interface::ICommand& cmd) {
    cmd.OnDone().Remove(this, &CommandManager::OnCommandDone);
    if (!_cmdQueue.Remove(&cmd)) return;  // no longer ours
    if (running_ == &cmd) running_ = nullptr;
    DisposeWhenIdle(&cmd);
    TryRunHead();
}

}  // namespace TK::GameBase
