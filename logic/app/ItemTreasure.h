#pragma once

// The treasure app: its unread mark is the app's entry in the Treasure red dot (902001016),
// written on every set.

#include "logic/app/ItemApp.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::App {

class ItemTreasure : public ItemApp {
    ENGINE_TYPE(ItemTreasure, ItemApp)
public:
    ItemTreasure() = default;
    explicit ItemTreasure(std::int32_t itemId) : ItemApp(itemId) {}

    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001016> redDotNode);
    void SetIsDirty(bool value) override;

private:
    RedDot::IRedDotNode* redDotNode = nullptr;
};

}  // namespace Brevant::BusinessLogic::App
