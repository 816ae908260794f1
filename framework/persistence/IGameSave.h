#pragma once

#include "platform/reflection/Type.h"

namespace TK::Interface {

// Declared contracts that nothing in the game implements yet.
class IGameSave {
    ENGINE_TYPE(IGameSave)
    virtual ~IGameSave() = default;
    virtual void Save() = 0;
    virtual void FlushToDisk() = 0;
};

template <class T>
class IVisitor {
public:
    virtual ~IVisitor() = default;
    virtual void Visit(T& target) = 0;
};

}  // namespace TK::Interface
