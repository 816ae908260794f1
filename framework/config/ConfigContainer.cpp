/*
 * Stores config records under unique ids and answers lookups from that map. The class groups hold
 * the same raw pointers, so they must be kept in step with it.
 */
#include "framework/config/ConfigContainer.h"

#include "framework/logging/TKLog.h"

namespace TK::GameBase {

bool ConfigContainer::AddConfig(std::unique_ptr<BaseConfig> config) {
    if (!config) {
        TKLog::LogError("[ConfigContainer]a null record was given; ignored");
        return false;
    }
    if (!configMap.TryAdd(config->Id, config.get())) {
        TKLog::LogError("[ConfigContainer]two records share the id {0}; the second is refused", config->Id);
        return false;
    }
    // Before Initialize there is nothing to update, since that call groups the whole map. The
    // pointer stays valid after the move below, which hands over ownership only.
    if (hasInitialized) typeGroupedConfigs.Add(&config->GetType(), config.get());
    records_.push_back(std::move(config));
    return true;
}

void ConfigContainer::Initialize() {
    hasInitialized = true;
    typeGroupedConfigs.Clear();
    for (const auto& entry : configMap) typeGroupedConfigs.Add(&entry.Value()->GetType(), entry.Value());
}

const BaseConfig* ConfigContainer::GetBaseConfig(std::int32_t id) const {
    const BaseConfig* const* found = configMap.Find(id);
    return found ? *found : nullptr;
}

}  // namespace TK::GameBase
