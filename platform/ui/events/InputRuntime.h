/*
 * Holds what Input keeps between and during frames: the queue of raw events, the held state and
 * edges derived from it, and the EventSystem that receives the pointer events. One runtime serves
 * one Application and is reached through CurrentInputRuntime.
 */
#pragma once

// Internal: the per-application state behind Input and EventSystem.

#include <bitset>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/core/Math.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Input.h"

namespace Engine {
class Application;
}

namespace Engine::Detail {

struct RawInputEvent {
    enum class Kind { Down, Move, Up, Cancel, Scroll, KeyDown, KeyUp, Text } kind = Kind::Move;
    int pointerId = 0;
    // Screen position for pointer events, wheel delta for Scroll.
    Vector2 position{};
    KeyCode key = KeyCode::None;
    std::string text;
};

struct HeldTouch {
    int fingerId = 0;
    Vector2 position{};
    // Position when the frame began; the touch's delta is measured from it.
    Vector2 frameStart{};
    bool began = false;
    bool moved = false;
    bool ended = false;
    bool cancelled = false;
};

struct InputRuntime {
    Application* app = nullptr;
    // Set when the application quits, so the next lookup builds a new runtime.
    bool dead = false;
    HookConnection frameHook;
    HookConnection quitHook;
    EventSystem events;

    std::deque<RawInputEvent> queue;
    // Indexed by key code, with mouse buttons included from Mouse0 on.
    std::bitset<kKeyCodeLimit> held, down, up;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition{};
    Vector2 frameStartMouse{};
    Vector2 scroll{};
    std::string text;
    std::vector<HeldTouch> touches;  // in the order they began
    int primaryFinger = -1;          // the finger standing in for the left button, -1: none
    bool primaryDown = false;
    Vector2 primaryDownPosition{};
    // The list readers see, built from touches once the queue is applied.
    std::vector<Touch> touchView;
    float horizontal = 0, vertical = 0;
    std::set<std::string, std::less<>> unknownAxes;
};

InputRuntime& CurrentInputRuntime();

}  // namespace Engine::Detail
