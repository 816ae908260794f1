/*
 * Registers the key-value maps and the gate factory; the integer maps differ by key type, so their
 * interfaces cannot be confused.
 */
#include "logic/keyvalue/KeyValueBindings.h"

#include <cstdint>
#include <memory>
#include <string>

#include "logic/keyvalue/IntOrGate.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallKeyValueBindings(Engine::Container& container) {
    using namespace Storage;
    container.BindInterfacesTo<KeyValueMap<std::int32_t, bool>>().AsSingle();
    container.BindInterfacesTo<KeyValueMap<std::int64_t, bool>>().AsSingle();
    // Bound under an id, so consumers must ask for it by that name; the unique_ptr hands the map
    // over to the container.
    container.Bind<IKeyValueGetter<std::string, bool>, IKeyValueSetter<std::string, bool>>()
        .WithId("KvStrBool")
        .FromInstance(std::make_unique<KeyValueMap<std::string, bool>>())
        .AsSingle();
    container.Bind<IntOrGate::Factory>().AsSingle();
}

}  // namespace Brevant::BusinessLogic
