/*
 * Passes an item's unread flag on to its red-dot node and instantiates the item template for the
 * four desktop kinds. A further kind needs an instantiation and a registration here besides its
 * class in the header.
 */
#include "logic/desktopdressup/DesktopItems.h"

#include "logic/reddot/IRedDotNode.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::DesktopDressUp {

template <class Record, int RedDotId>
void DesktopItem<Record, RedDotId>::SetIsDirty(bool value) {
    InteractiveRoom::DressUp::ItemDressUpItemOf<Record>::SetIsDirty(value);
    // Without a node only the base class sees the flag.
    if (redDotNode) redDotNode->Set(this->ItemId(), value);
}

// The number is part of the type, so it must equal the one in the header's class list; a differing
// one would instantiate another class and leave the real item's SetIsDirty undefined at link time.
template class DesktopItem<Config::DesktopBackgroundConfig, 902001029>;
template class DesktopItem<Config::DesktopLineConfig, 902001026>;
template class DesktopItem<Config::PortraitConfig, 902001027>;
template class DesktopItem<Config::PortraitBoxConfig, 902001028>;

ENGINE_REGISTER_TYPE(ItemDesktopBackground);
ENGINE_INJECTABLE(ItemDesktopBackground);
ENGINE_REGISTER_TYPE(ItemDesktopLine);
ENGINE_INJECTABLE(ItemDesktopLine);
ENGINE_REGISTER_TYPE(ItemPortrait);
ENGINE_INJECTABLE(ItemPortrait);
ENGINE_REGISTER_TYPE(ItemPortraitBox);
ENGINE_INJECTABLE(ItemPortraitBox);

}  // namespace Brevant::BusinessLogic::DesktopDressUp
