/*
 * Fetches a sprite through the injected cache loader and puts it on the target, numbering each
 * request so that a late answer can be told from the current one. The flag and callback are stored
 * before the request goes out, since a cached sprite is answered during the call.
 */
#include "framework/images/UIAddressableImageV2.h"

#include <memory>
#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"

namespace TK::Addressable {

void UIAddressableImageV2::InjectFields(Engine::FieldInjection<UIAddressableImageV2>& f) {
    f.Field(&UIAddressableImageV2::loader);
}

void UIAddressableImageV2::LoadAsync(const Engine::AssetReference& reference, bool setNativeSizeFlag,
                                     OnLoaded callback) {
    setNativeSize = setNativeSizeFlag;
    onLoaded = std::move(callback);
    if (resetTargetOnLoad) ResetTarget();
    // Taken before the loader check, so a call that stops there still outdates requests in flight.
    const std::uint64_t serial = ++serial_;
    AddressableCacheLoader* cacheLoader = loader.Get();
    if (!cacheLoader) {
        TKLog::LogError(
            "[UIAddressableImageV2]no AddressableCacheLoader: bind the screen's loader in its container");
        return;
    }
    // The answer may come after this component is gone; the Ref is read again then, and null ends
    // the callback.
    const Engine::Ref<UIAddressableImageV2> self(this);
    cacheLoader->LoadAsync(reference,
                           [self, serial](const std::shared_ptr<Engine::Sprite>& sprite, bool fromCache) {
                               auto* image = self.Get();
                               // An older request arriving late does not replace the picture asked for since.
                               if (!image || image->serial_ != serial) return;
                               image->SetSpriteToTarget(sprite);
                               image->Notify(fromCache);
                           });
}

}  // namespace TK::Addressable

ENGINE_REGISTER_TYPE(TK::Addressable::UIAddressableImageV2);
ENGINE_INJECTABLE(TK::Addressable::UIAddressableImageV2);
