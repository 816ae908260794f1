#pragma once

// The firecracker screen and its red pack as the screens drive them, for tests: while the
// new-year period runs on the game clock, a firecracker that CanFire is lit (OnFired), its red
// pack opened (Pick), the reward granted unless its record is a commodity (coins and batteries
// also report OnAcquireCurrencySignal with "e_cj_" and the id), then
// OnChunjieFireRewardAcquiredSignal with the record and count.

#include <cstdint>
#include <string>

#include "config/ChunjieSettings.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/EventSignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Testing {

struct FirecrackerScreen {
    struct Result {
        bool fired = false;                           // lit (and counted)
        const Config::ItemDataV2* reward = nullptr;  // what the red pack held
        bool granted = false;                         // added to the inventory
    };

    Chunjie::ChunjieEvent& event;
    const Config::ChunjieSettings& period;
    TK::Date::IDateTime& clock;
    TK::GameBase::IItemUpdater& items;
    TK::Interface::IConfigGetter& configs;
    Engine::SignalBus& bus;

    Result Fire(Chunjie::ChunjieEvent::FireId id) {
        Result result;
        if (!period.IsRunning(clock.Now()) || !event.CanFire(id)) return result;
        event.OnFired(id);
        result.fired = true;
        result.reward = event.Pick();
        if (!result.reward) return result;
        const std::int32_t itemId = result.reward->Config.ItemId;
        const TK::GameBase::BaseConfig* record = configs.GetBaseConfig(itemId);
        if (dynamic_cast<const Config::CommodityConfig*>(record)) return result;
        items.AddItem(itemId, result.reward->Num);
        result.granted = true;
        if (itemId == ::Constants::GCoinId || itemId == ::Constants::HpId)
            bus.Fire(Signals::OnAcquireCurrencySignal(result.reward->Num, itemId, "e_cj_" + std::to_string(itemId)));
        bus.Fire(Chunjie::OnChunjieFireRewardAcquiredSignal(record, result.reward->Num));
        return result;
    }
};

}  // namespace Brevant::BusinessLogic::Testing
