#pragma once

// The two full-screen effects of a scene dialogue's background: eyes opening or closing over
// the picture (the eye-lid material, "_X" the width and "_Y" the height of the open band,
// 0..1 of the image's rect), and a blur that clears or thickens over time.

#include <memory>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/effects/SpriteBlur.h"

namespace Brevant::UI::Effect {

struct AnimParam {
    ENGINE_STRUCT(AnimParam)
    Engine::Ease ease = Engine::Ease::Unset;
    float duration = 0;
    float endValue = 0;
    static void DescribeType(Engine::TypeBuilder<AnimParam>& t) {
        t.Field("ease", &AnimParam::ease).Field("duration", &AnimParam::duration).Field("endValue", &AnimParam::endValue);
    }
};

class BlinkEyeEffect : public Engine::Component {
    ENGINE_TYPE(BlinkEyeEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<BlinkEyeEffect>& t);

    Engine::Ref<Engine::Image> image;
    // Authored as an asset key ("blinkEyeMaterial": "materials/EyeLids").
    std::shared_ptr<Engine::Material> blinkEyeMaterial;
    std::shared_ptr<Engine::Material> material;
    float xOpenInit = 0.5f;
    AnimParam paramOpen1Forth, paramOpen1Back, paramOpen2Forth, paramOpen2Back, paramOpen3Forth;
    AnimParam paramCloseInit, paramClose1Back, paramClose1Forth, paramClose2Back, paramClose2Forth, paramClose3Back;

    float GetX() const;
    void SetX(float value);
    float GetY() const;
    void SetY(float value);

    // Each gives the image the blink material, runs its stages and gives the image back the
    // material it had; the caller may wait for them.
    Engine::Routine IOpenEye();
    Engine::Routine ICloseEye();
    // The same tied to this object; nothing reports completion.
    void PlayOpenEyeAnimation();
    void PlayCloseEyeAnimation();
    // The image draws with the default UI material again.
    void Reset();

protected:
    // The material is an authored asset, not a described field: a template's copy keeps it too.
    void OnAfterCopy(const Engine::Component& source) override;

private:
    static Engine::Routine Open(Engine::Ref<BlinkEyeEffect> self);
    static Engine::Routine Close(Engine::Ref<BlinkEyeEffect> self);
    bool Begin();
};

class BlurEffect : public Engine::Component {
    ENGINE_TYPE(BlurEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<BlurEffect>& t);

    Engine::Ref<Engine::SpriteBlur> blur;
    float duration = 1;
    float from = 0;
    float to = 0;
    float delay = 0;

    void Clear();
    // For the next Play only.
    BlurEffect& SetDelay(float seconds);
    // From `from` to `to` after the delay; the blur stays on at `to`.
    void Play();

private:
    Engine::TweenHandle tween_;
};

}  // namespace Brevant::UI::Effect
