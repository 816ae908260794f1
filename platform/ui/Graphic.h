#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/Material.h"
#include "platform/ui/Mesh.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/VertexHelper.h"

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

// Base of everything drawn in the UI. A graphic keeps a mesh in its rect transform's local
// space; the renderer draws it with LocalToWorldMatrix, MainTexture(), MaterialForRendering(),
// the renderer tint, the canvas groups' alpha and the clip rect.
//
// Mesh life: SetVerticesDirty() (colour, rect size, sprite, anything shape-related) marks it;
// the UI update in the frame's layout phase rebuilds dirty meshes once: OnPopulateMesh fills a
// VertexHelper, the IMeshModifiers on the object edit it, the result becomes GetMesh().
// A graphic whose rect changed size is marked by that update itself.
//
// Hit testing (the event system): HitTest = raycast target, active, not culled (by Cull or by
// clipping), point inside the rect (shrunk by raycastPadding) and Raycast, which asks every
// ICanvasRaycastFilter on the object and its ancestors (canvas groups: blocksRaycasts; masks:
// inside their rect; graphics: IsRaycastLocationValid) up to a canvas that overrides sorting.
class Graphic : public Component, public ICanvasRaycastFilter {
    ENGINE_TYPE(Graphic, Component)

public:
    Graphic();
    ~Graphic() override;
    static void DescribeType(TypeBuilder<Graphic>& t);

    // ---- colour ----
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    Color32 GetColor32() const { return Color32::From(color_); }
    void SetColor32(Color32 c) { SetColor(c.ToColor()); }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    float GetAlpha() const { return color_.a; }

    // A tint multiplied in at draw time without touching the mesh (selectable transitions).
    Color RendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c) { rendererColor_ = c; }
    // Tweens the renderer tint to `target` (alpha too when useAlpha) over `duration` seconds;
    // 0 sets it at once. A new cross-fade replaces a running one.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Alpha of the canvas groups above (1 when none).
    float InheritedAlpha() const;

    // ---- raycasts ----
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // x left, y bottom, z right, w top: positive values shrink the hit area.
    Vector4 RaycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Vector4 padding) { raycastPadding_ = padding; }
    // The custom hit filter of this graphic (true: anywhere in the rect). Override it.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;
    // The filter chain over this object and its ancestors (see above).
    bool Raycast(Vector2 screenPoint, const Camera* camera) const;
    // Whether a pointer at the screen point hits this graphic.
    bool HitTest(Vector2 screenPoint, const Camera* camera) const;

    // ---- material and texture ----
    // The own material, or DefaultMaterial() when none was set.
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return material_ != nullptr; }
    virtual std::shared_ptr<Material> DefaultMaterial() const { return Material::DefaultUI(); }
    // GetMaterial() passed through the IMaterialModifiers on the object.
    std::shared_ptr<Material> MaterialForRendering() const;
    // What uv0 samples: the material's "_MainTex", else the white texture. Images answer their sprite's.
    virtual std::shared_ptr<Texture2D> MainTexture() const;

    // ---- visibility and clipping ----
    // Hidden from drawing and from pointer hits without being disabled (still laid out).
    bool Cull() const { return cull_; }
    void SetCull(bool cull) { cull_ = cull; }
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool value);
    // Clip rect in world space handed down by RectMask2D / Mask above (updated each frame).
    bool HasClipRect() const { return hasClip_; }
    Rect ClipRect() const { return clipRect_; }
    // Wholly outside the clip rect: not drawn.
    bool IsCulledByClipping() const { return culledByClip_; }
    // Whether the renderer draws it: active and enabled, not culled either way, not the
    // hidden graphic of a Mask.
    bool IsDrawn() const;

    // ---- rebuilds ----
    void SetAllDirty();
    // Virtual so that a graphic can react to every mark (a text re-reading its markup).
    virtual void SetVerticesDirty();
    void SetMaterialDirty();
    // Tells the layout above that this graphic's preferred size may have changed.
    void SetLayoutDirty();
    bool IsVerticesDirty() const { return verticesDirty_; }
    bool IsMaterialDirty() const { return materialDirty_; }
    // Rebuilds now what is dirty (the UI update calls this; tests and bakers may too).
    void Rebuild();
    // The mesh built last (empty before the first rebuild).
    const Mesh& GetMesh() const { return mesh_; }
    // Bumped at every mesh rebuild (renderer caches key on it).
    std::uint64_t MeshVersion() const { return meshVersion_; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The rect the mesh is built for (no pixel snapping: the local rect).
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 point) const { return point; }
    virtual void SetNativeSize() {}

protected:
    // Fills the mesh: by default one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Builds the mesh from OnPopulateMesh and the modifiers. Override to hand a ready mesh
    // to WorkMesh() instead.
    virtual void UpdateGeometry();
    virtual void UpdateMaterial() {}
    Mesh& WorkMesh() { return mesh_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnAfterCopy(const Component& source) override;

private:
    friend class CanvasUpdateRegistry;
    void UpdateClipping(std::uint64_t generation);
    void CheckRectChanged();

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Vector4 raycastPadding_{};
    bool maskable_ = true;
    std::shared_ptr<Material> material_;

    Color rendererColor_ = Color::White();
    TweenHandle crossFade_;
    bool cull_ = false;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    Mesh mesh_;
    std::uint64_t meshVersion_ = 0;
    Rect lastRect_{};

    bool hasClip_ = false;
    bool culledByClip_ = false;
    Rect clipRect_{};
    std::vector<Ref<Component>> clippers_;
    std::uint64_t clipperGeneration_ = 0;
};

}  // namespace Engine
