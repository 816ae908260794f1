#pragma once

#include <cstdint>

#include "framework/assets/AddressableCacheLoader.h"
#include "framework/images/UIAddressableImage.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class C>
class FieldInjection;
}  // namespace Engine

namespace TK::Addressable {

// Loads through the screen's cache loader, which keeps the sprite for the screen's life: a
// cached picture shows during LoadAsync. When pictures are asked for one after another, the
// last one asked for shows, whatever order they arrive in.
class UIAddressableImageV2 : public UIAddressableImage {
    ENGINE_TYPE(UIAddressableImageV2, UIAddressableImage)

public:
    static void DescribeType(Engine::TypeBuilder<UIAddressableImageV2>& t) {
        t.Field("resetTargetOnLoad", &UIAddressableImageV2::resetTargetOnLoad);
    }
    static void InjectFields(Engine::FieldInjection<UIAddressableImageV2>& f);

    void LoadAsync(const Engine::AssetReference& reference, bool setNativeSize,
                   OnLoaded onLoaded = {}) override;
    // The sprite stays with the cache loader; the callback stays recorded.
    void Unload() override {}

    // Clear the image when a new load starts (authored).
    bool resetTargetOnLoad = true;
    // The screen's cache (injected from the screen's container).
    Engine::Ref<AddressableCacheLoader> loader;

private:
    std::uint64_t serial_ = 0;
};

}  // namespace TK::Addressable
