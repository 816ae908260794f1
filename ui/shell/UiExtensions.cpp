/*
 * Implements the shared screen helpers: finding and moving to a scroll position, listeners that
 * fire once, switching objects on and off, and counting the corners of a rect that lie on screen.
 * The scroll move and the visibility tests each build on one calculation, so a change to
 * VerticalPositionFor or CountCornersVisibleFrom changes their callers too.
 */
#include "ui/shell/UiExtensions.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/extensions/GraphicExtensions.h"
#include "platform/app/Application.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Toggle.h"

ENGINE_REGISTER_TYPE(Brevant::UI::ToggleWatcher);

namespace Brevant::UI {
namespace {
const bool kInvokables = [] {
    Engine::RegisterInvokable<ToggleWatcher>("OnToggleValueChanged", &ToggleWatcher::OnToggleValueChanged);
    return true;
}();

// Falls back to the scroll view's own rect when no viewport is assigned.
const Engine::RectTransform* ViewportOf(Engine::ScrollRect& scroll) {
    if (const Engine::RectTransform* v = scroll.viewport.Get()) return v;
    return scroll.GetGameObject().GetRectTransform();
}
}  // namespace

float ScrollRectExtensions::VerticalPositionFor(Engine::ScrollRect& scroll, const Engine::RectTransform& target) {
    // Must come before the sizes are read; otherwise items added in this frame would be measured
    // with their old layout.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::RectTransform* viewport = ViewportOf(scroll);
    const Engine::RectTransform* content = scroll.content.Get();
    if (!viewport || !content) return 1;
    const float v = viewport->Size().y;
    const float c = content->Size().y;
    // Also keeps the division below from dividing by zero.
    if (c - v <= 0) return 1;  // nothing to scroll: the top
    const float y = content->InverseTransformPoint(target.Position()).y;
    // With v = 400 and c = 1000, y = -150 gives min(0, 50) = 0 and p = 1; y = -500 gives 1 - 300 /
    // 600 = 0.5; y = -950 gives 1 - 750 / 600 = -0.25, which the clamp raises to 0.
    const float p = 1 - std::abs(std::min(0.0f, v / 2 + y)) / (c - v);
    return std::clamp(p, 0.0f, 1.0f);
}

void ScrollRectExtensions::MoveToVertical(Engine::ScrollRect& scroll, const Engine::RectTransform& target, float duration,
                                          std::function<void()> done) {
    // Computed once, before any movement, so a tween does not follow a target or content that
    // changes on the way.
    const float p = VerticalPositionFor(scroll, target);
    if (duration <= 0) {
        scroll.SetVerticalNormalizedPosition(p);
        // Here the callback runs before MoveToVertical returns, unlike in the tweened case.
        if (done) done();
        return;
    }
    Engine::UiTween::Property(
        scroll, [](Engine::ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](Engine::ScrollRect& s, float value) { s.SetVerticalNormalizedPosition(value); }, p, duration)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

Engine::EventHandlerId ToggleExtensions::AddOneTimeClickListener(Engine::Toggle& toggle, std::function<void()> action) {
    // Shared because the listener needs its own id, which is known only after AddListener has
    // returned; the closure and this function see the same value.
    auto id = std::make_shared<Engine::EventHandlerId>();
    const Engine::Ref<Engine::Toggle> owner(&toggle);
    *id = toggle.onValueChanged.AddListener([owner, id, action = std::move(action)](bool) {
        // Off the event first: the action may change the toggle again.
        if (Engine::Toggle* t = owner.Get()) t->onValueChanged.RemoveListener(*id);
        if (action) action();
    });
    return *id;
}

Engine::EventHandlerId LeanButtonExtensions::AddOneTimeClickListener(Engine::Component& button, std::function<void()> action) {
    Engine::Button* b = button.GetGameObject().GetComponent<Engine::Button>();
    if (!b) return {};
    return TK::Extensions::ButtonExtensions::AddOneTimeClickListener(*b, std::move(action));
}

void GameObjectActiveSetting::Apply() const {
    if (Engine::GameObject* go = target.Get()) go->SetActive(active);
}

void GameObjectActiveSetting::Undo() const {
    // Sets the opposite of the configured state, not the state before Apply: with active true, an
    // object that was already shown ends up hidden.
    if (Engine::GameObject* go = target.Get()) go->SetActive(!active);
}

int RectTransformExtension::CountCornersVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera) {
    const Engine::Screen& screen = Engine::Application::Current().GetScreen();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    int visible = 0;
    for (const Engine::Vector3& corner : rect.GetWorldCorners()) {
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
        // The edges count as visible: on a 1920 by 1080 screen a corner at (1920, 1080) is counted
        // and one at (1921, 0) is not.
        if (p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) ++visible;
    }
    return visible;
}

bool RectTransformExtension::IsFullyVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera) {
    // The activity test comes first, so an inactive object skips the corner calculation.
    return rect.GetGameObject().ActiveInHierarchy() && CountCornersVisibleFrom(rect, camera) == 4;
}

bool RectTransformExtension::IsVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera) {
    return rect.GetGameObject().ActiveInHierarchy() && CountCornersVisibleFrom(rect, camera) > 0;
}

}  // namespace Brevant::UI
