#include "logic/customreward/CustomRewardBindings.h"

#include <cstdint>

#include "definitions/defined/Constants.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallCustomRewardBindings(Engine::Container& container) {
    if (!container.HasBinding<std::int32_t>("DebugConsoleId"))
        container.BindValue(Constants::DebugConsoleId).WithId("DebugConsoleId");
    container.Bind<CustomReward::CustomRewardExchanger>().AsCached();
}

}  // namespace Brevant::BusinessLogic
