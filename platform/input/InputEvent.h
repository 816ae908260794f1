#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace Engine {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp, Text };

// One input event as the window (or a test) reports it. Positions are screen pixels with
// the origin at the bottom-left. The mouse is pointer -1 (buttons 0 left, 1 right, 2
// middle); touches are pointers 0, 1, ... in the order the fingers went down.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = -1;
    int button = 0;
    Vector2 position;
    Vector2 scroll;
    KeyCode key = KeyCode::None;  // None for keys the game does not read (rawKey has the code)
    int rawKey = 0;
    bool repeat = false;
    std::string text;  // UTF-8, Text events
};

// Where window events wait for the input module (the seam between the window and the event
// system): the window pushes in the Input phase, the input module drains with Take. Bounded:
// when nobody drains, the oldest events are dropped.
class InputEventQueue {
public:
    static constexpr std::size_t kCapacity = 1024;

    void Push(InputEvent e) {
        if (events_.size() >= kCapacity) events_.pop_front();
        events_.push_back(std::move(e));
    }
    // Everything queued, oldest first; the queue is empty afterwards.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> out(std::make_move_iterator(events_.begin()),
                                    std::make_move_iterator(events_.end()));
        events_.clear();
        return out;
    }
    std::size_t Size() const { return events_.size(); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace Engine
