#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Camera;
class Canvas;
class Graphic;

// Which mouse button a pointer stands for; touches are Left.
enum class PointerButton { Left, Right, Middle };

// One graphic under a screen point. Results come top-most first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the sorting layer the graphic was drawn in
    Ref<Camera> camera;  // the event camera of that canvas (empty for overlay canvases)
    int sortingOrder = 0;
    int drawIndex = 0;  // position in the draw order (higher is drawn later, on top)
    Vector2 screenPosition{};

    bool IsValid() const { return gameObject.Get() != nullptr; }
    GameObject* GetGameObject() const { return gameObject.Get(); }
};

// What every event carries. `used` lets a handler tell the others it took the event.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

// The state of one pointer (a touch, or one mouse button), handed to pointer handlers.
// Objects are weak handles: any of them may be destroyed by a handler.
class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{};       // screen pixels, origin bottom-left
    Vector2 delta{};          // movement since the previous event of this pointer
    Vector2 pressPosition{};  // where it went down
    Vector2 scrollDelta{};    // wheel movement (scroll events)
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler of InitializePotentialDrag may turn it off
    int clickCount = 0;
    double clickTime = 0;

    Ref<GameObject> pointerEnter;     // the object the pointer is over (hover)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;   // the object that takes drags
    Ref<GameObject> pointerClick;  // the click handler found at press time
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got enter

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
    // The camera to convert this pointer's position through for the pressed / entered object.
    Camera* PressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    Camera* EnterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
};

}  // namespace Engine
