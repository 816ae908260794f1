#pragma once

// The ad-day gate: on the days of the week the remote "CrazyAds" section lists, a rewarded ad
// works only with its probability; every other day, and without an enabled section with days,
// ads always work. Read afresh at every call, so a newly downloaded setting counts at once.

#include "platform/reflection/Type.h"

namespace Brevant::Config {
class RemoteConfig;
}
namespace TK::Date {
class IDateTime;
}
namespace TK::GameBase {
class DiceRoller;
}

namespace Brevant::BusinessLogic::Ads {

class CrazyAds {
    ENGINE_TYPE(CrazyAds)
public:
    CrazyAds() = default;
    virtual ~CrazyAds() = default;
    // Without a bound dice roller the shared random source draws.
    void Construct(Config::RemoteConfig& remoteConfig, TK::Date::IDateTime& dateTime, TK::GameBase::DiceRoller* dice);

    // Asked by the ad card before it loads a rewarded ad; false counts as a failed load.
    bool CanAdsWorkProperly();

private:
    Config::RemoteConfig* remoteConfig = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    TK::GameBase::DiceRoller* dice = nullptr;
};

}  // namespace Brevant::BusinessLogic::Ads
