/*
 * Turns queued raw input into the state the getters read for a frame. The Inject calls append to a
 * queue in the runtime tied to the current Application. ProcessFrame, run by a frame hook, clears
 * the last frame's edges, applies the queue in order through the Apply functions, then rebuilds
 * the touch list and steps the key axes. Pointer events go to the EventSystem while the queue is
 * being applied, so a handler sees the state as of that event, with later ones still pending.
 */
#include "platform/ui/events/Input.h"

#include <algorithm>
#include <memory>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/ui/events/InputRuntime.h"

namespace Engine {

namespace Detail {

namespace {
std::unique_ptr<InputRuntime>& Slot() {
    static std::unique_ptr<InputRuntime> runtime;
    return runtime;
}
}  // namespace

// Builds a new runtime when there is none, when the last one saw its application quit, or when
// another application is current. The dead flag is needed besides the pointer check because a new
// Application may sit at the old one's address. Replacing the runtime destroys the former one, so
// references into it must not outlive the application.
InputRuntime& CurrentInputRuntime() {
    Application& app = Application::Current();
    auto& slot = Slot();
    if (!slot || slot->dead || slot->app != &app) {
        slot = std::make_unique<InputRuntime>();
        InputRuntime* rt = slot.get();
        rt->app = &app;
        rt->frameHook = app.Loop().AddHook(
            FramePhase::Input, [&app] { Input::ProcessFrame(app.GetTime().UnscaledDeltaTime()); },
            Input::kFrameHookOrder);
        // Marks the runtime instead of freeing it, because freeing it here would destroy quitHook
        // while its own callback is running. The next lookup does the replacement.
        rt->quitHook = app.AddQuitListener([rt] { rt->dead = true; });
    }
    return *slot;
}

}  // namespace Detail

namespace {

using Detail::CurrentInputRuntime;
using Detail::HeldTouch;
using Detail::InputRuntime;
using Detail::RawInputEvent;

// Maps the ids -1, -2 and -3 to 0, 1 and 2. That index also serves as the PointerButton value and
// as the offset from KeyCode::Mouse0, so the three orders must stay the same. Callers drop an
// event that gives -1.
int MouseIndex(int pointerId) {
    return pointerId == Input::kMouseLeftId     ? 0
           : pointerId == Input::kMouseRightId  ? 1
           : pointerId == Input::kMouseMiddleId ? 2
                                                : -1;
}

// The key codes index bitsets of kKeyCodeLimit bits, whose test and set throw when the position is
// out of range.
bool ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeLimit;
}

void Queue(RawInputEvent e) {
    CurrentInputRuntime().queue.push_back(std::move(e));
}

// Skips ended touches, so a finger that lifts and lands again within one frame gets a second
// entry. The pointer goes stale once the touches vector grows or is cleared.
HeldTouch* FindTouch(InputRuntime& rt, int fingerId) {
    for (HeldTouch& t : rt.touches) {
        if (t.fingerId == fingerId && !t.ended) return &t;
    }
    return nullptr;
}

// Ended touches stay in the list until the next frame, so its size would count too many.
int HeldTouchCount(const InputRuntime& rt) {
    return static_cast<int>(
        std::count_if(rt.touches.begin(), rt.touches.end(), [](const HeldTouch& t) { return !t.ended; }));
}

// Moves a smoothed axis one step. With dt 0.1, an axis at 0 with target 1 goes to 0.3, and an axis
// at 1 with target -1 drops to 0 and ends at -0.3.
float StepKeyAxis(float current, float target, float dt) {
    if (target != 0) {
        if (current != 0 && (current > 0) != (target > 0)) current = 0;  // a reversal starts from rest
        return Mathf::MoveTowards(current, target, Input::kKeyAxisSensitivity * dt);
    }
    return Mathf::MoveTowards(current, 0, Input::kKeyAxisGravity * dt);
}

// Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
float KeyAxisRaw(const InputRuntime& rt, KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    auto held = [&rt](KeyCode k) { return rt.held.test(static_cast<std::size_t>(k)); };
    const float neg = (held(negA) || held(negB)) ? 1.0f : 0.0f;
    const float pos = (held(posA) || held(posB)) ? 1.0f : 0.0f;
    return pos - neg;
}

void ApplyPointerDown(InputRuntime& rt, const RawInputEvent& e) {
    if (e.pointerId >= 0) {
        if (FindTouch(rt, e.pointerId)) return;  // already down: a repeated down means nothing
        // Taken before the push, or the new touch would count itself. A finger becomes primary
        // only when no other is held: if 3 and 4 are down and 3 lifts, neither 4 nor a later 5
        // takes over while 4 stays down.
        const bool first = HeldTouchCount(rt) == 0;
        rt.touches.push_back({e.pointerId, e.position, e.position, true, false, false, false});
        if (first && rt.primaryFinger < 0) {
            rt.primaryFinger = e.pointerId;
            // The button state is set but not the Mouse0 key bit, so GetMouseButton(0) reports
            // this finger while GetKey and AnyKey do not.
            rt.mouseHeld[0] = true;
            rt.mouseDown[0] = true;
            rt.mousePosition = e.position;
            rt.frameStartMouse = e.position;  // a touch appearing is not pointer movement
            rt.primaryDown = true;
            rt.primaryDownPosition = e.position;
        }
        rt.events.SetHeldTouchCount(HeldTouchCount(rt));
        rt.events.PointerDown(e.pointerId, PointerButton::Left, e.position);
        return;
    }
    const int b = MouseIndex(e.pointerId);
    if (b < 0 || rt.mouseHeld[b]) return;
    // A press may arrive at a place no move event announced, so the pointer is moved there before
    // the press is sent.
    if (rt.mousePosition != e.position) {
        rt.mousePosition = e.position;
        rt.events.PointerMove(Input::kMouseLeftId, e.position);
    }
    rt.mouseHeld[b] = true;
    rt.mouseDown[b] = true;
    // Mouse buttons are keys too, which is how GetKey, AnyKey and AnyKeyDown see them.
    rt.held.set(static_cast<std::size_t>(KeyCode::Mouse0) + b);
    rt.down.set(static_cast<std::size_t>(KeyCode::Mouse0) + b);
    if (b == 0) {
        rt.primaryDown = true;
        rt.primaryDownPosition = e.position;
    }
    rt.events.PointerDown(e.pointerId, static_cast<PointerButton>(b), e.position);
}

// Moves to the same position send nothing, and neither do moves of a finger that is not down.
// State is stored before the event goes out, so a handler reading MousePosition gets the new
// value.
void ApplyPointerMove(InputRuntime& rt, const RawInputEvent& e) {
    if (e.pointerId >= 0) {
        HeldTouch* t = FindTouch(rt, e.pointerId);
        if (!t) return;
        if (t->position == e.position) return;
        t->position = e.position;
        t->moved = true;
        if (rt.primaryFinger == e.pointerId) rt.mousePosition = e.position;
        rt.events.PointerMove(e.pointerId, e.position);
        return;
    }
    if (MouseIndex(e.pointerId) < 0 || rt.mousePosition == e.position) return;
    rt.mousePosition = e.position;
    // The left id carries hover, so it moves whether or not its button is held. The right and
    // middle pointers follow only while pressed.
    rt.events.PointerMove(Input::kMouseLeftId, e.position);
    if (rt.mouseHeld[1]) rt.events.PointerMove(Input::kMouseRightId, e.position);
    if (rt.mouseHeld[2]) rt.events.PointerMove(Input::kMouseMiddleId, e.position);
}

void ApplyPointerUp(InputRuntime& rt, const RawInputEvent& e, bool cancelled) {
    if (e.pointerId >= 0) {
        HeldTouch* t = FindTouch(rt, e.pointerId);
        if (!t) return;
        // A cancel event carries no position, so the touch ends where it was last seen rather than
        // at the origin.
        const Vector2 position = cancelled ? t->position : e.position;
        if (t->position != position) {
            t->position = position;
            t->moved = true;
            rt.events.PointerMove(e.pointerId, position);
        }
        // The entry is flagged, not erased, so that this frame's touch list can still show it as
        // ended or cancelled.
        t->ended = true;
        t->cancelled = cancelled;
        if (rt.primaryFinger == e.pointerId) {
            rt.primaryFinger = -1;
            rt.mouseHeld[0] = false;
            rt.mouseUp[0] = true;
            rt.mousePosition = position;
        }
        rt.events.PointerUp(e.pointerId, position, cancelled);
        // Updated after the up event, so while that event is delivered the EventSystem still holds
        // the count that includes this finger.
        rt.events.SetHeldTouchCount(HeldTouchCount(rt));
        return;
    }
    const int b = MouseIndex(e.pointerId);
    if (b < 0 || !rt.mouseHeld[b]) return;
    // Runs before mouseHeld is cleared, so a right or middle pointer being released still receives
    // this last move.
    if (!cancelled && rt.mousePosition != e.position) {
        RawInputEvent move = e;
        ApplyPointerMove(rt, move);
    }
    rt.mouseHeld[b] = false;
    rt.mouseUp[b] = true;
    rt.held.reset(static_cast<std::size_t>(KeyCode::Mouse0) + b);
    rt.up.set(static_cast<std::size_t>(KeyCode::Mouse0) + b);
    rt.events.PointerUp(e.pointerId, rt.mousePosition, cancelled);
}

}  // namespace

