/*
 * Keeps the day's record of fired firecrackers and picks the rewards. CanFire tells whether an id
 * is still open, OnFired records it and raises the running count, and Pick uses that count to
 * choose between a guaranteed reward and a weighted draw, with CanProvide filtering both. Because
 * Pick reads the count as it stands, calling it before or after OnFired gives different guaranteed
 * rewards.
 */
#include "logic/chunjie/ChunjieEvent.h"

#include <algorithm>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/pools/Pools.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Chunjie {

ENGINE_REGISTER_TYPE(ChunjieEvent);
ENGINE_INJECTABLE(ChunjieEvent);

using TK::GameBase::BaseConfig;

void ChunjieEvent::Construct(Config::ChunjieFireSettings& settings_, TK::Date::IDateTime& dateTime_,
                             TK::GameBase::IItemGetter& itemGetter_, TK::Interface::IConfigGetter& configGetter_,
                             Engine::SignalBus& signalBus_, TK::GameBase::DiceRoller& diceRoller_,
                             Business::Condition::TkConditionCheckerFactory& checkerFactory_) {
    settings = &settings_;
    dateTime = &dateTime_;
    itemGetter = &itemGetter_;
    configGetter = &configGetter_;
    signalBus = &signalBus_;
    diceRoller = &diceRoller_;
    checkerFactory = &checkerFactory_;
}

void ChunjieEvent::Initialize() {
    // The lambda holds a bare this, so the connection kept in newDay must not outlive the event.
    newDay = signalBus->Connect<Signals::OnNewDayArrivedSignal>([this] { Reset(); });
}

void ChunjieEvent::OnLoaded() {
    PersistableObject::OnLoaded();
    // A record written today is kept. An empty date goes on to Reset, which still fires the state
    // signal.
    if (!fireDate.empty() && fireDate == TodayText()) return;
    Reset();
}

std::string ChunjieEvent::TodayText() const {
    // This text is both stored and compared, so a changed format would make a record from the same
    // day look old and be cleared.
    return dateTime->Today().ToString("yyyy-MM-dd");
}

void ChunjieEvent::Reset() {
    // count is left alone, so progress towards guaranteed rewards carries on over a reset.
    fireIds.clear();
    fireDate.clear();
    signalBus->Fire(OnChunjieEventStateChangedSignal());
}

void ChunjieEvent::SetDebugMode(bool value) {
    debugMode = value;
    // Switching debug mode off does not reset, so ids fired meanwhile are then closed in CanFire.
    if (value) Reset();
}

std::int32_t ChunjieEvent::SecondsToAutoClaimRedPack() const {
    return settings->SecondsToAutoClaimRedPack;
}

bool ChunjieEvent::CanFire(FireId id) const {
    if (debugMode) {
        TK::TKLog::LogWarning("ChunjieEvent|新年鞭炮调试模式开启，始终允许燃放");
        return true;
    }
    return std::find(fireIds.begin(), fireIds.end(), id) == fireIds.end();
}

void ChunjieEvent::OnFired(FireId id) {
    fireDate = TodayText();
    // In debug mode an id can fire again: two firings of Normal leave one entry here but raise
    // count by 2.
    if (std::find(fireIds.begin(), fireIds.end(), id) == fireIds.end()) fireIds.push_back(id);
    ++count;
    signalBus->Fire(OnChunjieFireTriggeredSignal());
}

const std::string& ChunjieEvent::GetFireEffect(FireId id) const {
    // Each id other than Normal gets the VIP effect. The reference points into the settings, so it
    // is valid only as long as they are.
    return id == FireId::Normal ? settings->FireNormal : settings->FireVip;
}

bool ChunjieEvent::CanProvide(const BaseConfig* record) const {
    // Null counts as providable, so Pick keeps an entry for which GetBaseConfig returns null.
    if (!record) return true;
    if (const auto* commodity = dynamic_cast<const Config::CommodityConfig*>(record)) {
        if (const auto* bound = dynamic_cast<const Config::CommandBoundCommodityConfig*>(commodity)) {
            // One dress-up item already owned is enough to refuse the whole commodity, even if its
            // other commands would bring something new.
            for (const auto& command : bound->CommandPack.Commands) {
                const BaseConfig* target = nullptr;
                if (const auto* acquire = dynamic_cast<const Defined::Condition::TkCommandAcquireItem*>(command.get())) {
                    target = acquire->Target.Get();
                } else if (const auto* unlock = dynamic_cast<const Defined::Condition::TkCommandUnlockItem*>(command.get())) {
                    target = unlock->Target.Get();
                }
                // Commands of other kinds leave target null, and dynamic_cast of null gives null,
                // so they pass.
                if (dynamic_cast<const Config::DressUpItemConfig*>(target) && itemGetter->HasItem(target->Id)) return false;
            }
        }
        if (!Defined::Condition::TkConditionPackExtensions::IsNullOrEmpty(&commodity->PurchaseConditions)) {
            auto checker = checkerFactory->Create(&commodity->PurchaseConditions, {});
            checker->Run();
            // The result is copied out so that the checker is disposed of on both outcomes.
            const bool met = checker->IsMet();
            checker->Dispose();
            if (!met) return false;
        }
        const auto* item = itemGetter->GetItem<Commodity::ItemCommodity>(commodity->Id);
        // A commodity without an item passes; otherwise one more unit must still be purchasable.
        return !item || item->Purchasable(1);
    }
    if (dynamic_cast<const Config::DressUpItemConfig*>(record)) return !itemGetter->HasItem(record->Id);
    return true;
}

const Config::ItemDataV2* ChunjieEvent::Pick() {
    for (const Config::ChunjieFireSettings::GuaranteedRewardConfig& guaranteed : settings->GuaranteedRewards) {
        // The match is exact: an entry with Count 10 is considered only while count is 10.
        if (guaranteed.Count != count) continue;
        if (CanProvide(configGetter->GetBaseConfig(guaranteed.Data.Config.ItemId))) return &guaranteed.Data;
        // Only the first entry with this count is tried; if it cannot be provided, the pool below
        // decides.
        break;
    }
    TK::GameBase::PooledList<const Config::ItemDataWeightV2*> candidates =
        TK::GameBase::ListPool<const Config::ItemDataWeightV2*>::Claim();
    std::int32_t total = 0;
    for (const Config::ItemDataWeightV2& entry : settings->RewardPool) {
        if (!CanProvide(configGetter->GetBaseConfig(entry.Config.ItemId))) continue;
        candidates->push_back(&entry);
        // Only providable entries add to the total, so the chance of refused ones is spread over
        // the rest by weight.
        total += entry.Weight;
    }
    // The order does not change the odds, since each entry still covers as many values of r as its
    // weight.
    TK::Extensions::ListExtensions::Shuffle(*candidates);
    const std::int32_t r = diceRoller->RollFromRange(0, total);
    std::int32_t sum = 0;
    for (const Config::ItemDataWeightV2* entry : *candidates) {
        sum += entry->Weight;
        // With weights 5, 3 and 2 in this order, r from 0 to 4 takes the first, 5 to 7 the second,
        // and 8 or 9 the third.
        if (sum > r) return entry;
    }
    // Reached when the pool is empty or each entry was refused, so callers must handle null.
    return nullptr;
}

}  // namespace Brevant::BusinessLogic::Chunjie
