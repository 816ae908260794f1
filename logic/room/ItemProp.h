#pragma once

// The interaction room's props. A prop's pick tells the room (OnPropPickedSignal); a vent prop
// is used on a contact: it adds its interaction points to the contact through the contact's
// own property update (so the change is announced like every other), then fires
// OnUseVentPropSignal, which the room item counts for its free use of the day. Taking the
// price and playing the prop's scene are the vent screen's.

#include "definitions/configs/RoomConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::VornChat::Contact {
class IContactItem;
}

namespace Brevant::BusinessLogic::VentProp {

class ItemProp : public TK::GameBase::ItemBaseOf<Config::PropConfig> {
    ENGINE_TYPE(ItemProp, TK::GameBase::ItemBaseOf<Config::PropConfig>)
public:
    ItemProp() = default;
    explicit ItemProp(std::int32_t itemId) : ItemBaseOf(itemId) {}
    void OnPicked() override;
};

class ItemVentProp : public ItemProp {
    ENGINE_TYPE(ItemVentProp, ItemProp)
public:
    ItemVentProp() = default;
    explicit ItemVentProp(std::int32_t itemId) : ItemProp(itemId) {}

    // Null when the record is missing or not a vent prop.
    const Config::VentPropConfig* VentConfig() const { return GetConfig<Config::VentPropConfig>(); }
    // Without a vent-prop record: an error naming the prop, nothing changed, no signal.
    void Use(VornChat::Contact::IContactItem& contact);
};

}  // namespace Brevant::BusinessLogic::VentProp

namespace Brevant::BusinessLogic::InteractiveRoom::Flower {

// A flower the player sends; the contact counts what it receives.
class ItemFlower : public TK::GameBase::ItemBaseOf<Config::FlowerConfig> {
    ENGINE_TYPE(ItemFlower, TK::GameBase::ItemBaseOf<Config::FlowerConfig>)
public:
    ItemFlower() = default;
    explicit ItemFlower(std::int32_t itemId) : ItemBaseOf(itemId) {}
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom::Flower