void Input::InjectPointerDown(int pointerId, Vector2 screenPosition) {
    Queue({RawInputEvent::Kind::Down, pointerId, screenPosition, KeyCode::None, {}});
}
void Input::InjectPointerMove(int pointerId, Vector2 screenPosition) {
    Queue({RawInputEvent::Kind::Move, pointerId, screenPosition, KeyCode::None, {}});
}
void Input::InjectPointerUp(int pointerId, Vector2 screenPosition) {
    Queue({RawInputEvent::Kind::Up, pointerId, screenPosition, KeyCode::None, {}});
}
void Input::InjectPointerCancel(int pointerId) {
    Queue({RawInputEvent::Kind::Cancel, pointerId, {}, KeyCode::None, {}});
}
// The delta travels in the event's position field, and ProcessFrame reads it back from there.
void Input::InjectScroll(Vector2 delta) {
    Queue({RawInputEvent::Kind::Scroll, kMouseLeftId, delta, KeyCode::None, {}});
}
// Invalid keys are dropped here because ProcessFrame indexes the bitsets without checking again.
void Input::InjectKeyDown(KeyCode key) {
    if (ValidKey(key)) Queue({RawInputEvent::Kind::KeyDown, 0, {}, key, {}});
}
void Input::InjectKeyUp(KeyCode key) {
    if (ValidKey(key)) Queue({RawInputEvent::Kind::KeyUp, 0, {}, key, {}});
}
void Input::InjectText(std::string utf8) {
    if (!utf8.empty()) Queue({RawInputEvent::Kind::Text, 0, {}, KeyCode::None, std::move(utf8)});
}

