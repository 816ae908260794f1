/*
 * Packs a launch's argument list into the single value a dialog receives, as a copy.
 */
#include "definitions/dialogs/IUIDialogLauncher.h"

namespace Brevant::Defined::Interfaces {

std::any LaunchArgument(const std::vector<std::any>& arguments) {
    if (arguments.empty()) return {};
    if (arguments.size() == 1) return arguments.front();
    return arguments;
}

}  // namespace Brevant::Defined::Interfaces
