/*
 * Keeps one shared list of enabled cameras and converts points between world, screen and viewport
 * space. Enabling a camera appends it to the list and disabling removes it, so list order decides
 * which camera Main returns. The conversions all start from PixelRect, which is recomputed from
 * the current screen size on every call, so a resize or a new viewport rect needs no notification.
 */
#include "platform/ui/Camera.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Camera);

namespace {
// Entries may outlive their cameras, so readers must check Get() for null.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
Vector2 ScreenSize() {
    if (Application* app = Application::TryCurrent()) {
        const Screen& s = app->GetScreen();
        return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
    }
    // With no application running, a 1x1 screen makes the pixel rect equal the normalised viewport
    // rect.
    return {1, 1};
}
}  // namespace

Camera::~Camera() = default;

void Camera::DescribeType(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("viewportRect", &Camera::viewportRect)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    for (const Ref<Camera>& ref : Enabled()) {
        if (Camera* c = ref.Get()) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : Enabled()) {
        if (Camera* c = ref.Get()) out.push_back(c);
    }
    return out;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Camera>& r) { return !r.Get(); });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    // Erasing keeps the order of the remaining cameras, so the next oldest becomes Main.
    std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r.Get() || r == this; });
}

Transform& Camera::Placement() const {
    return GetGameObject().GetTransform();
}

Rect Camera::PixelRect() const {
    const Vector2 s = ScreenSize();
    return {viewportRect.x * s.x, viewportRect.y * s.y, viewportRect.width * s.x, viewportRect.height * s.y};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Size 5 on a viewport 1000 pixels high gives 2 * 5 / 1000 = 0.01; a viewport without height gives
// 0.
float Camera::WorldUnitsPerPixel() const {
    const float h = PixelHeight();
    return h > 0 ? 2.0f * orthographicSize / h : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    const float perPixel = WorldUnitsPerPixel();
    // The camera's position maps to the viewport centre, so offsets are taken from there. At 0.01
    // units per pixel, 500 pixels right of centre is 5 units. z is already in world units and
    // stays unscaled.
    const Vector3 local{(screen.x - r.Center().x) * perPixel, (screen.y - r.Center().y) * perPixel, screen.z};
    Transform& t = Placement();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect r = PixelRect();
    const float perPixel = WorldUnitsPerPixel();
    Transform& t = Placement();
    const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    // Avoids dividing by a zero scale: x and y collapse to the centre, while the depth stays
    // valid.
    if (perPixel <= 0) return {r.Center().x, r.Center().y, local.z};
    return {r.Center().x + local.x / perPixel, r.Center().y + local.y / perPixel, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

}  // namespace Engine
