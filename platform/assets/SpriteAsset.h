#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/ui/Sprite.h"

namespace Engine {

// A picture file (catalogue type "Sprite": PNG) as one sprite over the whole texture.
// Catalogue settings: "pixelsPerUnit" (100), "pivot" ([0.5, 0.5]), "border" (nine-slice
// borders in pixels: [left, bottom, right, top]).
class SpriteAsset : public Asset {
    ENGINE_TYPE(SpriteAsset, Asset)

public:
    SpriteAsset() = default;
    explicit SpriteAsset(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    const std::shared_ptr<Texture2D>& Texture() const;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace Engine
