/*
 * Routes a window event to the matching Input injection call by its type, holding no state of its
 * own; mouse and touch share the down and up calls and differ only by pointer id.
 */
#include "platform/ui/events/WindowInput.h"

#include "platform/ui/events/Input.h"

namespace Engine {

namespace {
// A non-negative id passes through unchanged. A negative one means the mouse, where button 1 gives
// the right id, 2 the middle, and 0 or other values the left.
int PointerIdOf(const InputEvent& e) {
    if (e.pointerId >= 0) return e.pointerId;
    return e.button == 1 ? Input::kMouseRightId : e.button == 2 ? Input::kMouseMiddleId : Input::kMouseLeftId;
}
}  // namespace

void FeedWindowInput(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            Input::InjectPointerDown(PointerIdOf(e), e.position);
            break;
        case InputEventType::PointerUp:
            Input::InjectPointerUp(PointerIdOf(e), e.position);
            break;
        case InputEventType::PointerMove:
            // Mouse moves carry no button, so they need a separate call instead of a pointer id.
            if (e.pointerId >= 0) {
                Input::InjectPointerMove(e.pointerId, e.position);
            } else {
                Input::InjectMouseMove(e.position);
            }
            break;
        case InputEventType::Scroll:
            Input::InjectScroll(e.scroll);
            break;
        case InputEventType::KeyDown:
            if (!e.repeat && e.key != KeyCode::None) Input::InjectKeyDown(e.key);
            break;
        case InputEventType::KeyUp:
            if (e.key != KeyCode::None) Input::InjectKeyUp(e.key);
            break;
        case InputEventType::Text:
            Input::InjectText(e.text);
            break;
    }
}

}  // namespace Engine
