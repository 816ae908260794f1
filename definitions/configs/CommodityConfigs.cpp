#include "definitions/configs/CommodityConfigs.h"

#include <algorithm>

#include "definitions/content/RecordFamily.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

namespace {
// Within the limit (-1: none) after adding count; computed wide so large counts cannot wrap.
bool WithinLimit(std::int32_t limit, std::int32_t purchased, std::int32_t count) {
    if (limit < 0) return true;
    return static_cast<std::int64_t>(purchased) + count <= limit;
}
}  // namespace

bool ExtendedCommodityConfig::IsPurchasable(std::int32_t purchased, std::int32_t count) const {
    return WithinLimit(PurchaseLimit, purchased, count);
}

const CountingItemWithWeight* ExtendedCommodityConfig::EntryForPurchase(std::int32_t n) const {
    if (PurchasedItems.empty()) return nullptr;
    const std::size_t last = PurchasedItems.size() - 1;
    return &PurchasedItems[std::min(static_cast<std::size_t>(std::max(n, 0)), last)];
}

bool HpPackCommodityConfig::IsPurchasable(std::int32_t purchased, std::int32_t count) const {
    return WithinLimit(PurchaseLimit, purchased, count);
}

std::string ItemDataV2::ToString() const {
    return Engine::Format("{0}x{1}", Config.ShortDesc(), Num);
}

std::string ItemDataWeightV2::ToString() const {
    return Engine::Format("{0}(w:{1})", ItemDataV2::ToString(), Weight);
}

}  // namespace Brevant::Config

ENGINE_REGISTER_TYPE(Brevant::Config::CommodityConfig);
BREVANT_CONFIG_RECORD(Brevant::Config::ShopCommodityConfig, 116, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::InfiniteHpCommodityConfig, 116, 2);
BREVANT_CONFIG_RECORD(Brevant::Config::RecoverConstantHPCommodityConfig, 116, 3);
BREVANT_CONFIG_RECORD(Brevant::Config::GiftCommodityConfig, 116, 4);
BREVANT_CONFIG_RECORD(Brevant::Config::AddCurrencyCommodityConfig, 116, 5);
BREVANT_CONFIG_RECORD(Brevant::Config::ExtendedCommodityConfig, 116, 6);
BREVANT_CONFIG_RECORD(Brevant::Config::UnlockItemCommodityConfig, 116, 7);
BREVANT_CONFIG_RECORD(Brevant::Config::CommandBoundCommodityConfig, 116, 8);
BREVANT_CONFIG_RECORD(Brevant::Config::HpPackCommodityConfig, 116, 9);
BREVANT_CONFIG_RECORD(Brevant::Config::FileItemConfig, 113, 1);
BREVANT_CONFIG_RECORD(Brevant::Config::FileImageConfig, 113, 2);
ENGINE_REGISTER_TYPE(Brevant::Config::ItemDataV2);
ENGINE_REGISTER_TYPE(Brevant::Config::ItemDataWeightV2);
ENGINE_REGISTER_TYPE(Brevant::Config::CommoditySpriteModel);
ENGINE_REGISTER_TYPE(Brevant::Config::LoopingCommoditySpinnerSetting);
