/*
 * Keeps counted config records in pooled objects and hands them to an item updater in one go. A
 * collection claims a CountingItem for each entry it appends, so the pointers in its list are its
 * own and go back to the pool through Clear or the destructor. The list itself is borrowed from a
 * list pool and may be absent, which is why readers test it and adders call EnsureList first.
 * Acquire reads the entries without removing them, so calling it twice grants twice.
 */
#include "definitions/defined/CountingItem.h"

#include <algorithm>

#include "framework/extensions/ListExtensions.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"

ENGINE_REGISTER_TYPE(Brevant::Defined::CountingItem);

namespace Brevant::Defined {

using TK::GameBase::BaseConfig;

CountingItem* CountingItem::Claim() {
    return TK::GameBase::ObjectPool<CountingItem>::Claim();
}

CountingItem* CountingItem::Claim(const BaseConfig* config, std::int32_t count) {
    CountingItem* item = Claim();
    item->Item.SetTarget(config);
    item->Num = count;
    return item;
}

std::string CountingItem::ToString() const {
    return Engine::Format("[({0})x{1}]", Item ? Item.Get()->ShortDesc() : std::string("NULL"), Num);
}

CountingItemCollection::~CountingItemCollection() {
    if (items)
        for (CountingItem* item : *items) item->Dispose();
}

CountingItemCollection* CountingItemCollection::Factory::Create() const {
    CountingItemCollection* collection = Claim();
    if (container_) {
        if (auto* updater = container_->TryResolve<TK::GameBase::IItemUpdater>())
            collection->Construct(*updater);
    }
    return collection;
}

CountingItemCollection* CountingItemCollection::Claim() {
    auto* collection = TK::GameBase::ObjectPool<CountingItemCollection>::Claim();
    collection->EnsureList();
    return collection;
}

void CountingItemCollection::EnsureList() {
    if (!items) items = TK::GameBase::ListPool<CountingItem*>::Claim(32);
}

// Clear must run before the list is released, since it reaches the items through that list.
void CountingItemCollection::OnEnterPool() {
    Clear();
    items.Release();
}

void CountingItemCollection::Clear() {
    if (!items) return;
    for (CountingItem* item : *items) item->Dispose();
    items->clear();
}

// The negative check comes before the cast, which would turn -1 into a huge unsigned index.
CountingItem* CountingItemCollection::operator[](std::int32_t i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return (*items)[static_cast<std::size_t>(i)];
}

void CountingItemCollection::Add(const CountingItem& item) {
    EnsureList();
    items->push_back(item.Clone());
}

void CountingItemCollection::Add(const BaseConfig* config, std::int32_t count) {
    EnsureList();
    items->push_back(CountingItem::Claim(config, count));
}

void CountingItemCollection::MergeOrAdd(const CountingItem& item) {
    MergeOrAdd(item.Item.Get(), item.Num);
}

// Records are compared by address, so two objects with equal Ids stay separate entries. Merging 2
// into an entry of 3 leaves one entry of 5; a null config merges with an existing null entry.
void CountingItemCollection::MergeOrAdd(const BaseConfig* config, std::int32_t count) {
    EnsureList();
    for (CountingItem* existing : *items) {
        if (existing->Item.Get() == config) {
            // Signed 32-bit wrap-around, without limit checks.
            existing->Num = static_cast<std::int32_t>(static_cast<std::uint32_t>(existing->Num) +
                                                      static_cast<std::uint32_t>(count));
            return;
        }
    }
    items->push_back(CountingItem::Claim(config, count));
}

void CountingItemCollection::AddRange(const std::vector<CountingItem*>& list) {
    for (const CountingItem* item : list)
        if (item) Add(*item);
}

void CountingItemCollection::AddRangeMerged(const std::vector<CountingItem*>& list) {
    for (const CountingItem* item : list)
        if (item) MergeOrAdd(*item);
}

// Stable, so entries that compare equal keep the order they were added in.
void CountingItemCollection::Sort(const std::function<bool(const CountingItem*, const CountingItem*)>& less) {
    if (items) std::stable_sort(items->begin(), items->end(), less);
}

bool CountingItemCollection::Acquire() const {
    if (!itemUpdater) {
        TK::TKLog::LogError(
            "[CountingItemCollection]no item updater; a collection made without the container "
            "cannot be granted: " +
            ToString());
        return false;
    }
    // An absent list counts as an empty one: nothing to grant, and still a success.
    if (!items) return true;
    for (const CountingItem* item : *items) {
        // An entry without a record has no Id to pass on. It is skipped with a warning, the rest
        // are still granted, and the result stays true.
        if (!item->IsValid()) {
            TK::TKLog::LogWarning("[CountingItemCollection]skipped an entry without a record: " +
                                  item->ToString());
            continue;
        }
        itemUpdater->AddItem(item->Item.Get()->Id, item->Num);
    }
    return true;
}

std::string CountingItemCollection::ToString() const {
    if (!items) return {};
    return TK::Extensions::ListExtensions::ListToString(*items);
}

}  // namespace Brevant::Defined
