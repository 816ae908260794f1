#pragma once

#include <cstdint>
#include <string>

#include "logic/keyvalue/ValueContracts.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::RedDot {

// One badge of the red-dot tree. Its entries are keyed by the ids of what lights it; it is
// lit while any entry is, and it reports every output into its downstream (its parent)
// under its own red-dot id. Subscribers hear (id, lit); the key given to Subscribe is not used.
class IRedDotNode : public Storage::IKeyValueGetter<std::int32_t, bool>,
                    public Storage::IKeyValueSetter<std::int32_t, bool> {
    ENGINE_TYPE(IRedDotNode, Storage::IKeyValueGetter<std::int32_t, bool>,
                Storage::IKeyValueSetter<std::int32_t, bool>)
    using Storage::IKeyValueGetter<std::int32_t, bool>::Get;
    using Storage::IKeyValueSetter<std::int32_t, bool>::Set;

    virtual std::string ToString() const = 0;
    virtual std::int32_t Id() const = 0;
    // Lit.
    virtual bool Get() const = 0;
    virtual void SetDownstream(Storage::IKeyValueSetter<std::int32_t, bool>* downstream) = 0;
    // The output itself: stored, told to the subscribers, then pushed downstream.
    virtual void Set(bool lit) = 0;
};

}  // namespace Brevant::BusinessLogic::RedDot
