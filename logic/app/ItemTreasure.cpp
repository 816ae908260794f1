/*
 * Stores the treasure app's unread mark through the base, then copies it to the red dot node under
 * the item's id; without a node only the base's mark changes.
 */
#include "logic/app/ItemTreasure.h"

#include "logic/reddot/IRedDotNode.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::App {

ENGINE_REGISTER_TYPE(ItemTreasure);
ENGINE_INJECTABLE(ItemTreasure);

void ItemTreasure::Construct(Engine::Id<RedDot::IRedDotNode*, 902001016> node) {
    redDotNode = node.Get();
}

void ItemTreasure::SetIsDirty(bool value) {
    ItemApp::SetIsDirty(value);
    if (redDotNode) redDotNode->Set(ItemId(), value);
}

}  // namespace Brevant::BusinessLogic::App