// Held keys and buttons are dropped without raising up edges or sending PointerUp. The mouse
// position and the set of reported axis names are kept.
void Input::Reset() {
    InputRuntime& rt = CurrentInputRuntime();
    rt.queue.clear();
    rt.held.reset();
    rt.down.reset();
    rt.up.reset();
    for (int b = 0; b < 3; ++b) rt.mouseHeld[b] = rt.mouseDown[b] = rt.mouseUp[b] = false;
    rt.touches.clear();
    rt.touchView.clear();
    rt.primaryFinger = -1;
    rt.primaryDown = false;
    rt.scroll = {};
    rt.text.clear();
    rt.horizontal = rt.vertical = 0;
    rt.events.SetHeldTouchCount(0);
}

void Input::ProcessFrame(double unscaledDeltaTime) {
    InputRuntime& rt = CurrentInputRuntime();
    rt.down.reset();
    rt.up.reset();
    for (int b = 0; b < 3; ++b) rt.mouseDown[b] = rt.mouseUp[b] = false;
    rt.scroll = {};
    rt.text.clear();
    rt.primaryDown = false;
    // Touches that ended last frame have now been readable for one frame and can go.
    std::erase_if(rt.touches, [](const HeldTouch& t) { return t.ended; });
    for (HeldTouch& t : rt.touches) {
        t.began = t.moved = false;
        t.frameStart = t.position;
    }
    rt.frameStartMouse = rt.mousePosition;

    // Events injected while these are delivered (by a handler) wait for the next frame.
    std::deque<RawInputEvent> events;
    // Without the swap, a handler that injects would push into the deque being iterated and
    // invalidate its iterators.
    events.swap(rt.queue);
    for (const RawInputEvent& e : events) {
        switch (e.kind) {
            case RawInputEvent::Kind::Down:
                ApplyPointerDown(rt, e);
                break;
            case RawInputEvent::Kind::Move:
                ApplyPointerMove(rt, e);
                break;
            case RawInputEvent::Kind::Up:
                ApplyPointerUp(rt, e, false);
                break;
            case RawInputEvent::Kind::Cancel:
                ApplyPointerUp(rt, e, true);
                break;
            case RawInputEvent::Kind::Scroll:
                // Steps add up for MouseScrollDelta, while the EventSystem gets each one
                // separately.
                rt.scroll += e.position;
                rt.events.Scroll(rt.mousePosition, e.position);
                break;
            case RawInputEvent::Kind::KeyDown: {
                const auto k = static_cast<std::size_t>(e.key);
                // A repeated down for a held key gives no new edge. A down and up in one frame
                // leave both edges set and the key not held.
                if (!rt.held.test(k)) {
                    rt.held.set(k);
                    rt.down.set(k);
                }
                break;
            }
            case RawInputEvent::Kind::KeyUp: {
                const auto k = static_cast<std::size_t>(e.key);
                if (rt.held.test(k)) {
                    rt.held.reset(k);
                    rt.up.set(k);
                }
                break;
            }
            case RawInputEvent::Kind::Text:
                rt.text += e.text;
                break;
        }
    }

    // Rebuilt after delivery, so a handler that reads Touches during the loop above still gets the
    // previous frame's list.
    rt.touchView.clear();
    for (const HeldTouch& t : rt.touches) {
        Touch v;
        v.fingerId = t.fingerId;
        v.position = t.position;
        // Several moves in one frame merge into one delta, and a touch that began this frame
        // reports zero even if it also moved.
        v.deltaPosition = t.began ? Vector2{} : t.position - t.frameStart;
        // The end wins over the beginning: a tap that starts and lifts within one frame is
        // reported as Ended, without a Began.
        v.phase = t.ended   ? (t.cancelled ? TouchPhase::Canceled : TouchPhase::Ended)
                  : t.began ? TouchPhase::Began
                  : t.moved ? TouchPhase::Moved
                            : TouchPhase::Stationary;
        rt.touchView.push_back(v);
    }

    const auto dt = static_cast<float>(unscaledDeltaTime);
    // Uses the held keys after the whole queue was applied, so a key tapped within one frame does
    // not push the axis.
    rt.horizontal = StepKeyAxis(rt.horizontal, GetAxisRaw("Horizontal"), dt);
    rt.vertical = StepKeyAxis(rt.vertical, GetAxisRaw("Vertical"), dt);

    // Passes press edges, not held state, so holding a key gives true for a single frame.
    rt.events.EndFrame(GetKeyDown(KeyCode::Return) || GetKeyDown(KeyCode::KeypadEnter),
                       GetKeyDown(KeyCode::Escape));
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && CurrentInputRuntime().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && CurrentInputRuntime().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && CurrentInputRuntime().mouseUp[button];
}
Vector2 Input::MousePosition() {
    return CurrentInputRuntime().mousePosition;
}
Vector2 Input::MouseScrollDelta() {
    return CurrentInputRuntime().scroll;
}
bool Input::PrimaryPointerDownThisFrame() {
    return CurrentInputRuntime().primaryDown;
}
// Keeps the last press position until the next press, so pair it with PrimaryPointerDownThisFrame.
Vector2 Input::PrimaryPointerDownPosition() {
    return CurrentInputRuntime().primaryDownPosition;
}

