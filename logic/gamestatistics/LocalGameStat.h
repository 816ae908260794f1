#pragma once

// The player's own statistics, saved in the archive under "LocalGameStat": counters, the
// first purchase time, the highest coin and battery counts seen, and one log line per coin
// or battery gained or spent ("yyMMddHHmm|amount|reason" by the game clock). The log lists
// grow without limit. Is811FirstTestPlayer is never set here: it keeps what was loaded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/persistence/PersistableObject.h"

namespace Brevant::BusinessLogic::GameStatistics {

class LocalGameStat : public TK::Interface::PersistableObject {
    ENGINE_TYPE(LocalGameStat, TK::Interface::PersistableObject)
public:
    void Construct(TK::Date::IDateTime& clock, TK::GameBase::IItemGetter& items) {
        dateTime = &clock;
        itemGetter = &items;
    }

    std::int32_t ScheduleFinishedCount = 0;
    std::int32_t MemoryFinishCount = 0;
    std::int32_t TimeLineFinishCount = 0;
    std::int32_t InvestigationFinishCount = 0;
    std::int64_t FirstPurchasedCommodityTimeStamp = -1;  // game-clock ticks; -1: none yet
    double TotalRecharge = 0;
    std::int32_t MaxCoinCountHasEverOwned = 0;
    std::int32_t MaxHpCountHasEverOwned = 0;
    std::int32_t ConsumeCoinCount = 0;
    std::int32_t ConsumeHpCount = 0;
    std::int32_t ClickDesktopCatCount = 0;
    std::int32_t ShareIllustrationCount = 0;
    bool Is811FirstTestPlayer = false;
    std::vector<std::string> hpAdd;
    std::vector<std::string> hpSub;
    std::vector<std::string> coinSub;
    std::vector<std::string> coinAdd;

    // The line for `amount` and `reason` now.
    std::string LogLine(std::int32_t amount, std::string_view reason) const;
    // Sets the first purchase time when there is none yet, then adds the money price.
    void OnCommodityPurchased(double moneyPrice);
    // The owned coin and battery counts raise their maxima.
    void UpdateMaxima();

    static void DescribeType(Engine::TypeBuilder<LocalGameStat>& t) {
        t.Field("ScheduleFinishedCount", &LocalGameStat::ScheduleFinishedCount)
            .Field("MemoryFinishCount", &LocalGameStat::MemoryFinishCount)
            .Field("TimeLineFinishCount", &LocalGameStat::TimeLineFinishCount)
            .Field("InvestigationFinishCount", &LocalGameStat::InvestigationFinishCount)
            .Field("FirstPurchasedCommodityTimeStamp", &LocalGameStat::FirstPurchasedCommodityTimeStamp)
            .Field("TotalRecharge", &LocalGameStat::TotalRecharge)
            .Field("MaxCoinCountHasEverOwned", &LocalGameStat::MaxCoinCountHasEverOwned)
            .Field("MaxHpCountHasEverOwned", &LocalGameStat::MaxHpCountHasEverOwned)
            .Field("ConsumeCoinCount", &LocalGameStat::ConsumeCoinCount)
            .Field("ConsumeHpCount", &LocalGameStat::ConsumeHpCount)
            .Field("ClickDesktopCatCount", &LocalGameStat::ClickDesktopCatCount)
            .Field("ShareIllustrationCount", &LocalGameStat::ShareIllustrationCount)
            .Field("Is811FirstTestPlayer", &LocalGameStat::Is811FirstTestPlayer)
            .Field("hpAdd", &LocalGameStat::hpAdd)
            .Field("hpSub", &LocalGameStat::hpSub)
            .Field("coinSub", &LocalGameStat::coinSub)
            .Field("coinAdd", &LocalGameStat::coinAdd);
    }

private:
    TK::Date::IDateTime* dateTime = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
};

}  // namespace Brevant::BusinessLogic::GameStatistics
