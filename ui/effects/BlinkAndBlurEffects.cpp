/*
 * Animates two picture effects: eyelids that open or close, and a blur that changes over time. The
 * eyelid routines put the blink material on the image, run a chain of tweens on its two floats,
 * waiting for one height stage before starting the next, and hand back the image's earlier
 * material at the end. Begin has to succeed first, because it sets the material that the getters
 * and setters work on. The blur keeps a single tween, which Play replaces and Clear ends.
 */
#include "ui/effects/BlinkAndBlurEffects.h"

#include "framework/logging/TKLog.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::Effect {

namespace {
constexpr const char* kX = "_X";
constexpr const char* kY = "_Y";

// Runs during static initialization; the bool exists just to give the registration something to
// initialize. The material is attached here by asset, which is why DescribeType does not list it.
// A null asset clears it.
const bool kAuthored = [] {
    Engine::RegisterAssetProperty<BlinkEyeEffect, Engine::MaterialAsset>(
        "blinkEyeMaterial",
        [](BlinkEyeEffect& effect, Engine::MaterialAsset* a) { effect.blinkEyeMaterial = a ? a->GetMaterial() : nullptr; });
    return true;
}();

// One stage: the value to endValue over duration with ease; a stage of no duration is set at once.
Engine::TweenHandle Stage(Engine::Ref<BlinkEyeEffect> self, bool x, const AnimParam& param) {
    BlinkEyeEffect* effect = self.Get();
    if (!effect) return {};
    // A zero or negative duration skips the tween: {Linear, 0, 0.2} sets 0.2 now and returns an
    // empty handle, which the routines wait on like any other.
    if (param.duration <= 0) {
        x ? effect->SetX(param.endValue) : effect->SetY(param.endValue);
        return {};
    }
    // The getter supplies the starting value, so a stage carries on from where the one before it
    // ended. Both callbacks go through the reference and cope with a destroyed effect.
    return Engine::TweenManager::Default()
        .To([self, x] { return self.Get() ? (x ? self.Get()->GetX() : self.Get()->GetY()) : 0.0f; },
            [self, x](float v) {
                if (BlinkEyeEffect* e = self.Get()) x ? e->SetX(v) : e->SetY(v);
            },
            param.endValue, param.duration)
        .SetEase(param.ease)
        .SetLink(*effect);
}
}  // namespace

void BlinkEyeEffect::DescribeType(Engine::TypeBuilder<BlinkEyeEffect>& t) {
    t.Field("image", &BlinkEyeEffect::image)
        .Field("xOpenInit", &BlinkEyeEffect::xOpenInit)
        .Field("paramOpen1Forth", &BlinkEyeEffect::paramOpen1Forth)
        .Field("paramOpen1Back", &BlinkEyeEffect::paramOpen1Back)
        .Field("paramOpen2Forth", &BlinkEyeEffect::paramOpen2Forth)
        .Field("paramOpen2Back", &BlinkEyeEffect::paramOpen2Back)
        .Field("paramOpen3Forth", &BlinkEyeEffect::paramOpen3Forth)
        .Field("paramCloseInit", &BlinkEyeEffect::paramCloseInit)
        .Field("paramClose1Back", &BlinkEyeEffect::paramClose1Back)
        .Field("paramClose1Forth", &BlinkEyeEffect::paramClose1Forth)
        .Field("paramClose2Back", &BlinkEyeEffect::paramClose2Back)
        .Field("paramClose2Forth", &BlinkEyeEffect::paramClose2Forth)
        .Field("paramClose3Back", &BlinkEyeEffect::paramClose3Back);
}

void BlinkEyeEffect::OnAfterCopy(const Engine::Component& source) {
    // Copies the pointer, not the material: the copy and its source write their width and height
    // into the same object.
    if (const auto* original = dynamic_cast<const BlinkEyeEffect*>(&source)) blinkEyeMaterial = original->blinkEyeMaterial;
}

// Reads 0 until the first successful Begin, since material is empty before that; the setters do
// nothing in the same state.
float BlinkEyeEffect::GetX() const { return material ? material->GetFloat(kX) : 0.0f; }
float BlinkEyeEffect::GetY() const { return material ? material->GetFloat(kY) : 0.0f; }

void BlinkEyeEffect::SetX(float value) {
    if (!material) return;
    material->SetFloat(kX, value);
    material->Touch();
}

void BlinkEyeEffect::SetY(float value) {
    if (!material) return;
    material->SetFloat(kY, value);
    material->Touch();
}

// Gate for both routines. After true, image can be dereferenced and SetX and SetY take effect. If
// both parts are missing, the error names the image.
bool BlinkEyeEffect::Begin() {
    if (!image.Get() || !blinkEyeMaterial) {
        TK::TKLog::LogError(this, "[BlinkEyeEffect] 缺少{0}，无法播放", !image.Get() ? "image" : "blinkEyeMaterial");
        return false;
    }
    material = blinkEyeMaterial;
    return true;
}

// The routine gets a reference instead of using this, so after a wait it can tell whether the
// effect still exists.
Engine::Routine BlinkEyeEffect::IOpenEye() { return Open(Engine::Ref<BlinkEyeEffect>(this)); }
Engine::Routine BlinkEyeEffect::ICloseEye() { return Close(Engine::Ref<BlinkEyeEffect>(this)); }

