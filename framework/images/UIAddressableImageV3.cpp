/*
 * Asks the asset manager for a sprite handle and puts the finished sprite on the target image. A
 * request answered at once is applied inside LoadAsync, and any other by a completion callback,
 * provided its serial is still the latest. Both paths end in SetImage, so a failure is treated
 * alike in each.
 */
#include "framework/images/UIAddressableImageV3.h"

#include "framework/extensions/GraphicExtensions.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"

namespace TK::Addressable {

void UIAddressableImageV3::LoadAsync(const Engine::AssetReference& reference) {
    if (!assetManager) {
        TKLog::LogError("[UIAddressableImageV3]no IAssetManager: the image was not injected");
        return;
    }
    // Counts requests answered at once too: with one pending as 1, a loaded picture takes 2, and
    // the late completion finds 1 against 2.
    const std::uint64_t serial = ++serial_;
    Engine::TypedAssetHandle<Engine::SpriteAsset> handle;
    if (assetManager->TryGetOrLoadObjectAsync(reference, handle)) {
        SetImage(handle);
        return;
    }
    const Engine::Ref<UIAddressableImageV3> self(this);
    handle.OnCompleted([self, serial](const Engine::TypedAssetHandle<Engine::SpriteAsset>& done) {
        // An older request arriving late does not replace the picture asked for since.
        if (auto* image = self.Get(); image && image->serial_ == serial) image->SetImage(done);
    });
}

void UIAddressableImageV3::SetImage(const Engine::TypedAssetHandle<Engine::SpriteAsset>& handle) {
    switch (handle.Status()) {
        case Engine::LoadStatus::Failed:
            TKLog::LogWarning("[UIAddressableImageV3]Sprite load failed.");
            // Returning before the target is touched leaves the earlier picture showing.
            return;
        case Engine::LoadStatus::Succeeded:
            if (Engine::Image* image = target.Get(); image && handle.Result()) {
                TK::Extensions::ImageExtensions::SetSpriteAndFit(*image, handle.Result()->GetSprite());
            }
            return;
        case Engine::LoadStatus::None:
            return;
    }
}

}  // namespace TK::Addressable

ENGINE_REGISTER_TYPE(TK::Addressable::UIAddressableImageV3);
ENGINE_INJECTABLE(TK::Addressable::UIAddressableImageV3);
