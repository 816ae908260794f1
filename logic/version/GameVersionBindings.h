#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 14, after the time installer, beside the schedule avatars:
// GameVersion under its interfaces (IGameVersion), cached.
void InstallGameVersionBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
