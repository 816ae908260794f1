#pragma once

#include <string>
#include <vector>

namespace Engine {

enum class DisplayMode { Headless, Window };

// Headless unless a display is there (DISPLAY or WAYLAND_DISPLAY set); "--headless" forces
// headless and "--window" forces a window. The flags are taken out of `args`.
DisplayMode ChooseDisplayMode(std::vector<std::string>& args);
bool DisplayAvailable();

}  // namespace Engine
