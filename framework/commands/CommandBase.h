#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/commands/ICommand.h"
#include "framework/pools/Pools.h"

namespace TK::GameBase {

// Pooled command. Each construction takes the next id of a process-wide counter that
// starts at 10000 (the first command of a run is 10001); a command claimed again keeps its
// id. Entering the pool keeps priority, texts, callback and OnDone handlers: the claimant
// overwrites what it needs. It ends any execution, though (a command cleared while it ran
// would otherwise never start again), and finished actions of that use do nothing.
class CommandBase : public TK::Interface::ICommand, public ITKPooledObject {
    ENGINE_TYPE(CommandBase, TK::Interface::ICommand)
    CommandBase();
    ~CommandBase() override = default;
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    std::int32_t Priority() const override { return priority_; }
    void SetPriority(std::int32_t priority) override { priority_ = priority; }
    Engine::Event<ICommand&>& OnDone() override { return onDone_; }
    std::int32_t Id() const override { return id_; }
    bool IsExecuting() const override { return isExecuting_; }
    void Execute() override;
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Para() const override { return para_; }
    // Back to the pool of its own class.
    void Dispose() override;
    void OnEnterPool() override;

protected:
    // Clears IsExecuting, then raises OnDone with this command.
    void Done();
    // Done for the current execution only: an action kept from an earlier use of a pooled
    // command does nothing.
    std::function<void()> FinishedAction();
    void SetIsExecuting(bool executing) { isExecuting_ = executing; }
    std::string para_;

private:
    std::int32_t id_;
    std::int32_t priority_ = 1;
    bool isExecuting_ = false;
    std::uint32_t execution_ = 0;
    std::string name_;
    Engine::Event<ICommand&> onDone_;
};

using OnFinishedAction = std::function<void()>;

// Runs a callback, handing it the finished action. The callback may call it at once (the
// next command then starts inside that call) or any time later. Without a callback the
// command logs an error and never finishes: the queue stalls behind it.
class CommandCallback0 final : public CommandBase {
    ENGINE_TYPE(CommandCallback0, CommandBase)
    using Callback = std::function<void(const OnFinishedAction& finished)>;

    static CommandCallback0* Claim() { return ObjectPool<CommandCallback0>::Claim(); }
    CommandCallback0* SetCallback(Callback callback) {
        callback_ = std::move(callback);
        return this;
    }
    const Callback& GetCallback() const { return callback_; }
    void Execute() override;
    void Dispose() override { ReleaseToPool(this); }
    std::string ToString() const;

private:
    Callback callback_;
};

template <class T>
class CommandCallback1 final : public CommandBase {
public:
    using Callback = std::function<void(const T& param, const OnFinishedAction& finished)>;

    static CommandCallback1* Claim() { return ObjectPool<CommandCallback1>::Claim(); }
    Callback callback;
    T param{};

    void Execute() override {
        CommandBase::Execute();
        if (!callback) return ReportMissingCallback();
        callback(param, FinishedAction());
    }
    void Dispose() override { ReleaseToPool(this); }
    std::string ToString() const {
        return "[CommandCallback1: Id=" + std::to_string(Id()) + " Priority=" + std::to_string(Priority()) +
               " Name=" + Name() + "]";
    }

private:
    void ReportMissingCallback();
};

template <class T1, class T2>
class CommandCallback2 final : public CommandBase {
public:
    using Callback =
        std::function<void(const T1& param1, const T2& param2, const OnFinishedAction& finished)>;

    static CommandCallback2* Claim() { return ObjectPool<CommandCallback2>::Claim(); }
    Callback callback;
    T1 param1{};
    T2 param2{};

    void Execute() override {
        CommandBase::Execute();
        if (!callback) return ReportMissingCallback();
        callback(param1, param2, FinishedAction());
    }
    void Dispose() override { ReleaseToPool(this); }
    std::string ToString() const {
        return "[CommandCallback2: Id=" + std::to_string(Id()) + " Priority=" + std::to_string(Priority()) +
               " Name=" + Name() + "]";
    }

private:
    void ReportMissingCallback();
};

namespace Detail {
void ReportCommandWithoutCallback(const char* className, std::int32_t id);
}

template <class T>
void CommandCallback1<T>::ReportMissingCallback() {
    Detail::ReportCommandWithoutCallback("CommandCallback1", Id());
}
template <class T1, class T2>
void CommandCallback2<T1, T2>::ReportMissingCallback() {
    Detail::ReportCommandWithoutCallback("CommandCallback2", Id());
}

}  // namespace TK::GameBase
