#pragma once

namespace Engine {
class Container;
}
namespace Brevant::Config::Season {
class SeasonHpPackConfig;
}

namespace Brevant::BusinessLogic {

// The settings asset (may be none) and SeasonHpPack (interfaces and self, cached).
void InstallSeasonHpPackBindings(Engine::Container& container, const Config::Season::SeasonHpPackConfig* settings);
// SeasonUnlocker (interfaces, single).
void InstallSeasonUnlockerBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
