#pragma once

namespace Engine {
class Container;
}
namespace Brevant::Config {
class ChunjieFireSettings;
}

namespace Brevant::BusinessLogic {

// The firecracker settings (null binds an empty one, owned by the container), then the new-year
// firing record under its interfaces and itself, cached (saved; the archive's persist list
// takes it from here; initialised by the container at its place in the order).
void InstallChunjieBindings(Engine::Container& container, const Config::ChunjieFireSettings* settings = nullptr);

}  // namespace Brevant::BusinessLogic
