#pragma once

#include <functional>
#include <memory>

#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace TK::Addressable {

// An image whose picture is loaded by asset reference. The base keeps the target and the
// show and clear rules; its own load only records its arguments. UIAddressableImageV1 and
// UIAddressableImageV2 load.
class UIAddressableImage : public Engine::Component {
    ENGINE_TYPE(UIAddressableImage, Engine::Component)

public:
    // Told whether the picture came from a cache.
    using OnLoaded = std::function<void(bool fromCache)>;

    static void DescribeType(Engine::TypeBuilder<UIAddressableImage>& t) {
        t.Field("target", &UIAddressableImage::target);
    }

    virtual void LoadAsync(const Engine::AssetReference& reference, bool setNativeSize,
                           OnLoaded onLoaded = {});
    virtual void Unload();

    Engine::Image* Target() const { return target.Get(); }
    // Editor aid: the image on the same object becomes the target.
    void AutoSetImage() { target = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

    // Where the sprite goes (authored).
    Engine::Ref<Engine::Image> target;
    // A load this image started failed: nothing arrives, the picture stays cleared.
    Engine::Event<> LoadFailed;

protected:
    // No sprite; without native size transparent, with native size zero wide (height and alpha kept).
    void ResetTarget();
    // The sprite; with native size the sprite's size (alpha untouched), otherwise opaque.
    void SetSpriteToTarget(const std::shared_ptr<Engine::Sprite>& sprite);
    void Notify(bool fromCache);

    bool setNativeSize = false;
    OnLoaded onLoaded;
};

}  // namespace TK::Addressable
