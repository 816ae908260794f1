/*
 * Answers whether a purchase fits a commodity's limit and which entry it grants from, renders
 * reward entries as text, and ties the commodity and file records to their item families. The two
 * limit checks share one helper and keep no count themselves: the caller passes in the purchases
 * made so far.
 */
#include "definitions/configs/CommodityConfigs.h"

#include <algorithm>

#include "definitions/content/RecordFamily.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

namespace {
// Within the limit (-1: none) after adding count; computed wide so large counts cannot wrap.
bool WithinLimit(std::int32_t limit, std::int32_t purchased, std::int32_t count) {
    // Any negative limit means no limit, while a limit of 0 refuses every positive count.
    if (limit < 0) return true;
    // With limit 5 and 3 purchased, a count of 2 passes (5 <= 5) and a count of 3 fails (6 > 5).
    return static_cast<std::int64_t>(purchased) + count <= limit;
}
}  // namespace

bool ExtendedCommodityConfig::IsPurchasable(std::int32_t purchased, std::int32_t count) const {
    return WithinLimit(PurchaseLimit, purchased, count);
}

const CountingItemWithWeight* ExtendedCommodityConfig::EntryForPurchase(std::int32_t n) const {
    // Must come before the subtraction below, which would wrap around for an empty list.
    if (PurchasedItems.empty()) return nullptr;
    const std::size_t last = PurchasedItems.size() - 1;
    // Clamps n at both ends before indexing: with three entries, -2 gives entry 0, 1 gives entry 1
    // and 7 gives entry 2.
    return &PurchasedItems[std::min(static_cast<std::size_t>(std::max(n, 0)), last)];
}

bool HpPackCommodityConfig::IsPurchasable(std::int32_t purchased, std::int32_t count) const {
    // With the default limit of 1, a first single purchase passes (0 + 1) and a second fails (1 +
    // 1).
    return WithinLimit(PurchaseLimit, purchased, count);
}

std::string ItemDataV2::ToString() const {
    return Engine::Format("{0}x{1}", Config.ShortDesc(), Num);
}

std::string ItemDataWeightV2::ToString() const {
    // The qualified call runs the base version; an unqualified one would dispatch back here and
    // recurse without end.
    return Engine::Format("{0}(w:{1})", ItemDataV2::ToString(), Weight);
}

}  // namespace Brevant::Config

// Registered as a plain type without a family, unlike the records below.
ENGINE_REGISTER_TYPE(Brevant::Config::CommodityConfig);
BREVANT_CONFIG_RECORD(Brevant::Config::ShopCommodityConfig, Brevant::Defined::ItemFamilies::ShopCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::InfiniteHpCommodityConfig,
                      Brevant::Defined::ItemFamilies::InfiniteHpCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::RecoverConstantHPCommodityConfig,
                      Brevant::Defined::ItemFamilies::RecoverConstantHPCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::GiftCommodityConfig, Brevant::Defined::ItemFamilies::GiftCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::AddCurrencyCommodityConfig,
                      Brevant::Defined::ItemFamilies::AddCurrencyCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::ExtendedCommodityConfig,
                      Brevant::Defined::ItemFamilies::ExtendedCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::UnlockItemCommodityConfig,
                      Brevant::Defined::ItemFamilies::UnlockItemCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::CommandBoundCommodityConfig,
                      Brevant::Defined::ItemFamilies::CommandBoundCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::HpPackCommodityConfig,
                      Brevant::Defined::ItemFamilies::HpPackCommodity);
BREVANT_CONFIG_RECORD(Brevant::Config::FileItemConfig, Brevant::Defined::ItemFamilies::FileItem);
BREVANT_CONFIG_RECORD(Brevant::Config::FileImageConfig, Brevant::Defined::ItemFamilies::FileImage);
ENGINE_REGISTER_TYPE(Brevant::Config::ItemDataV2);
ENGINE_REGISTER_TYPE(Brevant::Config::ItemDataWeightV2);
ENGINE_REGISTER_TYPE(Brevant::Config::CommoditySpriteModel);
ENGINE_REGISTER_TYPE(Brevant::Config::LoopingCommoditySpinnerSetting);
