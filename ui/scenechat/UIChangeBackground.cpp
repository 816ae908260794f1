/*
 * Runs a layer's background picture changes and picture effects as coroutines. A change goes from
 * OnChangeBackground through ChangeRoutine, which starts the audio, to InnerChange, which swaps
 * the picture, and on to EffectRoutine, which reveals it; a bare effect request enters at
 * EffectRoutine. The routines share the image, the decoration group and two asset handles:
 * pendingLoad_ while a picture loads, hdlBackground once it is in place. OnDisable is the common
 * way out: it stops fades and tagged routines and releases both handles.
 */
#include "ui/scenechat/UIChangeBackground.h"

#include <utility>

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/di/Container.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "ui/scenechat/UISceneChatLines.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIChangeBackground);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIChangeBackground);

namespace Brevant::UI::SceneChat {

using Defined::ChangeBackgroundEffect;

void UIChangeBackground::DescribeType(Engine::TypeBuilder<UIChangeBackground>& t) {
    t.Field("imgTarget", &UIChangeBackground::imgTarget)
        .Field("imgBackground", &UIChangeBackground::imgBackground)
        .Field("decorateGroup", &UIChangeBackground::decorateGroup)
        .Field("fadeDuration", &UIChangeBackground::fadeDuration)
        .Field("blinkEyeEffect", &UIChangeBackground::blinkEyeEffect)
        .Field("openEyeEffect", &UIChangeBackground::openEyeEffect)
        .Field("shakeEffect", &UIChangeBackground::shakeEffect)
        .Field("shakeOnceEffect", &UIChangeBackground::shakeOnceEffect)
        .Field("blurEffect", &UIChangeBackground::blurEffect)
        .Field("changeBackgroundCoroutineTag", &UIChangeBackground::changeBackgroundCoroutineTag);
}

void UIChangeBackground::InjectFields(Engine::FieldInjection<UIChangeBackground>& f) {
    // Optional: without a player, ChangeRoutine skips the clip and the picture still changes.
    f.Optional(&UIChangeBackground::audioPlayer);
}

void UIChangeBackground::Awake() {
    // Both request handlers activate the object again before they start their routine.
    GetGameObject().SetActive(false);
    if (Effect::BlurEffect* blur = blurEffect.Get()) blur->Clear();
}

void UIChangeBackground::OnDestroy() {
    if (Engine::Image* target = imgTarget.Get()) target->SetMaterial(nullptr);
}

void UIChangeBackground::OnDisable() {
    // Fades are killed before the alphas are reset, as a running one would write its own value
    // over the zero. The id is the game object, the same one FadeTo gives its tweens as target.
    Engine::TweenManager::Default().Kill(Engine::TweenId(&GetGameObject()));
    if (auto* scheduler = Engine::RoutineScheduler::TryCurrent()) scheduler->StopTag(changeBackgroundCoroutineTag);
    if (Engine::Image* target = imgTarget.Get()) {
        // The image lets go of the sprite before hdlBackground is released further down, so it is
        // not left on a picture whose asset is no longer held. Alpha zero also makes the next
        // change skip its fade-out.
        target->SetSprite(nullptr);
        target->SetAlpha(0);
    }
    if (auto* group = decorateGroup.Get()) group->SetAlpha(0);
    hdlBackground.Release();
    hdlBackground = {};
    pendingLoad_.Release();
    pendingLoad_ = {};
    if (Effect::BlinkEyeEffect* eyes = blinkEyeEffect.Get()) eyes->Reset();
    if (Effect::BlinkEyeEffect* eyes = openEyeEffect.Get()) eyes->Reset();
    if (Effect::BlurEffect* blur = blurEffect.Get()) blur->Clear();
}

Engine::RoutineHandle UIChangeBackground::StartTagged(Engine::Routine routine) {
    Engine::RoutineOptions options;
    options.tag = changeBackgroundCoroutineTag;
    return StartRoutine(std::move(routine), options);
}

std::shared_ptr<Engine::Sprite> UIChangeBackground::CurrentBackground() const {
    const Engine::Image* target = imgTarget.Get();
    return target ? target->GetSprite() : nullptr;
}

void UIChangeBackground::OnChangeBackground(const BusinessLogic::DialogueTrees::ChangeBackgroundRequestInfo& request) {
    GetGameObject().SetActive(true);
    Engine::RoutineOptions options;
    options.tag = changeBackgroundCoroutineTag;
    StartRoutine(ChangeRoutine(Engine::Ref<UIChangeBackground>(this), request.Audio, request.BackgroundRef, request.Effect,
                               request.callback),
                 options);
}

void UIChangeBackground::OnPlayEffect(const BusinessLogic::DialogueTrees::PlayBackgroundEffectRequestInfo& request) {
    GetGameObject().SetActive(true);
    StartRoutine(EffectRoutine(Engine::Ref<UIChangeBackground>(this), request.Effect, request.Callback));
}

void UIChangeBackground::ShowDirectly(float alpha) {
    if (Engine::Image* target = imgTarget.Get()) target->SetAlpha(alpha);
    if (auto* group = decorateGroup.Get()) group->SetAlpha(alpha);
}

// Static and given a Ref plus copies: the coroutine outlives the call in OnChangeBackground, so
// references into the request could dangle, and the component may be destroyed during a wait.
Engine::Routine UIChangeBackground::ChangeRoutine(Engine::Ref<UIChangeBackground> self, std::string audio,
                                                  std::string key, ChangeBackgroundEffect effect,
                                                  std::function<void()> finish) {
    if (UIChangeBackground* layer = self.Get(); layer && !audio.empty() && layer->audioPlayer) {
        // Playback is not awaited, and a clip that does not resolve does not hold up the change.
        if (Engine::AudioClipPtr clip = ResolveClip(audio, "UIChangeBackground")) layer->audioPlayer->Play(clip);
    }
    co_await InnerChange(self, std::move(key), effect);
    // Reached on every way out of InnerChange, including a failed load or an empty key, since a
    // co_return there ends only the inner routine.
    if (finish) finish();
}

Engine::Routine UIChangeBackground::FadeTo(Engine::Ref<UIChangeBackground> self, float alpha, bool withDecorations) {
    UIChangeBackground* layer = self.Get();
    Engine::Image* target = layer ? layer->imgTarget.Get() : nullptr;
    if (!target) co_return;
    const Engine::Object* owner = &layer->GetGameObject();
    Engine::TweenHandle fade = Engine::UiTween::Fade(*target, alpha, layer->fadeDuration).SetTarget(owner);
    if (Engine::CanvasGroup* group = layer->decorateGroup.Get(); group && withDecorations) {
        Engine::UiTween::Fade(*group, alpha, layer->fadeDuration).SetTarget(owner);
    }
    // The decorations fade over the same fadeDuration, so waiting for the picture's tween covers
    // both.
    co_await Engine::Wait::UntilFinished(fade);
}

Engine::Routine UIChangeBackground::InnerChange(Engine::Ref<UIChangeBackground> self, std::string key,
                                                ChangeBackgroundEffect effect) {
    UIChangeBackground* layer = self.Get();
    if (!layer || !layer->imgTarget.Get()) co_return;
    layer->imgTarget.Get()->GetGameObject().SetActive(true);
    if (key.empty()) {
        // Only the picture fades: the decorations keep their alpha, and the sprite and its handle
        // stay in place until a later load or a disable. The effect is not used.
        co_await FadeTo(self, 0, false);
        co_return;
    }
    if (Engine::Image* under = layer->imgBackground.Get()) under->SetAlpha(1);
    Engine::TypedAssetHandle<Engine::SpriteAsset> load;
    // The load starts before the fade-out so that the two overlap: with a fade of 0.5 s, a load of
    // 0.8 s leaves about 0.3 s to wait at Until, and a load of 0.3 s leaves none.
    if (auto* db = Engine::AssetDatabase::TryCurrent()) load = db->LoadAssetAsync<Engine::SpriteAsset>(key);
    // Kept by the layer while it waits, so that a disable lets the hold go.
    layer->pendingLoad_ = load;
    if (layer->imgTarget.Get()->GetColor().a > 0) co_await FadeTo(self, 0, true);
    // The condition holds its own copy of the handle and does not touch the layer, which may go
    // away while the wait runs.
    auto loaded = [load] { return load.IsDone(); };
    co_await Engine::Wait::Until(loaded);
    // The pointer taken before the waits may be stale by now, so the Ref is resolved again.
    layer = self.Get();
    if (!layer) co_return;
    // Emptied without a Release: load still stands for the same hold, which is released below on
    // failure or passed to hdlBackground on success.
    layer->pendingLoad_ = {};
    Engine::SpriteAsset* asset = load.Status() == Engine::LoadStatus::Succeeded ? load.Result() : nullptr;
    if (!asset) {
        TK::TKLog::LogError("[UIChangeBackground]背景图片加载失败{0}: {1}", key, load.ErrorText());
        load.Release();
        layer->imgTarget.Get()->SetSprite(nullptr);
        layer->hdlBackground.Release();
        layer->hdlBackground = {};
        co_return;
    }
    // The new sprite goes in before the old handle is released, so the image is not left on a
    // picture whose hold is gone.
    layer->imgTarget.Get()->SetSprite(asset->GetSprite());
    layer->hdlBackground.Release();
    layer->hdlBackground = load;
    // No callback is passed on, because ChangeRoutine calls finish itself; handing it over as well
    // would continue the tree twice.
    co_await EffectRoutine(self, effect, {});
}

Engine::Routine UIChangeBackground::EffectRoutine(Engine::Ref<UIChangeBackground> self, ChangeBackgroundEffect effect,
                                                  std::function<void()> onDone) {
    if (UIChangeBackground* layer = self.Get()) {
        switch (effect) {
            case ChangeBackgroundEffect::Fade:
                // Matters when the effect is asked for on a visible picture: alpha 1 drops to 0,
                // then climbs back to 1 over fadeDuration.
                layer->ShowDirectly(0);
                co_await FadeTo(self, 1, true);
                break;
            case ChangeBackgroundEffect::DirectShow:
                layer->ShowDirectly(1);
                break;
            case ChangeBackgroundEffect::Shake: {
                layer->ShowDirectly(1);
                // The effect runs as a routine of its own under the layer's tag, so StopTag covers
                // it even when OnPlayEffect started this one without a tag.
                if (Effect::ShakeEffect* shake = layer->shakeEffect.Get()) co_await layer->StartTagged(shake->IPlay());
                break;
            }
            case ChangeBackgroundEffect::ShakeOnce: {
                layer->ShowDirectly(1);
                if (Effect::ShakeOnceEffect* shake = layer->shakeOnceEffect.Get()) co_await layer->StartTagged(shake->IPlay());
                break;
            }
            case ChangeBackgroundEffect::OpenEyeOnce: {
                layer->ShowDirectly(1);
                if (Effect::BlinkEyeEffect* eyes = layer->openEyeEffect.Get()) co_await layer->StartTagged(eyes->IOpenEye());
                break;
            }
            case ChangeBackgroundEffect::OpenEyeMultipleBlur: {
                layer->ShowDirectly(1);
                // The blur is started and not waited for; the eyes routine alone decides when this
                // case ends.
                if (Effect::BlurEffect* blur = layer->blurEffect.Get()) blur->SetDelay(1).Play();
                if (Effect::BlinkEyeEffect* eyes = layer->blinkEyeEffect.Get()) co_await layer->StartTagged(eyes->IOpenEye());
                break;
            }
            default:
                TK::TKLog::LogError("UIChangeBackground::不支持的效果{0}", static_cast<int>(effect));
                break;
        }
    }
    // Outside the layer check, so the requester gets its answer even if the component is already
    // gone.
    if (onDone) onDone();
}

}  // namespace Brevant::UI::SceneChat
