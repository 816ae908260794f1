/*
 * Keeps persisted objects in one map by key and walks that map for every load and save pass. Both
 * Add overloads end in this map, so an object has to be added before the pass that should reach
 * it.
 */
#include "framework/persistence/PersistInventory.h"

#include <stdexcept>

#include "framework/logging/TKLog.h"

namespace TK::Interface {

void PersistInventory::Add(IPersistable& target) {
    const std::string& key = target.PersistKey();
    if (!items.TryAdd(key, &target)) {
        throw std::logic_error("[PersistInventory]two persisted objects share the key " + key);
    }
}

void PersistInventory::Add(std::unique_ptr<IPersistable> target) {
    if (!target) throw std::invalid_argument("[PersistInventory]Add with a null object");
    // Registers before taking ownership: on a duplicate key this throws while target still holds
    // the object, so owned_ gains nothing.
    Add(*target);
    owned_.push_back(std::move(target));
}

void PersistInventory::OnArchiveWillLoad(IArchive& archive) {
    for (auto& entry : items) entry.Value()->OnArchiveWillLoad(archive);
    if (container) {
        for (auto& entry : items) entry.Value()->OnWillInject(*container);
    } else {
        TKLog::LogError("[PersistInventory]no container was given; loaded objects are not injected");
    }
    for (auto& entry : items) entry.Value()->OnLoaded();
}

void PersistInventory::OnArchiveWillSave(IArchive& archive) {
    // A loop of its own, so one object's OnWillSave may still change another's fields before any
    // is stored.
    for (auto& entry : items) entry.Value()->OnWillSave();
    for (auto& entry : items) entry.Value()->OnArchiveWillSave(archive);
}

IPersistable* PersistInventory::Find(const std::string& key) const {
    IPersistable* const* found = items.Find(key);
    return found ? *found : nullptr;
}

}  // namespace TK::Interface
