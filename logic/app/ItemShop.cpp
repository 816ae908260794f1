/*
 * Copies the shop's unread mark to its red dot and grants the always-on-sale commodities. Picking
 * and loading both end in the same pass over the commodity records, which adds only what is not
 * owned, so running it again is harmless to existing counts. Construct has to supply the
 * collections and the updater before either event.
 */
#include "logic/app/ItemShop.h"

#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::App {

ENGINE_REGISTER_TYPE(ItemShop);
ENGINE_INJECTABLE(ItemShop);

void ItemShop::Construct(Engine::Id<RedDot::IRedDotNode*, 902001014> redDotNode,
                         Config::Helper::ConfigCollectionFactory* configCollectionFactory_,
                         TK::GameBase::IItemUpdater* itemUpdater_) {
    unreadSetter = redDotNode.Get();
    configCollectionFactory = configCollectionFactory_;
    itemUpdater = itemUpdater_;
}

void ItemShop::SetIsDirty(bool value) {
    ItemApp::SetIsDirty(value);
    if (unreadSetter) unreadSetter->Set(ItemId(), value);
}

void ItemShop::OnPicked() {
    ItemApp::OnPicked();
    AddAutoUnlockedCommodities();
}

void ItemShop::OnLoaded() {
    ItemApp::OnLoaded();
    AddAutoUnlockedCommodities();
}

void ItemShop::AddAutoUnlockedCommodities() {
    // If either is missing, the pick or load itself still stands; only the commodities are left
    // out.
    if (!configCollectionFactory || !itemUpdater) {
        TK::TKLog::LogError("[ItemShop]no config collections or item updater were injected; the always-on-sale commodities of {0} are not added", ItemId());
        return;
    }
    auto* commodities = configCollectionFactory->CreateConfigCollection<Config::ShopCommodityConfig>();
    // Copied first: adding an item may ask for other collections from the same pool.
    std::vector<std::int32_t> ids;
    for (const Config::ShopCommodityConfig* config : *commodities)
        if (config->IsAutoUnlocked) ids.push_back(config->Id);
    // Given back before any item is added; from here on only the copied ids are used.
    commodities->Dispose();
    for (std::int32_t id : ids)
        if (!itemUpdater->HasItem(id)) itemUpdater->AddItem(id, 1);
}

}  // namespace Brevant::BusinessLogic::App
