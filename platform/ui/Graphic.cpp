/*
 * Turns change marks into meshes and answers pointer hits for UI elements. Setters only raise the
 * vertex and material flags, which Rebuild clears as it does the work; layout marks go straight to
 * LayoutRebuilder. Clipping runs beside this: UpdateClipping intersects the rects of the clippers
 * above and leaves a cull flag that HitTest and IsDrawn both read. The renderer tint is kept apart
 * from the mesh colour, so a cross-fade causes no rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Graphic);

namespace {
// One scratch builder reused by every rebuild (main thread); a nested rebuild makes its own.
struct Scratch {
    VertexHelper helper;
    // True while an UpdateGeometry call is filling the helper; clearing it for a nested call would
    // wipe the outer call's vertices.
    bool inUse = false;
};
Scratch& SharedScratch() {
    static Scratch scratch;
    return scratch;
}

// Axis-aligned box around the four world corners. For a rotated rect it is larger than the rect
// itself: a 100 x 100 square turned by 45 degrees gives about 141 x 141.
Rect WorldBounds(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::DescribeType(TypeBuilder<Graphic>& t) {
    // The material, the renderer tint and the cull flag are not described here; OnAfterCopy
    // carries them over to a copy.
    t.Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("raycastPadding", &Graphic::raycastPadding_)
        .Field("maskable", &Graphic::maskable_);
}

void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    crossFade_.Kill();
    // Without useAlpha the current tint alpha stays: a target of (1, 0, 0, 1) at tint alpha 0.3
    // becomes (1, 0, 0, 0.3).
    const Color to = useAlpha ? target : target.WithAlpha(rendererColor_.a);
    if (duration <= 0 || !IsLiveInHierarchy()) {
        rendererColor_ = to;
        return;
    }
    // The closures look the graphic up through a Ref on every call, so a step that finds it gone
    // reads white and writes nothing.
    const Ref<Graphic> self(this);
    crossFade_ = TweenManager::Default()
                     .To([self] { return self.Get() ? self.Get()->rendererColor_ : Color::White(); },
                         [self](Color c) {
                             if (Graphic* g = self.Get()) g->rendererColor_ = c;
                         },
                         to, duration)
                     .SetEase(Ease::Linear)
                     .SetUpdate(ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Normal)
                     .SetTarget(this)
                     .SetLink(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(rendererColor_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

float Graphic::InheritedAlpha() const {
    return CanvasGroup::EffectiveAlpha(GetGameObject());
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const {
    return true;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    if (!IsActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* go = &GetGameObject(); go; go = go->GetParent()) {
        bool stopAbove = false;
        for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
            const Component& c = go->GetComponentAt(i);
            if (c.IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<const Canvas*>(&c); canvas && canvas->IsEnabled() && canvas->overrideSorting) {
                // Only noted here: the remaining components of this object are still asked before
                // the walk ends.
                stopAbove = true;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(&c);
            if (!filter || !c.IsEnabled()) continue;
            if (const auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
                // Skips groups only; masks and graphics further up can still refuse the point.
                if (ignoreParentGroups) continue;
                if (group->ignoreParentGroups) ignoreParentGroups = true;
                // A group that ignores its parents still applies its own blocksRaycasts.
                if (!group->blocksRaycasts) return false;
            } else if (!filter->IsRaycastLocationValid(screenPoint, camera)) {
                return false;
            }
        }
        if (stopAbove) break;
    }
    return true;
}

bool Graphic::HitTest(Vector2 screenPoint, const Camera* camera) const {
    if (!raycastTarget_ || !IsActiveAndEnabled() || cull_ || culledByClip_) return false;
    // The plain flags and the rect are tested first, so the walk over all ancestors runs only for
    // points that are inside.
    if (!RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera, raycastPadding_)) {
        return false;
    }
    return Raycast(screenPoint, camera);
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return material_ ? material_ : DefaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material_ == material) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::MaterialForRendering() const {
    std::shared_ptr<Material> m = GetMaterial();
    for (Component* c : GetGameObject().GetComponents<Component>()) {
        if (!c->IsEnabled()) continue;
        // Modifiers chain in component order, each receiving the result of the one before.
        if (auto* modifier = dynamic_cast<IMaterialModifier*>(c)) m = modifier->GetModifiedMaterial(m);
    }
    return m;
}

std::shared_ptr<Texture2D> Graphic::MainTexture() const {
    // The material is used without a null check, so an override of DefaultMaterial must return
    // one.
    if (auto t = GetMaterial()->MainTexture()) return t;
    return Texture2D::WhiteTexture();
}

void Graphic::SetMaskable(bool value) {
    if (maskable_ == value) return;
    maskable_ = value;
    // Forgets the generation of the collected list, so that the next UpdateClipping with a nonzero
    // generation gathers the clippers again.
    clipperGeneration_ = 0;
}

bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled() || cull_ || culledByClip_) return false;
    const Mask* mask = GetComponent<Mask>();
    return !(mask && mask->IsActiveAndEnabled() && !mask->ShowMaskGraphic());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
}

void Graphic::SetLayoutDirty() {
    // Looks the transform up without adding one, unlike GetRectTransform; an object that has none
    // has no layout to mark.
    if (RectTransform* rt = GetGameObject().GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::Rebuild() {
    if (verticesDirty_) {
        // Cleared before the build, so a mark made while the mesh is being filled survives for the
        // next update.
        verticesDirty_ = false;
        lastRect_ = GetRectTransform().GetRect();
        UpdateGeometry();
        ++meshVersion_;
    }
    if (materialDirty_) {
        materialDirty_ = false;
        UpdateMaterial();
    }
}

void Graphic::CheckRectChanged() {
    // Sets the flag directly, so overrides of SetVerticesDirty do not run for a change found here.
    if (GetRectTransform().GetRect() != lastRect_) verticesDirty_ = true;
}

void Graphic::UpdateGeometry() {
    Scratch& shared = SharedScratch();
    VertexHelper local;
    const bool useShared = !shared.inUse;
    VertexHelper& vh = useShared ? shared.helper : local;
    if (useShared) shared.inUse = true;
    vh.Clear();
    const Rect r = GetRectTransform().GetRect();
    // A negative side skips the fill and leaves the helper empty, yet the modifiers still run; a
    // zero side is filled as usual.
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
    for (Component* c : GetGameObject().GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c)) modifier->ModifyMesh(vh);
    }
    vh.FillMesh(mesh_);
    // Released only after FillMesh has read the helper.
    if (useShared) shared.inUse = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = GetColor32();
    vh.Clear();
    // Corners go bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal from 0 to 2 and both wind clockwise with y up.
    vh.AddVert({r.XMin(), r.YMin(), 0}, c, {0, 0});
    vh.AddVert({r.XMin(), r.YMax(), 0}, c, {0, 1});
    vh.AddVert({r.XMax(), r.YMax(), 0}, c, {1, 1});
    vh.AddVert({r.XMax(), r.YMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rt = GetGameObject().GetRectTransform()) return *rt;
    // Despite being const, this adds a RectTransform to an object that lacks one.
    return RectTransform::GetOrAdd(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::NearestTo(GetGameObject());
}

Rect Graphic::GetPixelAdjustedRect() const {
    return GetRectTransform().GetRect();
}

void Graphic::Awake() {
    RectTransform::GetOrAdd(GetGameObject());
}

void Graphic::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterGraphic(*this);
    clipperGeneration_ = 0;
    SetAllDirty();
}

void Graphic::OnDisable() {
    crossFade_.Kill();
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterGraphic(*this);
    // Marked on the way out too, so the layout above can stop counting this graphic.
    SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
    clipperGeneration_ = 0;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnAfterCopy(const Component& source) {
    if (const auto* g = dynamic_cast<const Graphic*>(&source)) {
        // Copies the pointer: source and copy share one Material, and a property changed on it
        // shows in both.
        material_ = g->material_;
        rendererColor_ = g->rendererColor_;
        cull_ = g->cull_;
    }
    verticesDirty_ = materialDirty_ = true;
}

void Graphic::UpdateClipping(std::uint64_t generation) {
    // Reset before the early returns, so a graphic that is not maskable or has no working clipper
    // ends up unclipped. clipRect_ keeps its old value then and means something only while
    // hasClip_ is set.
    hasClip_ = false;
    culledByClip_ = false;
    if (!maskable_) return;
    if (clipperGeneration_ != generation) {
        clipperGeneration_ = generation;
        clippers_.clear();
        // Starts at the parent, so a clipper does not clip its own object. Disabled ones are
        // collected as well; the loop below checks their state on every call, so toggling one
        // needs no new list.
        for (const GameObject* go = GetGameObject().GetParent(); go; go = go->GetParent()) {
            for (Component* c : go->GetComponents<Component>()) {
                if (dynamic_cast<IClipper*>(c)) clippers_.emplace_back(c);
            }
        }
    }
    Rect clip;
    for (const Ref<Component>& ref : clippers_) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Rect r;
        if (!dynamic_cast<IClipper*>(c)->GetWorldClipRect(r)) continue;
        // The first rect is taken whole, later ones narrow it: x ranges 390..690 and 315..465
        // leave 390..465.
        clip = hasClip_ ? clip.Intersect(r) : r;
        hasClip_ = true;
    }
    if (!hasClip_) return;
    clipRect_ = clip;
    const Rect bounds = WorldBounds(GetRectTransform());
    // An empty intersection culls everything. As the bounds may exceed a rotated rect, a graphic
    // just outside the clip can stay unculled, but none that reaches into it is dropped.
    culledByClip_ = clip.width <= 0 || clip.height <= 0 || !bounds.Overlaps(clip);
}

}  // namespace Engine
