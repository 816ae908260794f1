#pragma once

// Deferred effects of a scene dialogue: while a tree plays, each effect node becomes one of
// these and is queued; the queue is executed (or cleared unexecuted) when the dialogue ends.
// Made by their factories, injected, not pooled. A command acts at most once: a second
// Execute is refused with a warning, so a queue handed on twice cannot apply an effect twice.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/defined/Enums.h"
#include "framework/config/BaseConfig.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/env/IGameEnv.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class ContactConfig;
class EndConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::DialogueCommand {

class DialogueCommand {
    ENGINE_TYPE(DialogueCommand)
    virtual ~DialogueCommand() = default;
    // Performs the effect once; later calls only warn.
    void Execute();
    bool HasExecuted() const { return executed_; }

protected:
    virtual void ExecuteOnce() = 0;

private:
    bool executed_ = false;
};

// The queue a scene dialogue collects while it plays, first queued first.
using CommandQueue = std::deque<std::unique_ptr<DialogueCommand>>;

// A factory per command class: construct with the arguments, inject, hand over.
template <class Command, class... Args>
class DialogueCommandFactory {
public:
    virtual ~DialogueCommandFactory() = default;
    void Construct(Engine::Container& c) { container = &c; }
    std::unique_ptr<Command> Create(Args... args) {
        auto command = std::make_unique<Command>(args...);
        container->Inject(*command);
        return command;
    }

private:
    Engine::Container* container = nullptr;
};

// IItemUpdater.AddItem with the config's id and the count.
class AcquireItemCommand final : public DialogueCommand {
    ENGINE_TYPE(AcquireItemCommand, DialogueCommand)
    class Factory final
        : public DialogueCommandFactory<AcquireItemCommand, const TK::GameBase::BaseConfig*, std::int32_t> {
        ENGINE_TYPE(Factory)
    };
    AcquireItemCommand(const TK::GameBase::BaseConfig* config, std::int32_t count)
        : itemConfig(config), num(count) {}
    void Construct(TK::GameBase::IItemUpdater& updater) { itemUpdater = &updater; }
    const TK::GameBase::BaseConfig* Target() const { return itemConfig; }

private:
    void ExecuteOnce() override;
    const TK::GameBase::BaseConfig* itemConfig;
    std::int32_t num;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

// The contact (added with count 1 when not owned) changes the property by the amount. No tip:
// the screen that queued it decided that.
class UpdatePropertyCommand final : public DialogueCommand {
    ENGINE_TYPE(UpdatePropertyCommand, DialogueCommand)
    class Factory final : public DialogueCommandFactory<UpdatePropertyCommand, const Config::ContactConfig*,
                                                        Defined::ContactPropertyType, std::int32_t> {
        ENGINE_TYPE(Factory)
    };
    UpdatePropertyCommand(const Config::ContactConfig* contactConfig, Defined::ContactPropertyType type,
                          std::int32_t amount)
        : contact(contactConfig), propertyType(type), num(amount) {}
    void Construct(TK::GameBase::IItemUpdater& updater) { itemUpdater = &updater; }

private:
    void ExecuteOnce() override;
    const Config::ContactConfig* contact;
    Defined::ContactPropertyType propertyType;
    std::int32_t num;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

// Finished: the current schedule finishes. Warns when there is no current schedule, and for
// any other state.
class SetScheduleStateCommand final : public DialogueCommand {
    ENGINE_TYPE(SetScheduleStateCommand, DialogueCommand)
    class Factory final : public DialogueCommandFactory<SetScheduleStateCommand, Defined::ScheduleState> {
        ENGINE_TYPE(Factory)
    };
    explicit SetScheduleStateCommand(Defined::ScheduleState state) : targetState(state) {}
    void Construct(Env::IGameEnv& env) { gameEnv = &env; }
    Defined::ScheduleState TargetState() const { return targetState; }

private:
    void ExecuteOnce() override;
    Defined::ScheduleState targetState;
    Env::IGameEnv* gameEnv = nullptr;
};

// The current schedule is blocked by the ending (warns when there is none).
class BlockByEndCommand final : public DialogueCommand {
    ENGINE_TYPE(BlockByEndCommand, DialogueCommand)
    class Factory final
        : public DialogueCommandFactory<BlockByEndCommand, const ::Brevant::Config::EndConfig*> {
        ENGINE_TYPE(Factory)
    };
    explicit BlockByEndCommand(const ::Brevant::Config::EndConfig* end) : config(end) {}
    void Construct(Env::IGameEnv& env) { gameEnv = &env; }
    const ::Brevant::Config::EndConfig* Config() const { return config; }

private:
    void ExecuteOnce() override;
    const ::Brevant::Config::EndConfig* config;
    Env::IGameEnv* gameEnv = nullptr;
};

// Runs the union command records (not copied: they are content) through an executor.
class ExecuteCommandCommand final : public DialogueCommand {
    ENGINE_TYPE(ExecuteCommandCommand, DialogueCommand)
    using Records = std::vector<Condition::UnionCommandConfig>;
    class Factory final : public DialogueCommandFactory<ExecuteCommandCommand, const Records*> {
        ENGINE_TYPE(Factory)
    };
    explicit ExecuteCommandCommand(const Records* records) : commands(records) {}
    void Construct(UnionCommands::IUnionCommandExecutorFactory& factory) { commandFactory = &factory; }
    const Records* Commands() const { return commands; }

private:
    void ExecuteOnce() override;
    const Records* commands;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
};

}  // namespace Brevant::BusinessLogic::DialogueCommand
