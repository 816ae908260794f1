#pragma once

namespace Engine {
class Container;
}
namespace Brevant::Config {
class HideAndSeekSettings;
}

namespace Brevant::BusinessLogic {

// The hide-and-seek services under their interfaces and themselves, cached, in this order (their
// initialise order): the event state, the daily controller and the statistics (both saved; the
// archive's persist list takes them from here); and the settings (null binds an empty one, owned
// by the container).
void InstallHideAndSeekBindings(Engine::Container& container, const Config::HideAndSeekSettings* settings = nullptr);

}  // namespace Brevant::BusinessLogic
