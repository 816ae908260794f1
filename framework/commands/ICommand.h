#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// A queued step: started by the queue, reports back through OnDone when it has finished
// (possibly frames or taps later), then the queue disposes it.
class ICommand {
    ENGINE_TYPE(ICommand)
    virtual ~ICommand() = default;

    // The order key: lower runs earlier.
    virtual std::int32_t Priority() const = 0;
    virtual void SetPriority(std::int32_t priority) = 0;
    // Handlers take the finished command.
    virtual Engine::Event<ICommand&>& OnDone() = 0;
    virtual std::int32_t Id() const = 0;
    virtual bool IsExecuting() const = 0;
    virtual void Execute() = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Para() const = 0;
    virtual void Dispose() = 0;
};

}  // namespace TK::Interface
