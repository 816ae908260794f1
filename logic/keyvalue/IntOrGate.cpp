/*
 * Claims gates from the object pool and releases them to it; the two-argument Create also
 * initialises the gate before handing it out.
 */
#include "logic/keyvalue/IntOrGate.h"

namespace Brevant::BusinessLogic::Storage {

void IntOrGate::Dispose() {
    TK::GameBase::ReleaseToPool(this);
}

IntOrGate* IntOrGate::Factory::Create() {
    return TK::GameBase::ObjectPool<IntOrGate>::Claim();
}

IntOrGate* IntOrGate::Factory::Create(std::int32_t id, IKeyValueSetter<std::int32_t, bool>* successor) {
    IntOrGate* gate = Create();
    gate->Initialize(id, successor);
    return gate;
}

}  // namespace Brevant::BusinessLogic::Storage
