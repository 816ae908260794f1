#pragma once

#include <string>

#include "framework/persistence/IArchive.h"
#include "framework/persistence/IPersistable.h"
#include "platform/di/Initializable.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// Base of every persisted service: saved under the readable name of its dynamic class
// ("Inventory", "KeyValueMap<int, bool>"), loaded into itself and saved from itself.
class PersistableObject : public IPersistable, public Engine::IInitializable {
    ENGINE_TYPE(PersistableObject, IPersistable, Engine::IInitializable)
    ~PersistableObject() override = default;

    void OnWillInject(Engine::Container& /*container*/) override {}
    void OnLoaded() override {}
    void OnWillSave() override {}
    // Read from the reflection once, on first use (the dynamic class is not known yet while
    // the constructor runs).
    const std::string& PersistKey() const override;
    void OnArchiveWillLoad(IArchive& archive) override { archive.LoadInto(PersistKey(), *this); }
    void OnArchiveWillSave(IArchive& archive) override { archive.Save(PersistKey(), *this); }
    // The container's start-up hook for services bound through their interfaces; the
    // persistence passes never call it.
    void Initialize() override {}

private:
    mutable std::string persistKey;
};

}  // namespace TK::Interface
