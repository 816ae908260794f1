/*
 * Sets an orthographic camera's size from the screen height at start, and does nothing when its
 * object has no camera.
 */
#include "framework/widgets/AutoCamera.h"

#include "framework/logging/TKLog.h"
#include "platform/app/Application.h"
#include "platform/ui/Camera.h"

ENGINE_REGISTER_TYPE(TK::UI::AutoCamera);

namespace TK::UI {

void AutoCamera::Start() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    if (pixelsPerUnit <= 0) {
        // An infinite or negative size would make the whole view unusable.
        TK::TKLog::LogWarning("[AutoCamera]pixelsPerUnit must be above 0, found {0}; the camera keeps its size.",
                              pixelsPerUnit);
        return;
    }
    const float height = static_cast<float>(Engine::Application::Current().GetScreen().Height());
    // At a height of 1080 and 128 pixels per unit the view is 8.4375 units tall, so the size is
    // 4.21875.
    camera->SetOrthographicSize(height / static_cast<float>(pixelsPerUnit) * 0.5f);
}

}  // namespace TK::UI
