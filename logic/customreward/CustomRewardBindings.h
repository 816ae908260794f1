#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 14, after the time installer: CustomRewardExchanger (cached),
// and the setting "DebugConsoleId" (0, nothing reserved) unless the settings bound it.
void InstallCustomRewardBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
