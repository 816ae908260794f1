#pragma once

#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/PointerEventData.h"

namespace Engine {

// Turns pointer and key input into UI events (see EventHandlers.h) and keeps the
// selected object. One per running Application; Input hands it the frame's events.
//
// Per pointer event:
//   down   raycast; enter/exit follow; PointerDown bubbles from the hit (the object that
//          took it, else the nearest click handler, becomes the pressed object); the
//          selection moves to the nearest select handler or is cleared;
//          InitializePotentialDrag to the nearest drag handler
//   move   enter/exit (mouse: always; touches: while down); once the pointer is
//          pixelDragThreshold pixels from where it went down it is no longer a click,
//          and the drag handler gets BeginDrag and then Drag per move; when that handler
//          is not the pressed object, the pressed object gets PointerUp at that moment
//   up     PointerUp to the pressed object; PointerClick when the pointer is still over
//          the pressed object's click handler and it was never dragged beyond the
//          threshold; Drop bubbles from the hit when dragging; EndDrag; touches exit
// Only taps count as clicks: while two or more touches are down, none of them clicks.
// Handlers check the button (widgets only answer the left / primary one).
class EventSystem {
public:
    static EventSystem& Current();

    // Pixels a pointer must move from where it went down to stop being a click and start a drag.
    int pixelDragThreshold = 10;

    // Every graphic under the screen point that takes pointers, top-most first: canvases
    // by sorting order (nested canvases that override sorting as their own layer), within
    // a canvas in draw order (a later sibling above an earlier one, children above their
    // parent), through canvas groups, raycast targets, masks and custom filters.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The top-most hit (invalid when none).
    RaycastResult Raycast(Vector2 screenPosition) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselect to the old, Select to the new; a nested call during that is refused.
    void SetSelectedGameObject(GameObject* go);
    bool AlreadySelecting() const { return selecting_; }

    // Whether the pointer (kMouseLeftId for the mouse; a finger id) is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The state of a pointer, or null when it is unknown.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Sends Submit / Cancel to the selected object (Return and Escape do this each frame).
    void SendSubmit();
    void SendCancel();

    // ---- driven by Input (one call per queued event, then EndFrame) ----
    void PointerDown(int pointerId, PointerButton button, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool cancelled);
    void Scroll(Vector2 position, Vector2 delta);
    // Multi-touch guard: the number of touches held right now.
    void SetHeldTouchCount(int count) { heldTouches_ = count; }
    void EndFrame(bool submit, bool cancel);

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    PointerState& State(int pointerId);
    void UpdateHover(PointerEventData& data, GameObject* newEnter);
    void Select(GameObject* go, BaseEventData& data);
    void BeginDragIfNeeded(PointerEventData& data);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    int heldTouches_ = 0;
    std::map<int, PointerState> pointers_;  // references stay valid as entries are added
};

}  // namespace Engine
