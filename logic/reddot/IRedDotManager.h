#pragma once

#include <cstdint>
#include <memory>

#include "logic/keyvalue/ValueContracts.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::RedDot {

class IRedDotNode;

class IRedDotManager {
    ENGINE_TYPE(IRedDotManager)
    virtual ~IRedDotManager() = default;

    virtual bool NodeExists(std::int32_t id) const = 0;
    // The node, or null after an error log.
    virtual IRedDotNode* GetNode(std::int32_t id) const = 0;
    // Adds the node under its id and listens to it; an id already registered logs an error and
    // changes nothing. The node must outlive the manager.
    virtual void Register(IRedDotNode& node) = 0;
    // A new node from the node factory, not registered; the caller owns it.
    virtual std::unique_ptr<IRedDotNode> Create(std::int32_t id,
                                                Storage::IKeyValueSetter<std::int32_t, bool>* downstream) = 0;
};

}  // namespace Brevant::BusinessLogic::RedDot
