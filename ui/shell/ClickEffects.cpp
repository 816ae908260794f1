/*
 * Publishes pointer presses and plays the feedback for them. The two classes do not call each
 * other: ClickWatcher only sends a position, and whoever places a ClickEffect has to call Play,
 * directly or by its registered name.
 */
#include "ui/shell/ClickEffects.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "platform/di/Container.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/particles/UIParticleSystem.h"
#include "ui/audio/AudioInterfaces.h"

ENGINE_REGISTER_TYPE(Brevant::UI::ClickWatcher);
ENGINE_INJECTABLE(Brevant::UI::ClickWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::ClickEffect);
ENGINE_INJECTABLE(Brevant::UI::ClickEffect);

namespace Brevant::UI {
namespace {
const bool kInvokables = [] {
    Engine::RegisterInvokable<ClickEffect>("Play", &ClickEffect::Play);
    return true;
}();
}  // namespace

void ClickWatcher::Update() {
    if (!sender_ || !Engine::Input::PrimaryPointerDownThisFrame()) return;
    const Engine::Vector2 p = Engine::Input::PrimaryPointerDownPosition();
    // Screen positions have no depth, so z is 0: a press at (120, 300) goes out as (120, 300, 0).
    Engine::Vector3 position{p.x, p.y, 0};
    sender_->Publish(Defined::BrevantNotifyKeys::EvtOnScreenClicked, &position);
}

void ClickEffect::Play() {
    // A missing switch counts as on. The switch silences the sound only; the tween and the
    // particles run either way.
    const bool soundOn = !clickEffectSwitch_ || clickEffectSwitch_->IsOn();
    if (soundOn && effectPlayer_) {
        if (const Engine::AudioClipPtr& clip = clip_.Get(effect.Get())) effectPlayer_->Play(clip);
    }
    if (Engine::TweenPlayer* player = tweenPlayer.Get()) {
        // Rewinding first makes a reused effect start from the beginning and not from where its
        // last run ended.
        player->Rewind();
        player->PlayForward();
    }
    if (Engine::UIParticleSystem* particles = uiParticle.Get()) particles->Play();
}

float ClickEffect::Duration() const {
    const Engine::TweenPlayer* player = tweenPlayer.Get();
    // Without a tween player the duration is 0, so there is nothing to wait for.
    return player ? player->Duration() : 0.0f;
}

}  // namespace Brevant::UI
