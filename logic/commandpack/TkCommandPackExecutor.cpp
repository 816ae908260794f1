/*
 * Runs a pack's commands in list order by testing each entry's concrete type and applying it
 * through the item updater. A bad entry is skipped, mostly with a warning, and the rest still run.
 * Nothing is rolled back, so later commands act on what earlier ones changed.
 */
#include "logic/commandpack/TkCommandPackExecutor.h"

#include "definitions/configs/CommodityConfig.h"
#include "framework/logging/TKLog.h"
#include "logic/commodity/ICommodityItem.h"

namespace Brevant::Defined::Condition {

void TkCommandPackExecutor::Execute(const TkCommandPack* pack) {
    if (!pack) return;
    for (const auto& entry : pack->Commands) {
        if (!entry) continue;
        // An entry that matches none of the three types is passed over silently.
        if (const auto* unlock = dynamic_cast<const TkCommandUnlockItem*>(entry.get())) {
            const TK::GameBase::BaseConfig* target = unlock->Target.Get();
            if (!target) {
                TK::TKLog::LogWarning("[TkCommandUnlockItem]解锁目标不能为空");
            } else if (!itemUpdater->HasItem(target->Id)) {
                itemUpdater->AddItem(target->Id, 1);
            }
        } else if (const auto* acquire = dynamic_cast<const TkCommandAcquireItem*>(entry.get())) {
            const TK::GameBase::BaseConfig* target = acquire->Target.Get();
            if (!target) {
                TK::TKLog::LogWarning("[TkCommandAcquireItem]目标不能为空");
            } else if (acquire->Num <= 0) {
                TK::TKLog::LogWarning("[TkCommandAcquireItem]获得" + target->ShortDesc() +
                                      "数量不能小于等于0");
            } else {
                // Unlike an unlock, this adds every time: a pack with Num 3 that runs twice asks
                // for 6 in total.
                itemUpdater->AddItem(target->Id, acquire->Num);
            }
        } else if (const auto* mark = dynamic_cast<const TkCommandMarkCommodityPurchased*>(entry.get())) {
            const TK::GameBase::BaseConfig* target = mark->Target.Get();
            // A missing target is skipped here without a warning, unlike in the two commands
            // above.
            if (!target) continue;
            // Only a commodity is unlocked and marked: another record's item is left alone.
            auto* commodity =
                dynamic_cast<const Config::CommodityConfig*>(target)
                    ? itemUpdater->GetOrUnlockItem<BusinessLogic::Commodity::ICommodityItem>(target->Id)
                    : nullptr;
            // Null either because the target's config is no commodity or because the updater
            // returned no commodity item; both end in the same warning.
            if (commodity) {
                commodity->MarkAsPurchased();
            } else {
                TK::TKLog::LogWarning("[TkCommandMarkCommodityPurchased]目标不是商品:" + target->ShortDesc());
            }
        }
    }
}

}  // namespace Brevant::Defined::Condition
