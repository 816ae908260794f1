#pragma once

#include <cstdint>

#include "logic/keyvalue/OrGate.h"

namespace Brevant::BusinessLogic::Storage {

// An OR gate over integer keys, claimed from and returned to its object pool.
class IntOrGate final : public OrGate<std::int32_t> {
    ENGINE_TYPE(IntOrGate, OrGate<std::int32_t>)

    // Back to the pool (inputs, output, subscribers and successor forgotten); the gate must
    // not be used afterwards.
    void Dispose();

    // Bound in the project container; gates are owned by whoever claims them, until Dispose.
    class Factory {
    public:
        IntOrGate* Create();
        IntOrGate* Create(std::int32_t id, IKeyValueSetter<std::int32_t, bool>* successor);
    };
};

}  // namespace Brevant::BusinessLogic::Storage
