#include "definitions/helpers/ConfigHolder.h"

#include "framework/logging/TKLog.h"

namespace Brevant::Configs::Helpers {

TK::Interface::IConfigGetter* Global::ConfigGetter = nullptr;

const TK::GameBase::BaseConfig* ConfigHolder::Get() const {
    if (ItemId == 0) return nullptr;
    if (!Global::ConfigGetter) {
        // Resolving before the game scene has set the getter is a wiring mistake; answering
        // nothing keeps the caller on its "no record" path instead of crashing.
        TK::TKLog::LogError("[ConfigHolder]the config getter is not set yet; {0} cannot be resolved", ItemId);
        return nullptr;
    }
    return Global::ConfigGetter->GetBaseConfig(ItemId);
}

std::string ConfigHolder::Name() const {
    const TK::GameBase::BaseConfig* config = Get();
    return config ? config->Name : "Null";
}

std::string ConfigHolder::ShortDesc() const {
    const TK::GameBase::BaseConfig* config = Get();
    return config ? config->ShortDesc() : "Null";
}

bool ConfigHolder::Equals(const ConfigHolder* a, const ConfigHolder* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return &a->GetType() == &b->GetType() && a->ItemId == b->ItemId;
}

}  // namespace Brevant::Configs::Helpers

ENGINE_REGISTER_TYPE(Brevant::Configs::Helpers::ConfigHolder);
