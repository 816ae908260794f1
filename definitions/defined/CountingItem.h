#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
}

namespace Brevant::Defined {

// A config record with a count, authored as {"Item": 108001002, "Num": 5} (records hold lists of
// them by value). Pooled: entering the pool clears nothing, the claimant sets both fields.
class CountingItem final : public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(CountingItem)
    CountingItem() = default;
    CountingItem(const TK::GameBase::BaseConfig* config, std::int32_t count) : Item(config), Num(count) {}

    Content::ConfigRef<TK::GameBase::BaseConfig> Item;  // the record lives in the config container
    std::int32_t Num = 0;

    static CountingItem* Claim();
    static CountingItem* Claim(const TK::GameBase::BaseConfig* config, std::int32_t count);
    CountingItem* Clone() const { return Claim(Item.Get(), Num); }
    void Dispose() { TK::GameBase::ReleaseToPool(this); }
    void OnEnterPool() override {}

    bool IsValid() const { return Item.Get() != nullptr; }
    void Reset() {
        Item.SetTarget(nullptr);
        Num = 0;
    }
    // "[([id/name])xN]", or "[(NULL)xN]".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<CountingItem>& t) {
        t.Field("Item", &CountingItem::Item).Field("Num", &CountingItem::Num);
    }
};

// A pooled, merging list of counted items that is granted whole. It owns its list and every
// item in it.
class CountingItemCollection final : public TK::GameBase::ITKPooledObject {
public:
    CountingItemCollection() = default;
    ~CountingItemCollection() override;
    CountingItemCollection(const CountingItemCollection&) = delete;
    CountingItemCollection& operator=(const CountingItemCollection&) = delete;

    // Made by the container, so it has its item updater.
    class Factory {
    public:
        explicit Factory(Engine::Container& container) : container_(&container) {}
        Factory() = default;
        void Construct(Engine::Container& container) { container_ = &container; }
        CountingItemCollection* Create() const;

    private:
        Engine::Container* container_ = nullptr;
    };

    // Without an item updater: such a collection must not be granted.
    static CountingItemCollection* Claim();
    void Construct(TK::GameBase::IItemUpdater& updater) { itemUpdater = &updater; }

    void Dispose() { TK::GameBase::ReleaseToPool(this); }
    // Every item back to its pool, the list back to the list pool.
    void OnEnterPool() override;

    // Empties the list; the removed items go back to their pool.
    void Clear();
    // The item at i, or null outside the list.
    CountingItem* operator[](std::int32_t i) const;
    std::int32_t Count() const { return items ? static_cast<std::int32_t>(items->size()) : 0; }
    auto begin() const { return items->cbegin(); }
    auto end() const { return items->cend(); }

    // Appends a clone: the caller keeps its own item.
    void Add(const CountingItem& item);
    void Add(const TK::GameBase::BaseConfig* config, std::int32_t count);
    // Adds the count to the first element of the same record (by identity), else appends a clone.
    void MergeOrAdd(const CountingItem& item);
    void MergeOrAdd(const TK::GameBase::BaseConfig* config, std::int32_t count);
    void AddRange(const std::vector<CountingItem*>& list);
    void AddRangeMerged(const std::vector<CountingItem*>& list);
    void Sort(const std::function<bool(const CountingItem*, const CountingItem*)>& less);

    // Grants every element, in order, through the item updater. Without one (a collection
    // that never passed through the container) nothing is granted and an error is logged;
    // false then.
    bool Acquire() const;

    std::string ToString() const;

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;

private:
    void EnsureList();
    TK::GameBase::PooledList<CountingItem*> items;
};

}  // namespace Brevant::Defined
