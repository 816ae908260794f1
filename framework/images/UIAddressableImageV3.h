#pragma once

#include <cstdint>

#include "framework/assets/IAssetManager.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace TK::Addressable {

// Shows a picture of the shared asset manager, always at its native size, with no callback
// and no unload of its own (the screen that owns the pictures unloads them). A picture the
// manager has loaded shows during LoadAsync; of several asked for, the last one asked shows.
class UIAddressableImageV3 : public Engine::Component {
    ENGINE_TYPE(UIAddressableImageV3, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIAddressableImageV3>& t) {
        t.Field("target", &UIAddressableImageV3::target);
    }

    void Construct(IAssetManager& manager) { assetManager = &manager; }
    void LoadAsync(const Engine::AssetReference& reference);
    // Editor aid: the image on the same object becomes the target.
    void AutoSetImage() { target = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

    // Where the sprite goes (authored).
    Engine::Ref<Engine::Image> target;
    IAssetManager* assetManager = nullptr;

private:
    void SetImage(const Engine::TypedAssetHandle<Engine::SpriteAsset>& handle);

    std::uint64_t serial_ = 0;
};

}  // namespace TK::Addressable
