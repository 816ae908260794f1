#pragma once

// Dress-up items of the contacts and of the desktop: owning one means it can be worn. Every
// pick tells the room (OnDressUpItemPickedSignal, after the item base's pick); a cloth and a
// line then fire their own signal too, which unlocks recorded voice lines.

#include "definitions/configs/PhoneConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {

class ItemDressUpItem : public TK::GameBase::ItemBaseOf<Config::DressUpItemConfig> {
    ENGINE_TYPE(ItemDressUpItem, TK::GameBase::ItemBaseOf<Config::DressUpItemConfig>)
public:
    ItemDressUpItem() = default;
    explicit ItemDressUpItem(std::int32_t itemId) : ItemBaseOf(itemId) {}
    void OnPicked() override;
};

// A dress-up item whose record is of class T: Typed() is null when the record is of another kind.
template <class T>
class ItemDressUpItemOf : public ItemDressUpItem {
    ENGINE_TYPE(ItemDressUpItemOf, ItemDressUpItem)
public:
    using ItemDressUpItem::ItemDressUpItem;
    const T* Typed() const { return GetConfig<T>(); }
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp

namespace Brevant::BusinessLogic::InteractiveRoom::Cloth {
class ItemCloth : public DressUp::ItemDressUpItemOf<Config::ClothConfig> {
    ENGINE_TYPE(ItemCloth, DressUp::ItemDressUpItemOf<Config::ClothConfig>)
public:
    using ItemDressUpItemOf::ItemDressUpItemOf;
    void OnPicked() override;
};
}  // namespace Brevant::BusinessLogic::InteractiveRoom::Cloth

namespace Brevant::BusinessLogic::InteractiveRoom::Expression {
class ItemExpression : public DressUp::ItemDressUpItemOf<Config::ExpressionConfig> {
    ENGINE_TYPE(ItemExpression, DressUp::ItemDressUpItemOf<Config::ExpressionConfig>)
public:
    using ItemDressUpItemOf::ItemDressUpItemOf;
};
}  // namespace Brevant::BusinessLogic::InteractiveRoom::Expression

namespace Brevant::BusinessLogic::InteractiveRoom::Line {
class ItemLine : public DressUp::ItemDressUpItemOf<Config::LineConfig> {
    ENGINE_TYPE(ItemLine, DressUp::ItemDressUpItemOf<Config::LineConfig>)
public:
    using ItemDressUpItemOf::ItemDressUpItemOf;
    void OnPicked() override;
};
}  // namespace Brevant::BusinessLogic::InteractiveRoom::Line
