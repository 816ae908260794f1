#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace Engine {

// The touch phases of one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch, key and axis state, read by the game and fed by the window (or tests).
//
// Feeding: the Inject* calls queue raw events at any time. Once per frame, in the frame
// loop's Input phase (hook order kFrameHookOrder, after the window's own pump), the queue
// is applied in order: last frame's edges are cleared, the held state and this frame's
// edges ("went down this frame") are updated, and each pointer event is handed to the
// EventSystem, which raycasts and sends the UI events. Everything read during a frame is
// therefore stable for that frame.
//
// Pointer ids: touches use their finger id (0 and up); the mouse buttons are
// kMouseLeftId, kMouseRightId and kMouseMiddleId and share one mouse position.
// The primary pointer is the left mouse button or the first finger down: it drives
// MousePosition and GetMouseButton(0) for touch screens as well.
//
// State lives with the running Application (made on first use, gone with it).
class Input {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;
    static constexpr int kFrameHookOrder = 1000;
    // "Mouse X" / "Mouse Y": pointer movement in pixels times this.
    static constexpr float kMouseAxisSensitivity = 0.1f;
    // "Horizontal" (left/A, right/D) / "Vertical" (down/S, up/W) from keys move towards the
    // pressed direction at this many units per second and back to 0 at the same rate (a
    // reversal snaps to 0 first). "Mouse ScrollWheel" is the wheel times kMouseAxisSensitivity.
    static constexpr float kKeyAxisSensitivity = 3.0f;
    static constexpr float kKeyAxisGravity = 3.0f;

    // ---- feeding (window, tests) ----
    static void InjectPointerDown(int pointerId, Vector2 screenPosition);
    static void InjectPointerMove(int pointerId, Vector2 screenPosition);
    static void InjectPointerUp(int pointerId, Vector2 screenPosition);
    // A touch the system took away: it ends without click or drop.
    static void InjectPointerCancel(int pointerId);
    static void InjectMouseMove(Vector2 screenPosition) { InjectPointerMove(kMouseLeftId, screenPosition); }
    // Wheel steps: y positive is away from the user (scroll up).
    static void InjectScroll(Vector2 delta);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Typed text (UTF-8), for the selected text field.
    static void InjectText(std::string utf8);
    // Drops queued events and held state (a test's fresh start, focus loss).
    static void Reset();

    // ---- reading ----
    // Mouse buttons 0 (left / primary touch), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    // The primary pointer went down this frame (a first touch began or the left button
    // was pressed), and where.
    static bool PrimaryPointerDownThisFrame();
    static Vector2 PrimaryPointerDownPosition();

    // Touches present this frame, including those that ended in it.
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or mouse button held / pressed this frame.
    static bool AnyKey();
    static bool AnyKeyDown();
    // Text typed this frame.
    static const std::string& InputString();

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical". An unknown name
    // reads 0 and is logged once.
    static float GetAxis(std::string_view name);
    // Without smoothing: -1, 0 or 1 for the key axes.
    static float GetAxisRaw(std::string_view name);

    // Steps the input now (the frame hook does this; exposed for tools).
    static void ProcessFrame(double unscaledDeltaTime);
};

}  // namespace Engine
