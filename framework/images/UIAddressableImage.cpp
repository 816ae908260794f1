#include "framework/images/UIAddressableImage.h"

#include <utility>

#include "framework/extensions/GraphicExtensions.h"
#include "framework/extensions/RectTransformExtensions.h"

namespace TK::Addressable {

void UIAddressableImage::LoadAsync(const Engine::AssetReference& /*reference*/, bool setNativeSizeFlag,
                                   OnLoaded callback) {
    setNativeSize = setNativeSizeFlag;
    onLoaded = std::move(callback);
}

void UIAddressableImage::Unload() {
    onLoaded = nullptr;
}

void UIAddressableImage::ResetTarget() {
    Engine::Image* image = target.Get();
    if (!image) return;
    image->SetSprite(nullptr);
    if (setNativeSize) {
        TK::Extensions::RectTransformExtensions::SetWidth(image->GetRectTransform(), 0);
    } else {
        TK::Extensions::ColorExtensions::SetAlpha(image, 0);
    }
}

void UIAddressableImage::SetSpriteToTarget(const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::Image* image = target.Get();
    if (!image) return;
    image->SetSprite(sprite);
    if (setNativeSize) {
        image->SetNativeSize();
    } else {
        TK::Extensions::ColorExtensions::SetAlpha(image, 255);
    }
}

void UIAddressableImage::Notify(bool fromCache) {
    // A copy: the callback may start the next load, which replaces it.
    if (const OnLoaded callback = onLoaded) callback(fromCache);
}

}  // namespace TK::Addressable

ENGINE_REGISTER_TYPE(TK::Addressable::UIAddressableImage);
