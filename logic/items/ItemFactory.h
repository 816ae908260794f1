#pragma once

// Makes the empty item object of the right class when an id is acquired for the first time
// (the request layer is its only caller; saved items come back through the save-data
// library). The class of a family is found by its readable name in the one class registry
// that saves use too, so each module's item class takes over its family as soon as the class
// is registered (ENGINE_REGISTER_TYPE); until then, and for families without a class, the
// item is a plain ItemBase.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/items/ItemBase.h"
#include "framework/persistence/IItemFactory.h"
#include "logic/items/IConfigChecker.h"

namespace Engine {
class Container;
class TypeInfo;
}  // namespace Engine

namespace Brevant::BusinessLogic::Item {

class ItemFactory final : public TK::Interface::IItemFactory {
    ENGINE_TYPE(ItemFactory, TK::Interface::IItemFactory)

    void Construct(Engine::Container& container, IConfigChecker& checker) {
        diContainer = &container;
        configChecker = &checker;
    }

    // A new object of the id's class, injected from the container and then set up with the id
    // (so OnItemIdSet may use injected services). Never null; never added to the inventory.
    std::unique_ptr<TK::GameBase::ItemBase> CreateItem(std::int32_t itemId) override;

    // The readable name of the class the id's family gets ("ItemContact", "ItemApp" ...), or
    // "ItemBase" for a family without a class of its own and for ids of no family.
    std::string_view ClassName(std::int32_t itemId) const;

    static constexpr std::size_t kClassCount = 51;

private:
    std::size_t ClassIndex(std::int32_t itemId) const;
    std::unique_ptr<TK::GameBase::ItemBase> Make(std::size_t index, std::int32_t itemId) const;

    Engine::Container* diContainer = nullptr;
    IConfigChecker* configChecker = nullptr;
    // Classes found in the registry, by class index (a class not registered yet is looked
    // up again next time).
    mutable std::array<const Engine::TypeInfo*, kClassCount> resolved_{};
};

}  // namespace Brevant::BusinessLogic::Item
