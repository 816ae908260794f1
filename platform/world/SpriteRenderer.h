#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Engine {

// Draws a sprite in world space at its object's transform: the sprite's polygon in world
// units (its pixels over its pixels per unit, about its pivot), tinted by `color`, mirrored
// by flipX / flipY. Cameras draw the renderers of their own scene, ordered by sorting layer,
// then sortingOrder, then farther from the camera first, together with the canvases the camera
// shows (Renderer.h has the whole order).
// The sprite is an asset reference shared with copies, not a described field.
class SpriteRenderer : public Component {
    ENGINE_TYPE(SpriteRenderer, Component)

public:
    SpriteRenderer() = default;
    ~SpriteRenderer() override;
    static void DescribeType(TypeBuilder<SpriteRenderer>& t);

    // Enabled renderers on objects active in the hierarchy, in the order they were enabled.
    static std::vector<SpriteRenderer*> AllEnabled();

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Per-renderer shader inputs over the shared look, kept by value (not copied with the
    // object). The software renderer reads "_ClipRect" (world x min, y min, x max, y max).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock_; }

    // World-space bounds of the drawn sprite (x, y min and max); false without a sprite.
    bool GetWorldBounds(Vector2& min, Vector2& max) const;

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterCopy(const Component& source) override;

private:
    std::shared_ptr<Sprite> sprite_;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace Engine