Engine::Routine BlinkEyeEffect::Open(Engine::Ref<BlinkEyeEffect> self) {
    BlinkEyeEffect* effect = self.Get();
    if (!effect || !effect->Begin()) co_return;
    Engine::Ref<Engine::Image> image = effect->image;
    // Null stands for an image that had no material of its own; setting null at the end returns it
    // to the default one.
    const std::shared_ptr<Engine::Material> kept = image.Get()->HasOwnMaterial() ? image.Get()->GetMaterial() : nullptr;
    image.Get()->SetMaterial(effect->blinkEyeMaterial);
    // Set before any stage runs, because the first height tween starts from the 0 written here.
    effect->SetX(effect->xOpenInit);
    effect->SetY(0);
    // The pointers lead into the effect itself, so the check after each wait must stay ahead of
    // the next round, which reads through them.
    for (const AnimParam* param : {&effect->paramOpen1Forth, &effect->paramOpen1Back, &effect->paramOpen2Forth,
                                   &effect->paramOpen2Back}) {
        const Engine::TweenHandle stage = Stage(self, false, *param);
        co_await Engine::Wait::UntilFinished(stage);
        if (!self.Get()) co_return;
        effect = self.Get();
    }
    // The last stage moves both values with the same ease, duration and end. With an end of 1, the
    // width goes from xOpenInit, 0.5 by default, to 1 while the height rises from where the fourth
    // stage left it. As both take equally long, waiting for the width is enough.
    const AnimParam last = effect->paramOpen3Forth;
    [[maybe_unused]] const Engine::TweenHandle y = Stage(self, false, last);
    const Engine::TweenHandle x = Stage(self, true, last);
    co_await Engine::Wait::UntilFinished(x);
    // Uses the routine's own image reference, so this step does not need the effect to have
    // outlived the last wait.
    if (Engine::Image* i = image.Get()) i->SetMaterial(kept);
}

Engine::Routine BlinkEyeEffect::Close(Engine::Ref<BlinkEyeEffect> self) {
    BlinkEyeEffect* effect = self.Get();
    if (!effect || !effect->Begin()) co_return;
    Engine::Ref<Engine::Image> image = effect->image;
    const std::shared_ptr<Engine::Material> kept = image.Get()->HasOwnMaterial() ? image.Get()->GetMaterial() : nullptr;
    image.Get()->SetMaterial(effect->blinkEyeMaterial);
    // Starts from fully open whatever the last run left; the width tween and the first height
    // stage both begin at 1.
    effect->SetX(1);
    effect->SetY(1);
    // The width narrows alongside the height's first stages.
    [[maybe_unused]] const Engine::TweenHandle width = Stage(self, true, effect->paramCloseInit);
    // The height stages alone decide when closing ends. With a width tween of 1 s and five stages
    // of 0.5 s, the width is done about when the second stage ends, and the rest move just the
    // height.
    for (const AnimParam* param : {&effect->paramClose1Back, &effect->paramClose1Forth, &effect->paramClose2Back,
                                   &effect->paramClose2Forth, &effect->paramClose3Back}) {
        const Engine::TweenHandle stage = Stage(self, false, *param);
        co_await Engine::Wait::UntilFinished(stage);
        if (!self.Get()) co_return;
        effect = self.Get();
    }
    if (Engine::Image* i = image.Get()) i->SetMaterial(kept);
}

void BlinkEyeEffect::PlayOpenEyeAnimation() { StartRoutine(IOpenEye()); }
void BlinkEyeEffect::PlayCloseEyeAnimation() { StartRoutine(ICloseEye()); }

// Does not bring back a material the image had before the effect, and does not stop a running
// routine, which still sets the material it kept when it ends.
void BlinkEyeEffect::Reset() {
    if (Engine::Image* i = image.Get()) i->SetMaterial(nullptr);
}

// ---- BlurEffect ----

void BlurEffect::DescribeType(Engine::TypeBuilder<BlurEffect>& t) {
    // delay is left out: it is a runtime value that starts at 0 and is set through SetDelay.
    t.Field("blur", &BlurEffect::blur)
        .Field("duration", &BlurEffect::duration)
        .Field("from", &BlurEffect::from)
        .Field("to", &BlurEffect::to);
}

void BlurEffect::Clear() {
    // Killed first, so that no tween goes on changing a blur that is switched off. Clearing delay
    // also drops one that was set but not used up.
    tween_.Kill();
    if (Engine::SpriteBlur* b = blur.Get()) b->SetEnabled(false);
    delay = 0;
}

// Returns the effect so that calls chain, as in SetDelay(1).Play(). The value is zeroed when the
// tween completes or by Clear.
BlurEffect& BlurEffect::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

void BlurEffect::Play() {
    Engine::SpriteBlur* b = blur.Get();
    if (!b) {
        TK::TKLog::LogError(this, "[BlurEffect] 缺少blur，无法播放");
        return;
    }
    // Ends the previous run, as two tweens would otherwise write the same amount.
    tween_.Kill();
    // Set before the blur is enabled, so it appears at the starting strength and holds it through
    // the delay. From 8 to 0 with a delay of 1 and a duration of 0.5, it stays at 8 for one second
    // and reaches 0 at 1.5.
    b->SetBlurAmount(from);
    b->SetEnabled(true);
    const Engine::Ref<BlurEffect> self(this);
    tween_ = Engine::UiTween::Property(
                 *b, [](Engine::SpriteBlur& s) { return s.BlurAmount(); },
                 [](Engine::SpriteBlur& s, float v) { s.SetBlurAmount(v); }, to, duration)
                 .SetDelay(delay)
                 .SetLink(*this)
                 .OnComplete([self] {
                     if (BlurEffect* e = self.Get()) e->delay = 0;
                 });
}

}  // namespace Brevant::UI::Effect

ENGINE_REGISTER_TYPE(Brevant::UI::Effect::BlinkEyeEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::Effect::BlurEffect);
