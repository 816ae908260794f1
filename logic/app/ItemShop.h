#pragma once

// The shop app: its unread mark is the app's entry in the Shop red dot (902001014), written on
// every set. Owning the shop owns every commodity that is always on sale: a pick and every load
// add those not owned yet (count 1, in id order), so a commodity added by an update appears at
// the next load. At load this runs inside the inventory's load passes, which walk a snapshot:
// the added commodities are picked, not loaded.

#include "logic/app/ItemApp.h"
#include "platform/di/BindingId.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::App {

class ItemShop : public ItemApp {
    ENGINE_TYPE(ItemShop, ItemApp)
public:
    ItemShop() = default;
    explicit ItemShop(std::int32_t itemId) : ItemApp(itemId) {}

    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001014> redDotNode,
                   Config::Helper::ConfigCollectionFactory* configCollectionFactory,
                   TK::GameBase::IItemUpdater* itemUpdater);

    void SetIsDirty(bool value) override;
    void OnPicked() override;
    void OnLoaded() override;

private:
    void AddAutoUnlockedCommodities();

    RedDot::IRedDotNode* unreadSetter = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

}  // namespace Brevant::BusinessLogic::App
