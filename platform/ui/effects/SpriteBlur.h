#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace Engine {

class Image;

// Blurs the sprite of the Image on the same object while enabled: the image shows a blurred
// copy of its sprite (as its override sprite) instead of the sprite itself. `blurAmount` is the
// blur radius in the sprite's own pixels (0: sharp); the copy is two passes of a box blur of
// that radius in each direction, which looks close to a Gaussian blur of the same size. The
// copy is made again only when the radius, rounded to a whole pixel, or the sprite changes, so
// an amount tweened every frame costs one blur per whole pixel of change (a full-screen picture
// takes a few milliseconds per blur in a release build). Disabling gives the sprite back.
class SpriteBlur : public Component {
    ENGINE_TYPE(SpriteBlur, Component)

public:
    static void DescribeType(TypeBuilder<SpriteBlur>& t) { t.Field("blurAmount", &SpriteBlur::blurAmount_); }

    float BlurAmount() const { return blurAmount_; }
    // Negative and non-finite amounts count as 0.
    void SetBlurAmount(float amount);
    // The blurred copy shown now (null while sharp or disabled).
    const std::shared_ptr<Sprite>& BlurredSprite() const { return blurred_; }

    // A copy of `sprite`'s rect blurred by `radius` whole pixels (the sprite itself for 0).
    static std::shared_ptr<Sprite> Blur(const Sprite& sprite, int radius);

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
    Image* TargetImage() const;

    float blurAmount_ = 0;
    std::shared_ptr<Sprite> blurred_;
    std::shared_ptr<Sprite> source_;  // the sprite the copy was made from
    int radius_ = 0;
};

}  // namespace Engine
