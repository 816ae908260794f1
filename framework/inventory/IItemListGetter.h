#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/items/ItemBase.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// The two moments of an archive load that replaces every owned item.
enum class ItemsReload : std::int32_t {
    // The new items are in the map (not injected yet); the replaced ones are disposed and
    // deleted right after: drop every pointer to them now.
    Replaced = 0,
    // The load step has run: the items are injected, checked and told they are loaded.
    Loaded = 1,
};

// Lists owned items of a class, in inventory order. Both forms append to `list`.
class IItemListGetter {
    ENGINE_TYPE(IItemListGetter)
    virtual ~IItemListGetter() = default;

    // Calls `visit(context, item)` for every owned item in inventory order.
    using Visitor = void (*)(void* context, ItemBase& item);
    virtual void VisitItems(Visitor visit, void* context) const = 0;
    // Raised twice by every load that replaces the owned items (not by grants or removals,
    // which have their own notifications).
    virtual Engine::Event<ItemsReload>& OnItemsReloaded() = 0;

    template <class T>
    void GetItems(std::vector<T*>& list) const {
        VisitItems(
            [](void* c, ItemBase& item) {
                if (T* t = dynamic_cast<T*>(&item)) static_cast<std::vector<T*>*>(c)->push_back(t);
            },
            &list);
    }
    template <class T, class Pred>
    void FilterItems(Pred&& predicate, std::vector<T*>& list) const {
        struct Context {
            Pred& predicate;
            std::vector<T*>& list;
        } context{predicate, list};
        VisitItems(
            [](void* c, ItemBase& item) {
                auto& ctx = *static_cast<Context*>(c);
                if (T* t = dynamic_cast<T*>(&item); t && ctx.predicate(*t)) ctx.list.push_back(t);
            },
            &context);
    }
};

}  // namespace TK::GameBase
