/*
 * Places screen-space root canvases on the screen and answers which canvas governs a given object.
 * UpdatePlacement is where size, scale, rotation and position are written; enabling, re-parenting
 * and the setters for mode, camera and scale factor call it at once, and the registry calls it
 * again on every update. Whether a canvas is the root is worked out by walking the ancestors on
 * each query and is not cached, so it follows the hierarchy as it stands. Scale and event camera
 * are taken from the root, whatever a nested canvas has set.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Canvas);

namespace {
std::uint64_t NextEnableSerial() {
    // The count starts at 1, so 0 marks a canvas that has never been enabled. Disabling and
    // enabling again draws a new serial, which moves the canvas behind its equals in draw order.
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Canvas::~Canvas() = default;

void Canvas::DescribeType(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("scaleFactor", &Canvas::ownScaleFactor_);
}

Canvas* Canvas::NearestTo(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->GetParent()) {
        for (Canvas* c : g->GetComponents<Canvas>()) {
            // Inactive or disabled canvases are passed over, so the search goes on above them.
            if (c->IsActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) {
        for (Canvas* c : reg->EnabledCanvases()) {
            if (c->IsRootCanvas()) out.push_back(c);
        }
    }
    // Orders 0, 0, -1 with serials 2, 1, 3 sort to -1 first, then serial 1, then serial 2. Without
    // a registry the list is empty.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->PerformUpdate();
}

void Canvas::Awake() {
    RectTransform::GetOrAdd(GetGameObject());
}

void Canvas::OnEnable() {
    enableSerial_ = NextEnableSerial();
    CanvasUpdateRegistry::Instance().RegisterCanvas(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    // TryInstance rather than Instance, because disabling can happen during shutdown, when there
    // is no registry to leave.
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterCanvas(*this);
}

void Canvas::OnTransformParentChanged() {
    UpdatePlacement();
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (renderMode == mode) return;
    renderMode = mode;
    UpdatePlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
    if (worldCamera == camera) return;
    worldCamera = camera;
    UpdatePlacement();
}

Camera* Canvas::EventCamera() const {
    // The root's mode and camera decide; those of a nested canvas are ignored.
    const Canvas& root = RootCanvas();
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera.Get();
        case RenderMode::WorldSpace:
            if (Camera* c = root.worldCamera.Get()) return c;
            return Camera::Main();
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().GetParent();
    // The search starts at the parent, since an enabled canvas would otherwise find itself.
    return !parent || !NearestTo(*parent);
}

// Walks to the top without stopping at the first hit, so the last assignment, the topmost enabled
// canvas, wins. With A above B above C, C answers A. The break leaves only the current object's
// list. With no enabled canvas above, it answers itself.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* g = GetGameObject().GetParent(); g; g = g->GetParent()) {
        for (Canvas* c : g->GetComponents<Canvas>()) {
            if (c->IsActiveAndEnabled()) {
                root = c;
                break;
            }
        }
    }
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    // Recurses one step at most, as the topmost canvas is its own root.
    if (&root != this) return root.ScaleFactor();
    if (renderMode == RenderMode::WorldSpace) return ownScaleFactor_;
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
        const Application* app = Application::TryCurrent();
        // With no application there is no screen to measure, so the factor of the last placement
        // stands in (1 before the first).
        if (!app) return appliedScaleFactor_;
        Screen& s = const_cast<Application*>(app)->GetScreen();
        return scaler->ComputeScaleFactor({static_cast<float>(s.Width()), static_cast<float>(s.Height())});
    }
    return ownScaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(factor > 0) || ownScaleFactor_ == factor) return;
    ownScaleFactor_ = factor;
    UpdatePlacement();
}

float Canvas::ReferencePixelsPerUnit() const {
    // Uses the scaler on this very object; unlike ScaleFactor it does not go to the root.
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
        return scaler->referencePixelsPerUnit;
    }
    return referencePixelsPerUnit;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::GetOrAdd(GetGameObject());
}

Vector2 Canvas::Size() const {
    return GetRectTransform().Size();
}

// A 1080 x 1920 overlay at scale 1.5 gets a 720 x 1280 rect, a local scale of 1.5 and the position
// (540, 960), so it covers the screen exactly.
void Canvas::UpdatePlacement() {
    if (!IsActiveAndEnabled() || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    Application* app = Application::TryCurrent();
    if (!app) return;
    const Screen& screen = app->GetScreen();
    const float scale = ScaleFactor();
    appliedScaleFactor_ = scale;
    RectTransform& rt = GetRectTransform();
    Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    const Vector2 pixels = camera ? camera->PixelRect().Size()
                                  : Vector2{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // With both anchors on one point the size delta is the size itself, independent of any parent
    // rect.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(pixels / scale);
    if (camera) {
        Transform& ct = camera->GetGameObject().GetTransform();
        // Canvas units to pixels, then pixels to world units, so the rect fills the camera's pixel
        // rect.
        const float s = scale * camera->WorldUnitsPerPixel();
        rt.SetLocalScale({s, s, s});
        rt.SetRotation(ct.Rotation());
        rt.SetPosition(ct.Position() + ct.Forward() * planeDistance);
    } else {
        rt.SetLocalScale({scale, scale, scale});
        rt.SetRotation(Quaternion::Identity());
        // The pivot is the centre, so half the pixel size puts the lower left corner at the
        // origin.
        rt.SetPosition({pixels.x * 0.5f, pixels.y * 0.5f, 0});
    }
}

}  // namespace Engine
