#pragma once

#include "platform/scene/Component.h"

namespace UGUIExtend {

// Whether a component is part of the running game: an application runs and the object is
// not a sleeping template prototype (the authored form, as an editor would show it).
bool IsGameRunning(const Engine::Component& component);

}  // namespace UGUIExtend
