#pragma once

#include <functional>
#include <memory>

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/widgets/Button.h"
#include "platform/world/SpriteRenderer.h"

namespace TK::Extensions {

// Fitting images to their sprites and parents. Stateless.
struct ImageExtensions {
    // The sprite, then the sprite's native size.
    static void SetSpriteAndFit(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite);
    // Width := min(width, maxWidth); with preserveAspect the height follows the sprite's
    // aspect: sprite height * min(1, maxWidth / sprite width).
    static void SetMaxWidth(Engine::Image& image, float maxWidth, bool preserveAspect);
    // Centred in the parent, then the parent's width and height.
    static void FitParent(Engine::Image& image);
    // Only an image wider or taller than its parent: scaled down to fit (uniformly) and centred.
    static void FitIntoParent(Engine::Image& image);
};

// Alpha of colours, capped at 1. Whole-number alphas give 0 or 1 (255 is opaque). Negative
// values are kept as given. A missing target is ignored.
struct ColorExtensions {
    static void SetAlpha(Engine::Image* image, int alpha);
    static void SetAlpha(Engine::Image* image, float alpha) {
        SetAlpha(static_cast<Engine::Graphic*>(image), alpha);
    }
    static void SetAlpha(Engine::Image* image, double alpha) { SetAlpha(image, static_cast<float>(alpha)); }
    static void SetAlpha(Engine::SpriteRenderer* renderer, int alpha);
    static void SetAlpha(Engine::Graphic* graphic, float alpha);
    static void SetAlpha(Engine::Graphic* graphic, double alpha) {
        SetAlpha(graphic, static_cast<float>(alpha));
    }
    // 0 for a missing image.
    static float GetAlpha(const Engine::Image* image) { return image ? image->GetColor().a : 0.0f; }
};

struct ButtonExtensions {
    // Adds a listener that, on the first click, removes itself and then calls onClick (when
    // given). Returns its id, so the caller can remove it before it fires.
    static Engine::EventHandlerId AddOneTimeClickListener(Engine::Button& button,
                                                          std::function<void()> onClick);
};

}  // namespace TK::Extensions
