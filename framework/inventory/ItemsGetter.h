#pragma once

// A live list of the owned items of class T, shared by every reader: built on first use
// and kept current by the pick and removal notifications, and by archive loads that
// replace the owned items (refilled from the new map, change callbacks once the load step
// has run). Sorting it sorts it for all; a caller that changes items while walking it
// takes a copy first.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/inventory/IItemListGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "framework/pools/Pools.h"
#include "platform/core/Event.h"

namespace TK::GameBase {

template <class T>
class IItemsGetter {
public:
    virtual ~IItemsGetter() = default;
    virtual std::vector<T*>& Get() = 0;
    virtual std::int32_t Count() = 0;
    // Empties `result`, then appends the entries the predicate accepts; nothing when either
    // is missing.
    virtual void Filter(const std::function<bool(T*)>& predicate, std::vector<T*>* result) = 0;
    virtual bool Contains(std::int32_t itemId) = 0;
    // Runs after every change of the list.
    virtual Engine::Event<>& OnCollectionChanged() = 0;

    template <class R, class M>
    void Subscribe(R* receiver, M method) {
        OnCollectionChanged().AddUnique(receiver, method);
    }
    template <class R, class M>
    void Unsubscribe(R* receiver, M method) {
        OnCollectionChanged().Remove(receiver, method);
    }
};

template <class T>
class ItemsGetter final : public IItemsGetter<T>, public ITKPooledObject {
public:
    using Notification = TK::Notification::Notification;
    using Occurrence = TK::Notification::IReceiveNotification::CallbackOccurrence;

    ItemsGetter() = default;
    ItemsGetter(TK::Notification::IReceiveNotification& receive, IItemListGetter& itemListGetter) {
        Construct(receive, itemListGetter);
    }
    ~ItemsGetter() override { Detach(); }
    ItemsGetter(const ItemsGetter&) = delete;
    ItemsGetter& operator=(const ItemsGetter&) = delete;

    void Construct(TK::Notification::IReceiveNotification& receive, IItemListGetter& itemListGetter) {
        Detach();
        receive_ = &receive;
        this->itemListGetter = &itemListGetter;
        receive.Subscribe(Keys::kOnItemPicked, {this, &ItemsGetter::OnNotification},
                          Occurrence::CE_UNIQUE_ONLY);
        receive.Subscribe(Keys::kOnItemRemoved, {this, &ItemsGetter::OnNotification},
                          Occurrence::CE_UNIQUE_ONLY);
        reloaded_ = itemListGetter.OnItemsReloaded().Connect(this, &ItemsGetter::OnItemsReloaded);
    }

    std::vector<T*>& Get() override {
        if (!items) {
            items = ListPool<T*>::Claim(32);
            if (itemListGetter) itemListGetter->GetItems<T>(*items);
        }
        return *items;
    }
    std::int32_t Count() override { return static_cast<std::int32_t>(Get().size()); }
    void Filter(const std::function<bool(T*)>& predicate, std::vector<T*>* result) override {
        if (!predicate || !result) return;
        result->clear();
        for (T* item : Get()) {
            if (predicate(item)) result->push_back(item);
        }
    }
    bool Contains(std::int32_t itemId) override {
        for (T* item : Get()) {
            if (item->ItemId() == itemId) return true;
        }
        return false;
    }
    Engine::Event<>& OnCollectionChanged() override { return onCollectionChanged; }

    // Back in a pool: the list goes back to the list pool and is forgotten.
    void OnEnterPool() override { items.Release(); }

private:
    using Keys = TK::Notification::NotifyKeys;

    void OnNotification(const Notification& n) {
        T* item = n.Data.template As<T>();
        if (!item) return;
        if (n.Key == Keys::kOnItemPicked) {
            std::vector<T*>& list = Get();  // filled now if first used here: it holds the item already
            if (std::find(list.begin(), list.end(), item) != list.end()) return;
            list.push_back(item);
            onCollectionChanged.Invoke();
        } else if (n.Key == Keys::kOnItemRemoved) {
            if (!items) return;
            auto it = std::find(items->begin(), items->end(), item);
            if (it == items->end()) return;
            items->erase(it);
            onCollectionChanged.Invoke();
        }
    }

    void OnItemsReloaded(ItemsReload stage) {
        if (!items) return;  // not used yet: filled from the new map on first use
        if (stage == ItemsReload::Replaced) {
            items->clear();
            itemListGetter->GetItems<T>(*items);
        } else {
            onCollectionChanged.Invoke();
        }
    }

    void Detach() {
        reloaded_.Disconnect();
        if (!receive_) return;
        receive_->Unsubscribe(Keys::kOnItemPicked, {this, &ItemsGetter::OnNotification});
        receive_->Unsubscribe(Keys::kOnItemRemoved, {this, &ItemsGetter::OnNotification});
        receive_ = nullptr;
    }

    PooledList<T*> items;
    Engine::Event<> onCollectionChanged;
    IItemListGetter* itemListGetter = nullptr;
    TK::Notification::IReceiveNotification* receive_ = nullptr;
    Engine::EventConnection reloaded_;
};

}  // namespace TK::GameBase
