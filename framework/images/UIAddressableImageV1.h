#pragma once

#include <cstdint>

#include "framework/images/UIAddressableImage.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/SpriteAsset.h"

namespace TK::Addressable {

// Loads with a hold of its own, checked on its own object, and gives it back on Unload or
// when another picture is asked for. Asking again for the picture it shows (or is loading)
// does nothing. A load that fails, or that is given up because the object went inactive,
// is forgotten, so asking again loads again.
class UIAddressableImageV1 : public UIAddressableImage {
    ENGINE_TYPE(UIAddressableImageV1, UIAddressableImage)

public:
    static void DescribeType(Engine::TypeBuilder<UIAddressableImageV1>& t) {
        t.Field("resetTargetOnLoad", &UIAddressableImageV1::resetTargetOnLoad);
    }

    void LoadAsync(const Engine::AssetReference& reference, bool setNativeSize,
                   OnLoaded onLoaded = {}) override;
    // Gives the load back and forgets the reference; the sprite stays on the image and the
    // callback stays recorded.
    void Unload() override;

    // The reference of the current load or sprite; an empty key when there is none.
    const Engine::AssetReference& AssetRef() const { return assetRef; }
    const Engine::AssetHandle& Handle() const { return handle; }
    bool IsLoading() const { return loading_; }

    // Clear the image when a new load starts (authored).
    bool resetTargetOnLoad = true;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Arrive(Engine::SpriteAsset* asset);
    void Forget();

    Engine::AssetHandle handle;
    Engine::AssetReference assetRef;
    // Which request an arrival belongs to: only the latest one shows.
    std::uint64_t serial_ = 0;
    bool loading_ = false;
};

}  // namespace TK::Addressable
