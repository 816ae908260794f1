/*
 * Sizes and centres images, caps alpha values and attaches click listeners that fire once. The
 * image helpers work on the image's RectTransform through RectTransformExtensions, and the two
 * that fit to a parent do nothing when no parent rectangle is found. The click helper is the only
 * one leaving something behind: a listener that holds its own id.
 */
#include "framework/extensions/GraphicExtensions.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/extensions/RectTransformExtensions.h"
#include "platform/core/Ref.h"

namespace TK::Extensions {

namespace {

Engine::RectTransform* ParentRect(const Engine::Image& image) {
    const Engine::GameObject* parent = image.GetGameObject().GetParent();
    return parent ? parent->GetRectTransform() : nullptr;
}

void CentreInParent(Engine::RectTransform& rt) {
    RectTransformExtensions::SetNormalizedPosition(rt, {0.5f, 0.5f}, CoordinateSystem::Parent, true);
}

}  // namespace

void ImageExtensions::SetSpriteAndFit(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite) {
    // The sprite goes first, since the native size is taken from it.
    image.SetSprite(std::move(sprite));
    image.SetNativeSize();
}

void ImageExtensions::SetMaxWidth(Engine::Image& image, float maxWidth, bool preserveAspect) {
    Engine::RectTransform& rt = image.GetRectTransform();
    RectTransformExtensions::SetWidth(rt, std::min(RectTransformExtensions::GetWidth(rt), maxWidth));
    const auto& sprite = image.GetSprite();
    if (!preserveAspect || !sprite) return;
    const Engine::Vector2 spriteSize = sprite->PixelRect().Size();
    // Guards the division below; the width has already been capped by then.
    if (spriteSize.x <= 0) return;
    // Works from the sprite's pixels, not the current height: a 200x100 sprite with maxWidth 50
    // gets height 100 * 0.25 = 25, and with maxWidth 300 it gets 100, never more.
    RectTransformExtensions::SetHeight(rt, spriteSize.y * std::min(1.0f, maxWidth / spriteSize.x));
}

void ImageExtensions::FitParent(Engine::Image& image) {
    Engine::RectTransform* parent = ParentRect(image);
    if (!parent) return;
    Engine::RectTransform& rt = image.GetRectTransform();
    CentreInParent(rt);
    RectTransformExtensions::SetWidth(rt, RectTransformExtensions::GetWidth(*parent));
    RectTransformExtensions::SetHeight(rt, RectTransformExtensions::GetHeight(*parent));
}

void ImageExtensions::FitIntoParent(Engine::Image& image) {
    Engine::RectTransform* parent = ParentRect(image);
    if (!parent) return;
    Engine::RectTransform& rt = image.GetRectTransform();
    const Engine::Vector2 size = rt.Size(), parentSize = parent->Size();
    // An image that already fits is left untouched, not even centred.
    if (size.x <= parentSize.x && size.y <= parentSize.y) return;
    // The tighter axis decides: 400x100 in 200x200 gives min(0.5, 2) = 0.5. The size itself stays
    // as it is; only the local scale changes.
    const float scale = std::min(parentSize.x / size.x, parentSize.y / size.y);
    RectTransformExtensions::SetLocalScaleX(rt, scale);
    RectTransformExtensions::SetLocalScaleY(rt, scale);
    // After scaling, so that the centre lands in the middle whatever the pivot.
    CentreInParent(rt);
}

void ColorExtensions::SetAlpha(Engine::Image* image, int alpha) {
    // The cap is applied to whole numbers, so 255 becomes 1 and 0 stays 0.
    if (image) image->SetAlpha(static_cast<float>(std::min(alpha, 1)));
}

void ColorExtensions::SetAlpha(Engine::SpriteRenderer* renderer, int alpha) {
    // The colour is read and written back whole, with only its alpha replaced.
    if (renderer) renderer->SetColor(renderer->GetColor().WithAlpha(static_cast<float>(std::min(alpha, 1))));
}

void ColorExtensions::SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(std::min(alpha, 1.0f));
}

Engine::EventHandlerId ButtonExtensions::AddOneTimeClickListener(Engine::Button& button,
                                                                 std::function<void()> onClick) {
    // The id is known only once AddListener returns, after the lambda has been built, so both
    // share it through a pointer that outlives this call.
    auto id = std::make_shared<Engine::EventHandlerId>();
    // Looked up again at click time instead of capturing the reference, so a button that is gone
    // by then is skipped.
    const Engine::Ref<Engine::Button> owner(&button);
    *id = button.onClick.AddListener([owner, id, onClick = std::move(onClick)] {
        // Off the event first: onClick may click again or destroy the button.
        if (auto* b = owner.Get()) b->onClick.RemoveListener(*id);
        // Calling an empty std::function would throw; without a callback the listener still
        // removes itself.
        if (onClick) onClick();
    });
    return *id;
}

}  // namespace TK::Extensions
