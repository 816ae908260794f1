/*
 * Decides at each call whether a rewarded ad may work, from the remote settings, the current
 * weekday and a dice roll.
 */
#include "logic/ads/CrazyAds.h"

#include <algorithm>

#include "config/RemoteConfig.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/helpers/IDateTime.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Ads {

ENGINE_INJECTABLE(CrazyAds);

// Only addresses are kept, so the settings and the clock must outlive this object.
void CrazyAds::Construct(Config::RemoteConfig& remoteConfig_, TK::Date::IDateTime& dateTime_,
                         TK::GameBase::DiceRoller* dice_) {
    remoteConfig = &remoteConfig_;
    dateTime = &dateTime_;
    dice = dice_;
}

bool CrazyAds::CanAdsWorkProperly() {
    const Defined::Ads::CrazyAdsConfig* config = remoteConfig->GetCrazyAdsConfig();
    if (!config || !config->Enabled || config->CrazyDays.empty()) return true;
    const auto today = static_cast<std::int32_t>(dateTime->Today().DayOfWeek());
    if (std::find(config->CrazyDays.begin(), config->CrazyDays.end(), today) == config->CrazyDays.end()) return true;
    TK::GameBase::DiceRoller shared;
    const int roll = (dice ? *dice : shared).RollFromRange(0, 100);
    // With a probability of 30, a roll of 29 lets the ad work and a roll of 30 does not.
    return roll < config->GetProb();
}

}  // namespace Brevant::BusinessLogic::Ads
