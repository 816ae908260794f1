/*
 * Shakes transforms with tweens, shows pooled click effects and starts a feedback player after a
 * short delay. The two shake components pass target and setting by value to coroutines that build
 * a tween and wait for it, so a running shake does not depend on the component's fields. Clicks
 * arrive through a notification registered in Start and end in a spawned copy that goes back to
 * its pool on a timer. Code that touches an object on a later frame looks it up again through its
 * Engine::Ref, as it may be gone.
 */
#include "ui/effects/ShakeEffects.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"
#include "ui/shell/ClickEffects.h"

namespace Brevant::UI::Effect {

// ---- ShakeEffect ----

void ShakeEffect::Setting::DescribeType(Engine::TypeBuilder<Setting>& t) {
    t.Field("Ease", &Setting::Ease)
        .Field("Duration", &Setting::Duration)
        .Field("Strength", &Setting::Strength)
        .Field("Vibrato", &Setting::Vibrato)
        .Field("Randomness", &Setting::Randomness);
}

void ShakeEffect::DescribeType(Engine::TypeBuilder<ShakeEffect>& t) {
    t.Field("target", &ShakeEffect::target).Field("setting", &ShakeEffect::setting).Field("presets", &ShakeEffect::presets);
}

void ShakeEffect::Play(int presetIdx) {
    if (presetIdx < 0 || presetIdx >= static_cast<int>(presets.size())) return;
    // IPlay reads setting, so the preset is copied there first; the routine then holds its own
    // copy, which a later Play does not change.
    setting = presets[static_cast<std::size_t>(presetIdx)];
    Engine::RoutineScheduler::Current().Start(GetGameObject(), IPlay());
}

namespace {
// The raw pointer serves only the set-up before the wait. The getter and setter run on later
// frames and resolve the reference each time. Strength has no z part, which keeps the shake in the
// plane.
Engine::Routine ShakeTransform(Engine::Ref<Engine::Transform> target, ShakeEffect::Setting setting) {
    Engine::Transform* transform = target.Get();
    if (!transform) co_return;
    Engine::TweenHandle shake =
        Engine::TweenManager::Default()
            .Shake([target] { return target.Get() ? target.Get()->LocalPosition() : Engine::Vector3{}; },
                   [target](Engine::Vector3 p) {
                       if (Engine::Transform* t = target.Get()) t->SetLocalPosition(p);
                   },
                   setting.Duration, {setting.Strength.x, setting.Strength.y, 0}, setting.Vibrato, setting.Randomness,
                   true, &Engine::Random::Global())
            .SetEase(setting.Ease)
            .SetTarget(transform)
            .SetLink(*transform);
    co_await Engine::Wait::UntilFinished(shake);
}

Engine::Routine JoltTransform(Engine::Ref<Engine::Transform> target, ShakeOnceEffect::Setting setting) {
    Engine::Transform* transform = target.Get();
    if (!transform) co_return;
    // Each cycle lasts Duration: with Duration 1, Strength (10, 10) and Cycles 3 the target takes
    // 0.5 s to (10, 10, 0) and 0.5 s to (-10, -10, 0), three times, 3 s in all.
    const float half = setting.Duration * 0.5f;
    Engine::SequenceHandle jolt = Engine::TweenManager::Default().Sequence();
    // A Cycles value of 0 or less plays once. SetAutoKill(false) keeps the finished sequence
    // alive, which is why the Kill below is needed.
    jolt.Append(Engine::UiTween::LocalMoveTo(*transform, {setting.Strength.x, setting.Strength.y, 0}, half))
        .Append(Engine::UiTween::LocalMoveTo(*transform, {-setting.Strength.x, -setting.Strength.y, 0}, half))
        .SetAutoKill(false)
        .SetEase(setting.Ease)
        .SetLoops(setting.Cycles < 1 ? 1 : setting.Cycles, Engine::LoopType::Restart)
        .SetLink(*transform);
    co_await Engine::Wait::UntilFinished(jolt);
    // Kept for reuse by the library until now; nobody replays it.
    jolt.Kill();
}
}  // namespace

Engine::Routine ShakeEffect::IPlay() { return ShakeTransform(target, setting); }

// ---- ShakeOnceEffect ----

void ShakeOnceEffect::Setting::DescribeType(Engine::TypeBuilder<Setting>& t) {
    t.Field("Ease", &Setting::Ease)
        .Field("Duration", &Setting::Duration)
        .Field("Strength", &Setting::Strength)
        .Field("Cycles", &Setting::Cycles);
}

void ShakeOnceEffect::DescribeType(Engine::TypeBuilder<ShakeOnceEffect>& t) {
    t.Field("target", &ShakeOnceEffect::target).Field("setting", &ShakeOnceEffect::setting);
}

// No owner is passed, unlike in ShakeEffect::Play; the routine carries its own target and setting,
// and the tween is linked to the target instead.
void ShakeOnceEffect::Play() { Engine::RoutineScheduler::Current().Start(IPlay()); }

Engine::Routine ShakeOnceEffect::IPlay() { return JoltTransform(target, setting); }

// ---- ScreenEffectGenerator ----

void ScreenEffectGenerator::DescribeType(Engine::TypeBuilder<ScreenEffectGenerator>& t) {
    t.Field("notificationAgent", &ScreenEffectGenerator::notificationAgent)
        .Field("canvas", &ScreenEffectGenerator::canvas)
        .Field("effectPool", &ScreenEffectGenerator::effectPool)
        .Field("pfbClickEffect", &ScreenEffectGenerator::pfbClickEffect);
}

void ScreenEffectGenerator::Start() {
    // Without an agent nothing is registered, and effects appear only through direct calls of
    // GenerateClickEffect.
    if (Support::Notification::NotificationAgent* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnScreenClicked,
                                    TK::Notification::NotificationCallback(this, &ScreenEffectGenerator::OnScreenClicked));
    }
}

