#pragma once

#include <algorithm>
#include <vector>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The dialog launcher of the scene that is active, for the few objects that outlive the scene
// they were made in (the error report): each scene's launcher is listed while it lives, and the
// one listed last answers. Nothing keeps a launcher of a scene that is gone.
class ActiveDialogLauncher {
    ENGINE_TYPE(ActiveDialogLauncher)
public:
    ActiveDialogLauncher() = default;
    virtual ~ActiveDialogLauncher() = default;
    void Add(IUIDialogLauncher& launcher) { launchers_.push_back(&launcher); }
    void Remove(IUIDialogLauncher& launcher) {
        launchers_.erase(std::remove(launchers_.begin(), launchers_.end(), &launcher), launchers_.end());
    }
    // Null while no scene has a launcher.
    IUIDialogLauncher* Current() const { return launchers_.empty() ? nullptr : launchers_.back(); }

private:
    std::vector<IUIDialogLauncher*> launchers_;
};

}  // namespace Brevant::Defined::Interfaces