int Input::TouchCount() {
    return static_cast<int>(CurrentInputRuntime().touchView.size());
}
// A bad index yields a default Touch, with finger 0 and phase Began, which looks like a real one.
Touch Input::GetTouch(int index) {
    const auto& touches = CurrentInputRuntime().touchView;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log(LogLevel::Error,
            "[Input]GetTouch(" + std::to_string(index) + ") is out of range; check TouchCount() first.");
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}
// The list is refilled by every ProcessFrame, so copy what must outlast the frame.
const std::vector<Touch>& Input::Touches() {
    return CurrentInputRuntime().touchView;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && CurrentInputRuntime().held.test(static_cast<std::size_t>(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && CurrentInputRuntime().down.test(static_cast<std::size_t>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && CurrentInputRuntime().up.test(static_cast<std::size_t>(key));
}
bool Input::AnyKey() {
    return CurrentInputRuntime().held.any();
}
bool Input::AnyKeyDown() {
    return CurrentInputRuntime().down.any();
}
const std::string& Input::InputString() {
    return CurrentInputRuntime().text;
}

// Pointer axes measure from the start of the frame: a move from x 100 to 130 reads 30 * 0.1 = 3.
float Input::GetAxisRaw(std::string_view name) {
    InputRuntime& rt = CurrentInputRuntime();
    if (name == "Horizontal")
        return KeyAxisRaw(rt, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical")
        return KeyAxisRaw(rt, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (name == "Mouse X") return (rt.mousePosition.x - rt.frameStartMouse.x) * kMouseAxisSensitivity;
    if (name == "Mouse Y") return (rt.mousePosition.y - rt.frameStartMouse.y) * kMouseAxisSensitivity;
    if (name == "Mouse ScrollWheel") return rt.scroll.y * kMouseAxisSensitivity;
    // The insert succeeds only for a name not seen before, which limits the log to one line per
    // name and runtime.
    if (rt.unknownAxes.insert(std::string(name)).second) {
        Log(LogLevel::Error, "[Input]Unknown axis \"" + std::string(name) +
                                 "\"; known: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel.");
    }
    return 0;
}

// Only the two key axes are smoothed; other names, unknown ones included, fall through to the raw
// reading.
float Input::GetAxis(std::string_view name) {
    InputRuntime& rt = CurrentInputRuntime();
    if (name == "Horizontal") return rt.horizontal;
    if (name == "Vertical") return rt.vertical;
    return GetAxisRaw(name);
}

}  // namespace Engine
