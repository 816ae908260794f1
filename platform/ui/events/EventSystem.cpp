/*
 * Converts pointer, wheel and key input into handler calls on scene objects. PointerDown chooses
 * the press, click and drag targets and stores them in the pointer's state; PointerMove and
 * PointerUp act on those stored targets, so neither can drag or click without a down before it.
 * Hits come from a raycast that collects the canvases' graphics anew at each call. Handlers may
 * destroy objects while an event is being delivered, so stored targets are references looked up
 * through Get() when they are needed.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/InputRuntime.h"

namespace Engine {

namespace {

// Graphics that sort as a unit, in draw order with the bottom one first.
struct Layer {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    int sortingOrder = 0;
    std::vector<Graphic*> graphics;
};

// Pre-order over the tree: the order graphics are drawn in. A nested canvas that overrides
// sorting starts a layer of its own.
void Collect(GameObject& go, std::size_t layer, std::vector<Layer>& layers, bool layerRoot) {
    if (go.IsDestroying() || !go.ActiveInHierarchy()) return;
    // The canvas that opened this layer is not tested again; without the flag a nested override
    // canvas would open a new layer for itself without end.
    if (!layerRoot) {
        if (auto* canvas = go.GetComponent<Canvas>();
            canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting()) {
            // The nested layer keeps the camera of the layer around it. push_back may move the
            // vector's storage, which is why layers are passed on by index and not by reference.
            layers.push_back({canvas, layers[layer].camera, canvas->SortingOrder(), {}});
            Collect(go, layers.size() - 1, layers, true);
            return;
        }
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled()) layers[layer].graphics.push_back(g);
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) Collect(go.GetChild(i), layer, layers, false);
}

bool BeyondThreshold(const PointerEventData& data, int threshold) {
    // Compares squares to spare a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and already counts as beyond.
    const float t = static_cast<float>(threshold);
    return (data.position - data.pressPosition).SqrMagnitude() >= t * t;
}

double Now() {
    Time* time = Time::TryCurrent();
    return time ? time->UnscaledTime() : 0.0;
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Detail::CurrentInputRuntime().events;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<Layer> layers;
    for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
        layers.push_back({root, root->EventCamera(), root->SortingOrder(), {}});
        Collect(root->GetGameObject(), layers.size() - 1, layers, true);
    }
    // Stable, so layers of equal order keep the order they were collected in: roots in draw order,
    // and a nested layer above the one it was found in.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    // Starts at the number of collected graphics and counts down from the top. With five graphics
    // the top-most has index 4 and the lowest 0; a graphic that fails its hit test still uses up
    // its index.
    int drawIndex = 0;
    for (const Layer& l : layers) drawIndex += static_cast<int>(l.graphics.size());

    std::vector<RaycastResult> hits;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto g = layer->graphics.rbegin(); g != layer->graphics.rend(); ++g) {
            --drawIndex;
            if (!(*g)->HitTest(screenPosition, layer->camera)) continue;
            RaycastResult r;
            r.gameObject = &(*g)->GetGameObject();
            r.graphic = *g;
            r.canvas = layer->canvas;
            r.camera = layer->camera;
            r.sortingOrder = layer->sortingOrder;
            r.drawIndex = drawIndex;
            r.screenPosition = screenPosition;
            hits.push_back(r);
        }
    }
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) const {
    std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Log(LogLevel::Error,
            "[EventSystem]SetSelectedGameObject was called while a selection change was being "
            "delivered; select from a later frame (or a routine) instead.");
        return;
    }
    if (selected_ == go) return;
    // Set until both handlers have run, so a handler that selects something is refused above.
    // During Deselect selected_ still names the old object; during Select it names the new one.
    selecting_ = true;
    BaseEventData data;
    GameObject* old = selected_.Get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&data](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&data](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SendSubmit() {
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(), [&data](ISubmitHandler& h) { h.OnSubmit(data); });
}

void EventSystem::SendCancel() {
    BaseEventData data;
    ExecuteEvents::Execute<ICancelHandler>(selected_.Get(), [&data](ICancelHandler& h) { h.OnCancel(data); });
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    PointerState& s = pointers_[pointerId];
    s.data.pointerId = pointerId;
    return s;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    // Null to null is only settled when hovered is empty: if the hovered object was destroyed, its
    // ancestors may still be listed and are owed an exit.
    if (old == newEnter && (newEnter || data.hovered.empty())) return;

    // The deepest object both chains share: neither gets exit or enter.
    GameObject* common = nullptr;
    if (old && newEnter) {
        // Climbs from the old object until it meets one that is, or contains, the new object.
        // Moving between two rows of a list stops at the list.
        for (GameObject* a = old; a && !common; a = a->GetParent()) {
            if (a == newEnter || newEnter->IsDescendantOf(*a)) common = a;
        }
    }
    // Exit from the old object up to the common ancestor (the whole chain when the old one is gone).
    std::vector<Ref<GameObject>> exits;
    for (const Ref<GameObject>& h : data.hovered) {
        GameObject* o = h.Get();
        if (!o) continue;
        if (common && (o == common || common->IsDescendantOf(*o))) continue;
        exits.push_back(h);
    }
    // hovered and pointerEnter are brought up to date before a handler runs, so one that asks
    // IsPointerOverGameObject during exit gets the new answer. Entries whose object is gone are
    // dropped here as well.
    std::erase_if(data.hovered, [&](const Ref<GameObject>& h) {
        return !h.Get() || std::find(exits.begin(), exits.end(), h) != exits.end();
    });
    data.pointerEnter = newEnter;
    for (const Ref<GameObject>& e : exits) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            e.Get(), [&data](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    if (!newEnter) return;
    std::vector<Ref<GameObject>> enters;
    // The chain is collected before delivery, child first, so a handler that destroys or reparents
    // an object does not disturb the walk.
    for (GameObject* o = newEnter; o && o != common; o = o->GetParent()) enters.emplace_back(o);
    for (const Ref<GameObject>& e : enters) {
        if (std::find(data.hovered.begin(), data.hovered.end(), e) == data.hovered.end())
            data.hovered.push_back(e);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            e.Get(), [&data](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

void EventSystem::PointerDown(int pointerId, PointerButton button, Vector2 position) {
    PointerState& state = State(pointerId);
    PointerEventData& data = state.data;
    data.used = false;
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.button = button;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.scrollDelta = {};
    // Must precede the loop below, so that the finger now landing loses its click along with the
    // others.
    state.pressed = true;
    if (pointerId >= 0 && heldTouches_ >= 2) {
        // A second finger: no finger that is down now may click.
        for (auto& [id, other] : pointers_) {
            if (id >= 0 && other.pressed) other.data.eligibleForClick = false;
        }
    }

    data.pointerCurrentRaycast = Raycast(position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.GetGameObject();
    // Handlers run between the steps below and may destroy the hit, so it is read again from this
    // Ref after hover, selection and down have been delivered.
    const Ref<GameObject> hitRef(hit);
    UpdateHover(data, hit);
    hit = hitRef.Get();

    // Pressing elsewhere ends the selection; selectables select themselves on down.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get())
        SetSelectedGameObject(nullptr);
    hit = hitRef.Get();

    // The object that takes the down becomes the press target. If none takes it, the click handler
    // stands in, so it still gets PointerUp.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    hit = hitRef.Get();
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!pressed) pressed = click;

    const double now = Now();
    // Counts downs on one object, timed from down to down. Downs at 1.0, 1.2 and 1.4 give 1, 2 and
    // 3; another at 1.8 starts again at 1. lastPress comes from the previous PointerUp.
    if (pressed && data.lastPress == pressed && now - data.clickTime < 0.3) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerClick = click;
    // Fixed at the down: the handler found here gets the whole drag wherever the pointer goes. It
    // may clear useDragThreshold in the call that follows, since that was reset earlier and is
    // read when a move arrives.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::BeginDragIfNeeded(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || data.dragging) return;
    if (data.useDragThreshold && !BeyondThreshold(data, pixelDragThreshold)) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    PointerState& state = State(pointerId);
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    // The mouse hovers through its left-button id alone; a finger hovers while it is down. A
    // pointer that is neither hovering nor pressed only has its position and delta kept.
    const bool hovers = pointerId == Input::kMouseLeftId || (pointerId >= 0 && state.pressed);
    if (!hovers && !state.pressed) return;
    data.pointerCurrentRaycast = Raycast(position);
    if (hovers) UpdateHover(data, data.pointerCurrentRaycast.GetGameObject());
    if (!state.pressed) return;

    // Not restored if the pointer comes back, and lost even where there is no drag handler. It
    // ignores useDragThreshold, so a drag that began at once may still end as a click.
    if (data.eligibleForClick && BeyondThreshold(data, pixelDragThreshold)) data.eligibleForClick = false;
    BeginDragIfNeeded(data);
    if (!data.dragging) return;
    if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
        // Something else took the drag (a list under a button): the press ends here.
        data.eligibleForClick = false;
        // Cleared before the call, so PointerUp finds no press target and does not send a second
        // up on release.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                         [&data](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position, bool cancelled) {
    PointerState& state = State(pointerId);
    if (!state.pressed) return;
    PointerEventData& data = state.data;
    data.position = position;
    data.delta = {};
    state.pressed = false;
    data.pointerCurrentRaycast = Raycast(position);
    const Ref<GameObject> hit(data.pointerCurrentRaycast.GetGameObject());

    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    // The release need not hit the same graphic, only one under the same click handler as the
    // down. A cancelled pointer gets no click or drop, yet its up and EndDrag are still sent so
    // handlers can leave their pressed state.
    if (!cancelled && data.eligibleForClick && click && data.pointerClick == click) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            click, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (!cancelled && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(),
                                                      [&data](IDropHandler& h) { h.OnDrop(data); });
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Taken before the targets are cleared. The click handler stands in when the press target is
    // gone, as after a drag took the press.
    data.lastPress = data.pointerPress.Get() ? data.pointerPress : data.pointerClick;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    data.pointerDrag = nullptr;
    // A lifted finger hovers nothing; the mouse stays where it is.
    UpdateHover(data, pointerId >= 0 ? nullptr : hit.Get());
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    // The wheel shares the left mouse button's state. Hover is not updated here but by the refresh
    // in EndFrame.
    PointerEventData& data = State(Input::kMouseLeftId).data;
    data.position = position;
    data.scrollDelta = delta;
    data.used = false;
    data.pointerCurrentRaycast = Raycast(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.GetGameObject(),
                                                    [&data](IScrollHandler& h) { h.OnScroll(data); });
    data.scrollDelta = {};
}

void EventSystem::EndFrame(bool submit, bool cancel) {
    // Things move under a resting mouse too.
    if (auto it = pointers_.find(Input::kMouseLeftId); it != pointers_.end()) {
        // The entry is looked up, not created, so a mouse that has sent no event hovers nothing.
        PointerEventData& mouse = it->second.data;
        mouse.pointerCurrentRaycast = Raycast(mouse.position);
        UpdateHover(mouse, mouse.pointerCurrentRaycast.GetGameObject());
    }
    if (GameObject* selected = selected_.Get(); selected && !selected->ActiveInHierarchy()) {
        SetSelectedGameObject(nullptr);
    }
    BaseEventData data;
    // Update goes out before submit and cancel, so a text field takes in typed text first.
    // selected_ is read again for each, as a handler may have changed it.
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected_.Get(), [&data](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    if (submit) SendSubmit();
    if (cancel) SendCancel();
}

}  // namespace Engine
