#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/IPersistable.h"
#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// The archive's one client: gives every persisted object its load and save passes, each
// pass over all objects in registration order and complete before the next begins.
//   load: OnArchiveWillLoad (each loads its key), OnWillInject (container), OnLoaded
//   save: OnWillSave, OnArchiveWillSave (each stores its key)
// An absent key leaves its object as it was (warning) and the object still gets the later
// passes. Keys are the readable name of the object's dynamic class ("Inventory",
// "KeyValueMap<int, bool>"). Saved items come back through the closed class registry: an
// unknown class is skipped with a warning, an item filed under another id than its own is
// dropped with a warning.
class PersistInventory final : public IArchiveClient {
    ENGINE_TYPE(PersistInventory, IArchiveClient)
    PersistInventory() = default;
    explicit PersistInventory(Engine::Container& container) : container(&container) {}
    PersistInventory(const PersistInventory&) = delete;
    PersistInventory& operator=(const PersistInventory&) = delete;

    // Registers under the object's PersistKey (not owned). A second object with the same key
    // is a programming error: std::logic_error, nothing registered.
    void Add(IPersistable& target);
    // The same for an object the registry keeps (an adaptor made for a plain service).
    void Add(std::unique_ptr<IPersistable> target);

    void OnArchiveWillLoad(IArchive& archive) override;
    void OnArchiveWillSave(IArchive& archive) override;

    std::size_t Count() const { return items.Count(); }
    IPersistable* Find(const std::string& key) const;

private:
    Engine::OrderedMap<std::string, IPersistable*> items;
    Engine::Container* container = nullptr;
    std::vector<std::unique_ptr<IPersistable>> owned_;
};

}  // namespace TK::Interface
