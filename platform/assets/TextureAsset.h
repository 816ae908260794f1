#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

// A picture file (catalogue type "Texture2D": PNG) decoded into a texture named after its
// key. The texture is shared: whoever keeps the pointer keeps the pixels.
class TextureAsset : public Asset {
    ENGINE_TYPE(TextureAsset, Asset)

public:
    TextureAsset() = default;
    explicit TextureAsset(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace Engine
