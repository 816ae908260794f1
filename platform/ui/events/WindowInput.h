#pragma once

#include "platform/input/InputEvent.h"

namespace Engine {

// Hands one window event to Input (the GameView's input sink): the mouse (pointer -1 with
// button 0, 1, 2) becomes Input's kMouseLeftId, kMouseRightId, kMouseMiddleId; touches keep
// their finger ids; key repeats are dropped (edges come from the first press); keys the game
// does not read (KeyCode::None) are ignored.
void FeedWindowInput(const InputEvent& e);

}  // namespace Engine
