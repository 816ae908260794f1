#pragma once

// Registers the persisted services with the archive, once, when the player enters the game:
// each entry of the persist list, in order, is resolved from the project container and added
// to the persist inventory as it is (a persisted object) or wrapped in a PersistableAdaptor;
// then the persist inventory becomes the archive's client. The list is the one table of all
// 21 entries; an entry whose service is not built yet is pending and skipped, so a module
// switches its entry on in place when it lands.

#include <array>
#include <string_view>

#include "framework/persistence/IArchive.h"
#include "framework/persistence/PersistInventory.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Archive {

class ArchiveInitializer {
    ENGINE_TYPE(ArchiveInitializer)
    virtual ~ArchiveInitializer() = default;
    struct PersistConfig {
        std::string_view TypeToResolve;  // for logs and tests
        std::string_view BindingId;      // empty for all but one
        std::string_view SaveKey;        // the key it saves under ("RedDot_{0}" per node for the tree)
        // Resolves the object and adds it; null while the service is not built (pending).
        void (*Add)(Engine::Container& container, TK::Interface::PersistInventory& registry) = nullptr;
        bool Pending() const { return Add == nullptr; }
    };
    static constexpr std::size_t kEntryCount = 21;
    static const std::array<PersistConfig, kEntryCount>& Configs();

    void Construct(TK::Interface::IArchive& userArchive, Engine::Container& projectContainer,
                   TK::Interface::PersistInventory& registry) {
        archive = &userArchive;
        container = &projectContainer;
        persistInventory = &registry;
    }

    // Once per run: a second call does nothing.
    void Run();
    bool HasRun() const { return hasRun; }

private:
    TK::Interface::IArchive* archive = nullptr;
    Engine::Container* container = nullptr;
    TK::Interface::PersistInventory* persistInventory = nullptr;
    bool hasRun = false;
};

}  // namespace Brevant::BusinessLogic::Archive
