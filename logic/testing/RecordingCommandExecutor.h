#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "logic/unioncommands/IUnionCommandExecutor.h"

namespace Brevant::BusinessLogic::Testing {

// A union-command executor factory that records each step as "Create <n records>",
// "Execute <n records>", "Dispose" and, when given the real factory (`inner`), hands each step
// on to an executor of it; without one it runs nothing.
class RecordingCommandExecutorFactory final : public UnionCommands::IUnionCommandExecutorFactory {
    ENGINE_TYPE(RecordingCommandExecutorFactory, UnionCommands::IUnionCommandExecutorFactory)

    UnionCommands::IUnionCommandExecutor* Create(
        const std::vector<Condition::UnionCommandConfig>& configs) override {
        calls.push_back("Create " + std::to_string(configs.size()));
        executors_.push_back(Executor(*this, configs.size(), inner ? inner->Create(configs) : nullptr));
        return &executors_.back();
    }
    int Executions() const {
        int n = 0;
        for (const std::string& call : calls) n += call.rfind("Execute", 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    // Run by every Execute, after it is recorded (a command with effects).
    std::function<void()> onExecute;
    UnionCommands::IUnionCommandExecutorFactory* inner = nullptr;

private:
    class Executor final : public UnionCommands::IUnionCommandExecutor {
    public:
        Executor(RecordingCommandExecutorFactory& owner, std::size_t count,
                 UnionCommands::IUnionCommandExecutor* real)
            : owner_(&owner), count_(count), real_(real) {}
        void Execute() override {
            owner_->calls.push_back("Execute " + std::to_string(count_));
            if (owner_->onExecute) owner_->onExecute();
            if (real_) real_->Execute();
        }
        void Dispose() override {
            owner_->calls.push_back("Dispose");
            if (real_) real_->Dispose();
            real_ = nullptr;
        }

    private:
        RecordingCommandExecutorFactory* owner_;
        std::size_t count_;
        UnionCommands::IUnionCommandExecutor* real_;
    };
    std::deque<Executor> executors_;  // handed-out executors stay in place
};

}  // namespace Brevant::BusinessLogic::Testing