void ScreenEffectGenerator::OnScreenClicked(const TK::Notification::Notification& notification) {
    if (const Engine::Vector3* position = notification.Data.As<Engine::Vector3>()) GenerateClickEffect(*position);
}

void ScreenEffectGenerator::GenerateClickEffect(Engine::Vector3 mousePos) {
    Engine::GameObject* prefab = pfbClickEffect.Get();
    Engine::SpawnPool* pool = effectPool.Get();
    Engine::Canvas* screen = canvas.Get();
    const ClickEffect* prefabEffect = prefab ? prefab->GetComponent<ClickEffect>() : nullptr;
    if (!prefabEffect || !pool || !screen) {
        // Said once: the taps go on without their effect.
        if (!reported_) {
            reported_ = true;
            // Names the first missing piece in the order prefab, component, pool, canvas, so one
            // that is missing further along goes unmentioned; reported_ is not reset afterwards.
            TK::TKLog::LogError(this, "[ScreenEffectGenerator] 点击特效不可用: {0}",
                                !prefab ? "pfbClickEffect" : !prefabEffect ? "ClickEffect" : !pool ? "effectPool" : "canvas");
        }
        return;
    }
    // The point is measured in the canvas's rectangle but becomes the anchored position of a child
    // of this object, so the effect lands under the touch only while the two frames line up.
    Engine::Vector2 local{};
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(screen->GetRectTransform(), {mousePos.x, mousePos.y},
                                                                      nullptr, local);
    Engine::GameObject* copy = pool->Spawn(*prefab, &GetGameObject());
    if (!copy) return;
    if (Engine::RectTransform* rect = copy->GetRectTransform()) rect->SetAnchoredPosition(local);
    copy->GetTransform().SetAsLastSibling();
    ClickEffect* effect = copy->GetComponent<ClickEffect>();
    // The return is booked before the effect plays, using the copy's own duration; a copy without
    // a ClickEffect is booked with 0 seconds.
    pool->DespawnAfter(*copy, effect ? effect->Duration() : 0.0f);
    if (effect) effect->Play();
}

// ---- AutoPlayAndStopMMFeedBacks ----

void AutoPlayAndStopMMFeedBacks::OnEnable() {
    // The handle is kept so that OnDisable can cancel a start that is still waiting. Enable and
    // disable must alternate, since a second start would overwrite the first handle.
    pending_ = Engine::RoutineScheduler::Current().Start(GetGameObject(), PlayLater(Engine::Ref<AutoPlayAndStopMMFeedBacks>(this)));
}

Engine::Routine AutoPlayAndStopMMFeedBacks::PlayLater(Engine::Ref<AutoPlayAndStopMMFeedBacks> self) {
    co_await Engine::Wait::Frames(2);
    AutoPlayAndStopMMFeedBacks* component = self.Get();
    if (!component) co_return;
    if (Engine::FeedbackPlayer* player = component->feedbacks.Get()) player->PlayFeedbacks();
}

void AutoPlayAndStopMMFeedBacks::OnDisable() {
    // Disabling only the component leaves its object's routines running: end the pending play.
    pending_.Stop();
    pending_ = {};
    Engine::FeedbackPlayer* player = feedbacks.Get();
    if (player && player->IsPlaying()) player->StopFeedbacks();
}

}  // namespace Brevant::UI::Effect

ENGINE_REGISTER_TYPE(Brevant::UI::Effect::ShakeEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::ShakeOnceEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::ScreenEffectGenerator);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::AutoPlayAndStopMMFeedBacks);

namespace {
// The constant exists for its initializer, which registers during static initialization. Both
// names are "Play", but only the one on ShakeEffect takes a preset index.
const bool kInvokables = [] {
    using namespace Brevant::UI::Effect;
    Engine::RegisterInvokable<ShakeEffect>("Play", &ShakeEffect::Play);
    Engine::RegisterInvokable<ShakeOnceEffect>("Play", &ShakeOnceEffect::Play);
    return true;
}();
}  // namespace
