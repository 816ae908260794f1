/*
 * Registers the reward exchanger together with a default for the console id setting.
 */
#include "logic/customreward/CustomRewardBindings.h"

#include <cstdint>

#include "logic/customreward/CustomRewardExchanger.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallCustomRewardBindings(Engine::Container& container) {
    // Asked first so that an id bound earlier survives; the settings must therefore be installed
    // before this.
    if (!container.HasBinding<std::int32_t>("DebugConsoleId"))
        container.BindValue(std::int32_t{0}).WithId("DebugConsoleId");  // nothing reserved
    container.Bind<CustomReward::CustomRewardExchanger>().AsCached();
}

}  // namespace Brevant::BusinessLogic
