#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Sprite.h"

namespace Engine {

// Draws a sprite (or a plain colour without one) in one of four ways:
//   Simple  the sprite stretched over the rect (preserveAspect: fitted inside it at the pivot;
//           useSpriteMesh: the sprite's own polygon)
//   Sliced  nine-slice: corners keep their size, edges stretch along one axis, the centre
//           both ways (skipped without fillCenter); borders that do not fit are scaled down
//   Tiled   the part inside the borders repeated at its own size from the bottom-left,
//           the last row and column cut; edges repeat along their length (beyond 16,384
//           tiles the tiles grow, so a tiny sprite cannot blow up the mesh)
//   Filled  only fillAmount of the sprite: Horizontal / Vertical from fillOrigin, or Radial
//           90 / 180 / 360 swept from fillOrigin, clockwise or not
// Sizes: a sprite pixel is 1 / PixelsPerUnit() layout units, where PixelsPerUnit() is the
// sprite's pixels per unit over the canvas's reference pixels per unit; sliced and tiled
// borders also divide by pixelsPerUnitMultiplier.
// The sprite is an asset reference, not a described field: templates set it through SetSprite;
// Instantiate shares it with the copy.
class Image : public Graphic, public ILayoutElement {
    ENGINE_TYPE(Image, Graphic)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;
    ~Image() override;
    static void DescribeType(TypeBuilder<Image>& t);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (selectable sprite swaps).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    Type GetImageType() const { return type_; }
    void SetImageType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool UseSpriteMesh() const { return useSpriteMesh_; }
    void SetUseSpriteMesh(bool value);
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    // At least 0.01.
    void SetPixelsPerUnitMultiplier(float value);
    // Pointer hits need at least this alpha in the sprite at the point (0: anywhere in the rect).
    float AlphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float value) { alphaHitTestMinimumThreshold_ = value; }

    float PixelsPerUnit() const;
    float MultipliedPixelsPerUnit() const { return PixelsPerUnit() * pixelsPerUnitMultiplier_; }
    bool HasBorder() const;

    // The rect takes the sprite's size (anchors collapsed to anchorMin).
    void SetNativeSize() override;
    std::shared_ptr<Texture2D> MainTexture() const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

    // ILayoutElement: the sprite's size; sliced and tiled images need at least their borders.
    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnAfterCopy(const Component& source) override;

    void GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) const;
    void GenerateSpriteMesh(VertexHelper& vh, bool preserveAspect) const;
    void GenerateSlicedSprite(VertexHelper& vh) const;
    void GenerateTiledSprite(VertexHelper& vh) const;
    void GenerateFilledSprite(VertexHelper& vh, bool preserveAspect) const;
    // The rect the sprite is drawn in (x0, y0, x1, y1): padding trimmed, aspect kept if asked.
    Vector4 GetDrawingDimensions(bool preserveAspect) const;
    // Shrinks r to the sprite's aspect about the rect transform's pivot.
    void PreserveSpriteAspectRatio(Rect& r, Vector2 spriteSize) const;
    // Borders scaled down on an axis where they do not fit the rect together.
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    // Appends a quad (x0, y0)-(x1, y1) with uv (u0, v0)-(u1, v1), two triangles.
    static void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool useSpriteMesh_ = false;
    float pixelsPerUnitMultiplier_ = 1;
    float alphaHitTestMinimumThreshold_ = 0;
};

// Draws a texture (or white) over the rect with a uv rect.
class RawImage : public Graphic {
    ENGINE_TYPE(RawImage, Graphic)

public:
    static void DescribeType(TypeBuilder<RawImage>& t);

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    Rect UVRect() const { return uvRect_; }
    void SetUVRect(Rect r);

    std::shared_ptr<Texture2D> MainTexture() const override;
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnAfterCopy(const Component& source) override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine

ENGINE_ENUM(Engine::Image::Type, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM(Engine::Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
