/*
 * Settles how the game runs: command-line flags come first, the display variables after them.
 */
#include "platform/window/DisplayMode.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

DisplayMode ChooseDisplayMode(std::vector<std::string>& args) {
    bool headless = false, window = false;
    // Each flag's assignment doubles as the predicate's true result, so both are erased even when
    // given together; headless is tested first and wins.
    std::erase_if(args, [&](const std::string& a) {
        if (a == "--headless") return headless = true;
        if (a == "--window") return window = true;
        return false;
    });
    if (headless) return DisplayMode::Headless;
    if (window) return DisplayMode::Window;
    return DisplayAvailable() ? DisplayMode::Window : DisplayMode::Headless;
}

}  // namespace Engine
