/*
 * Formats log lines, records purchases and raises the owned maxima from the game clock and the
 * item getter. Construct must have supplied both first.
 */
#include "logic/gamestatistics/LocalGameStat.h"

#include "definitions/defined/Constants.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemBase.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::GameStatistics {

ENGINE_REGISTER_TYPE(LocalGameStat);
ENGINE_INJECTABLE(LocalGameStat);

// Only builds the text; the caller appends it to a list. Gaining 50 at 12:35 on 31 December 2024
// gives "2412311235|50|reason".
std::string LocalGameStat::LogLine(std::int32_t amount, std::string_view reason) const {
    return Engine::Format("{0:yyMMddHHmm}|{1}|{2}", dateTime->Now(), amount, reason);
}

void LocalGameStat::OnCommodityPurchased(double moneyPrice) {
    // A negative stamp means no purchase yet, so later purchases keep the first time.
    if (FirstPurchasedCommodityTimeStamp < 0) FirstPurchasedCommodityTimeStamp = dateTime->Now().Ticks();
    TotalRecharge += moneyPrice;
}

// An item the getter does not find leaves its maximum unchanged, and spending never lowers one.
void LocalGameStat::UpdateMaxima() {
    if (const auto* coin = itemGetter->GetItem<TK::GameBase::ItemBase>(Constants::GCoinId)) {
        if (coin->Num() > MaxCoinCountHasEverOwned) MaxCoinCountHasEverOwned = coin->Num();
    }
    if (const auto* hp = itemGetter->GetItem<TK::GameBase::ItemBase>(Constants::HpId)) {
        if (hp->Num() > MaxHpCountHasEverOwned) MaxHpCountHasEverOwned = hp->Num();
    }
}

}  // namespace Brevant::BusinessLogic::GameStatistics
