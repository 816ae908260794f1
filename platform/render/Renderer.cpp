/*
 * Draws each frame by first writing down all that is to be drawn, then painting only where that
 * list differs from the previous frame's. BuildPlan orders clears, sprites and canvases scene by
 * scene. The Collect methods turn those steps into items whose vertices are already in screen
 * pixels, and FinishItem drops the ones that touch no pixel. Compare turns differences into damage
 * boxes, and Paint redraws each box in tiles, with bands of tiles spread over worker threads.
 * Collecting has to be finished before painting starts, because the workers read current_ without
 * locks.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "platform/app/Application.h"
#include "platform/core/WorkerPool.h"
#include "platform/render/Framebuffer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/SortingLayer.h"
#include "platform/world/SpriteRenderer.h"

namespace Engine {

namespace {

// One thing to draw, in plan order.
struct PlanStep {
    // Each step fills only the pointer its kind needs; a ClearViewport or Sprite step also has a
    // camera, since both are pushed only while drawing through one.
    enum class Kind { ClearViewport, Sprite, Canvas } kind;
    Camera* camera = nullptr;  // null: screen pixels
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
};

// Null has two meanings: an overlay canvas, which needs no camera, or a canvas whose camera is not
// there. BuildPlan tells them apart by render mode: a world-space canvas without a camera is
// skipped, while a camera canvas without one is drawn in screen pixels.
Camera* CameraOf(const Canvas& canvas) {
    switch (canvas.GetRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return canvas.GetWorldCamera();
        case RenderMode::WorldSpace:
            return canvas.EventCamera();
    }
    return nullptr;
}

// Signed depth along the camera's forward axis, not straight-line distance: things side by side in
// one plane tie, and points behind the camera come out negative.
float DistanceFrom(const Camera& camera, Vector3 point) {
    Transform& t = camera.GetGameObject().GetTransform();
    return Dot(point - t.Position(), t.Forward());
}

// Goes through the scenes in order, so everything of a later scene lies over everything of an
// earlier one; layers, sorting orders and distances are compared only among things of one scene
// seen through one camera.
std::vector<PlanStep> BuildPlan() {
    std::vector<PlanStep> plan;
    SceneManager* scenes = SceneManager::TryCurrent();
    if (!scenes) return plan;
    std::vector<Scene*> order = scenes->GetLoadedScenes();
    // Appended last, so its objects are drawn over those of the loaded scenes.
    order.push_back(&scenes->GetSurvivorScene());

    const std::vector<Camera*> cameras = Camera::AllCameras();
    const std::vector<SpriteRenderer*> sprites = SpriteRenderer::AllEnabled();
    const std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder();
    Camera* mainCamera = Camera::Main();

    for (Scene* scene : order) {
        std::vector<Camera*> own;
        for (Camera* c : cameras) {
            if (&c->GetGameObject().GetScene() == scene) own.push_back(c);
        }
        // Lower depth draws first; cameras of equal depth keep the order in which AllCameras gave
        // them.
        std::stable_sort(own.begin(), own.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        // The survivor scene, when it has no camera of its own, is seen through the main camera.
        // That pass does not clear, as a clear would wipe what the loaded scenes have just drawn.
        const bool borrowMain = own.empty() && scene == &scenes->GetSurvivorScene() && mainCamera;

        struct Item {
            int layer, order;
            float distance;
            PlanStep step;
        };
        // Plans one camera's view of this scene: an optional clear, then its sprites and canvases
        // sorted together.
        auto drawThrough = [&](Camera* camera, bool clear) {
            if (clear) plan.push_back({PlanStep::Kind::ClearViewport, camera});
            std::vector<Item> items;
            for (SpriteRenderer* s : sprites) {
                if (&s->GetGameObject().GetScene() != scene) continue;
                const float d = DistanceFrom(*camera, s->GetGameObject().GetTransform().Position());
                items.push_back({SortingLayer::ValueOf(s->sortingLayerName),
                                 s->sortingOrder,
                                 d,
                                 {PlanStep::Kind::Sprite, camera, s, nullptr}});
            }
            for (Canvas* c : roots) {
                if (&c->GetGameObject().GetScene() != scene || CameraOf(*c) != camera) continue;
                // A camera canvas sorts by its set plane distance; the others sort by where their
                // transform really is.
                const float d = c->GetRenderMode() == RenderMode::ScreenSpaceCamera
                                    ? c->planeDistance
                                    : DistanceFrom(*camera, c->GetGameObject().GetTransform().Position());
                // Canvases take part as layer 0, so a sprite whose layer value is below 0 goes
                // under them and one above 0 goes over them, whatever the sorting orders say.
                items.push_back({0, c->SortingOrder(), d, {PlanStep::Kind::Canvas, camera, nullptr, c}});
            }
            // Within one layer and order the farthest comes first, so nearer things paint over it:
            // distance 10 is drawn before distance 5. On a full tie the stable sort keeps
            // insertion order, which puts canvases over sprites.
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
                if (a.layer != b.layer) return a.layer < b.layer;
                if (a.order != b.order) return a.order < b.order;
                return a.distance > b.distance;
            });
            for (const Item& i : items) plan.push_back(i.step);
        };
        // A background with zero alpha plans no clear, so this camera draws on top of whatever is
        // already there.
        for (Camera* camera : own) drawThrough(camera, camera->backgroundColor.a > 0);
        if (borrowMain) drawThrough(mainCamera, false);

        // Screen-pixel canvases, and camera canvases whose camera lives in another scene.
        for (Canvas* c : roots) {
            if (&c->GetGameObject().GetScene() != scene) continue;
            Camera* camera = CameraOf(*c);
            // Canvases already planned by drawThrough, for one of the scene's own cameras or for
            // the borrowed main camera, must not be added twice: a translucent canvas would blend
            // over itself.
            if (camera && std::find(own.begin(), own.end(), camera) != own.end()) continue;
            if (camera && borrowMain && camera == mainCamera) continue;
            if (!camera && c->GetRenderMode() == RenderMode::WorldSpace) continue;  // nobody sees it
            plan.push_back({PlanStep::Kind::Canvas, camera, nullptr, c});
        }
    }
    return plan;
}

// Enabled nested canvases that override sorting under `root`, by sorting order.
std::vector<Canvas*> SortingCanvasesUnder(const Canvas& root) {
    // The list is flat: comparing RootCanvas finds overriding canvases at any depth below the
    // root, not only its direct children.
    std::vector<Canvas*> out;
    CanvasUpdateRegistry* registry = CanvasUpdateRegistry::TryInstance();
    if (!registry) return out;
    for (Canvas* c : registry->EnabledCanvases()) {
        if (c != &root && c->OverrideSorting() && !c->IsRootCanvas() && &c->RootCanvas() == &root)
            out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

// Read the product from right to left: move the camera to the origin, undo its rotation, scale
// world units to pixels, then shift to the middle of the viewport. With 0.01 units per pixel and a
// viewport centre at x = 360, a point 2 units to the right of an unrotated camera lands at 200 +
// 360 = 560.
Matrix4x4 CameraMatrix(const Camera& camera) {
    const float perPixel = camera.WorldUnitsPerPixel();
    // Without a positive scale there is nothing to divide by; the zero matrix sends every point to
    // the origin, where triangles have no area.
    if (perPixel <= 0) return Matrix4x4::Zero();
    const Vector2 center = camera.PixelRect().Center();
    Transform& t = camera.GetGameObject().GetTransform();
    return Matrix4x4::Translate({center.x, center.y, 0}) *
           Matrix4x4::Scale({1.0f / perPixel, 1.0f / perPixel, 1}) *
           Matrix4x4::Rotate(t.Rotation().Inverse()) * Matrix4x4::Translate(-t.Position());
}

// Pixels possibly touched by vertices (one pixel of margin for the rasteriser's snapping),
// within `clip`; the whole clip when a vertex is not a number.
PixelBox VertexBounds(const RasterVertex* v, std::size_t n, const PixelBox& clip) {
    if (n == 0) return {};
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return clip;
    // The clamp keeps the conversion to int, and the extra pixel after it, within range for huge
    // coordinates. For x from 10.2 to 20.5 the box runs from 10 - 1 = 9 to 21 + 1 = 22, the end
    // excluded.
    auto lo = [](float f) { return static_cast<int>(std::clamp(std::floor(f), -1.0e8f, 1.0e8f)) - 1; };
    auto hi = [](float f) { return static_cast<int>(std::clamp(std::ceil(f), -1.0e8f, 1.0e8f)) + 1; };
    return PixelBox{lo(x0), lo(y0), hi(x1), hi(y1)}.Intersect(clip);
}

// Gives the upright box around the four projected corners, so under a rotated view the result is
// larger than the rectangle itself and clipping to it is looser than the true shape.
PixelBox ProjectRect(const Matrix4x4& worldToScreen, float xMin, float yMin, float xMax, float yMax) {
    const Vector3 corners[4] = {{xMin, yMin, 0}, {xMax, yMin, 0}, {xMax, yMax, 0}, {xMin, yMax, 0}};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vector3& c : corners) {
        const Vector3 p = worldToScreen.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return PixelBox::FromRect(x0, y0, x1, y1);
}

// What kind of thing an item's key names (the rest is the instance id).
enum class KeyKind : std::uint64_t { Clear = 1, Sprite = 2, Graphic = 3, Lids = 4 };
// The kind sits above bit 32 and the id below it. The id goes through an unsigned 32-bit value
// first, because a negative one would otherwise be sign-extended over the kind: kind 2 with id -1
// gives 0x2FFFFFFFF.
std::uint64_t KeyOf(KeyKind kind, int instanceId) {
    return (static_cast<std::uint64_t>(kind) << 32) | static_cast<std::uint32_t>(instanceId);
}

// What a component is to the draw walk, found once per class: the walk looks at every
// component of every object each frame, and a cached answer is far cheaper than three casts.
constexpr std::uint8_t kIsGraphic = 1, kIsCanvasGroup = 2, kIsCanvas = 4;
// Looks up the object's dynamic type, so the casts run only the first time a class is met. The map
// is shared and has no lock, so the draw walk has to stay on one thread.
std::uint8_t RolesOf(const Component& c) {
    static std::unordered_map<const std::type_info*, std::uint8_t> known;
    const std::type_info* type = &typeid(c);
    if (const auto found = known.find(type); found != known.end()) return found->second;
    const std::uint8_t roles = static_cast<std::uint8_t>((dynamic_cast<const Graphic*>(&c) ? kIsGraphic : 0) |
                                                         (dynamic_cast<const CanvasGroup*>(&c) ? kIsCanvasGroup : 0) |
                                                         (dynamic_cast<const Canvas*>(&c) ? kIsCanvas : 0));
    known.emplace(type, roles);
    return roles;
}

// Damage boxes kept apart at most; more are merged where that adds the fewest pixels.
constexpr std::size_t kMaxDamageBoxes = 16;
// Pixels painted together, all layers at once (32 KiB).
constexpr int kTileColumns = 256;
// Also the height of the band that Paint hands to one worker.
constexpr int kTileRows = 32;
// Pictures at least this large keep their resampled pixels between redraws.
constexpr std::int64_t kMinKeptPicture = 256 * 256;

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// Clearing a vector keeps its capacity, so the following frames fill the same storage; destroying
// the items is what releases their textures.
void Renderer::DrawList::Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
}

// Paints nothing by itself: the next Render sees the flag, ignores the previous list and redraws
// the whole screen.
void Renderer::Invalidate() {
    valid_ = false;
}

// One frame: collect, choose the damage, paint it, then keep the list as the reference for the
// next frame. When nothing changed, damage_ stays empty and no pixel is written.
void Renderer::Render(Framebuffer& target) {
    stats_ = {};
    damage_.clear();
    const PixelBox screen{0, 0, target.Width(), target.Height()};
    current_.Clear();
    Collect(current_, screen);
    // Has to follow Collect, whose item bounds it measures, and come before Paint, which uses the
    // keep pointers it sets.
    KeepPictures(screen);

    // The previous list describes the target only if the target is the same size and carries the
    // stamp seen at the end of the last Render. Otherwise something else may have drawn there, and
    // differences between the lists would not be enough.
    lastFull_ = !valid_ || target.Stamp() != targetStamp_ || target.Width() != targetWidth_ ||
                target.Height() != targetHeight_;
    if (lastFull_) {
        damage_.push_back(screen);
    } else {
        Compare(previous_, current_);
    }
    // Boxes may overlap. Each tile is built up from an opaque ground or from an item that hides
    // it, so a pixel painted twice ends with the same value instead of being blended twice.
    for (const PixelBox& box : damage_) Paint(target, box);

    std::swap(previous_, current_);
    current_.Clear();  // let go of last frame's textures
    valid_ = true;
    // Read after painting, so that a change of stamp caused by this painting counts as the
    // renderer's own; an earlier reading could make the next frame a full redraw for nothing.
    targetStamp_ = target.Stamp();
    targetWidth_ = target.Width();
    targetHeight_ = target.Height();
}

// Expands the same plan that Collect uses but draws nothing: each root is followed by the
// overriding canvases below it, which share the root's camera.
std::vector<DrawnCanvas> Renderer::CanvasesInDrawOrder() {
    std::vector<DrawnCanvas> out;
    for (const PlanStep& step : BuildPlan()) {
        if (step.kind != PlanStep::Kind::Canvas) continue;
        out.push_back({step.canvas, step.camera});
        for (Canvas* nested : SortingCanvasesUnder(*step.canvas)) out.push_back({nested, step.camera});
    }
    return out;
}

// ---- the draw list ----

void Renderer::Collect(DrawList& out, const PixelBox& screen) const {
    for (const PlanStep& step : BuildPlan()) {
        // Without a camera, world coordinates already are screen pixels and the viewport is the
        // whole screen.
        View view{Matrix4x4::Identity(), screen};
        if (step.camera) {
            view.worldToScreen = CameraMatrix(*step.camera);
            const Rect r = step.camera->PixelRect();
            view.viewport = PixelBox::FromRect(r.XMin(), r.YMin(), r.XMax(), r.YMax()).Intersect(screen);
        }
        switch (step.kind) {
            case PlanStep::Kind::ClearViewport: {
                DrawItem item;
                item.key = KeyOf(KeyKind::Clear, step.camera->GetInstanceID());
                item.isFill = true;
                item.fill = Color32::From(step.camera->backgroundColor);
                // A clear counts as hiding its whole viewport whatever its colour's alpha, because
                // PaintTile fills it rather than blending it.
                item.clip = item.bounds = item.hides = view.viewport;
                if (!item.bounds.Empty()) out.items.push_back(std::move(item));
                break;
            }
            case PlanStep::Kind::Sprite:
                CollectSprite(out, *step.sprite, view);
                break;
            case PlanStep::Kind::Canvas:
                CollectCanvasWithNested(out, *step.canvas, view);
                break;
        }
    }
}

// Draws the canvas's own tree first, then the overriding canvases met on the way, which therefore
// lie over all of it wherever they sit in the hierarchy.
void Renderer::CollectCanvasWithNested(DrawList& out, Canvas& canvas, const View& view) const {
    std::vector<Canvas*> nested;
    auto collect = [&](Canvas& c) {
        GameObject& go = c.GetGameObject();
        // The walk starts in the middle of the hierarchy for a nested canvas, so the alpha of the
        // groups above it has to be fetched here; a group on the object itself is applied by
        // CollectTree.
        const float alpha = go.GetParent() ? CanvasGroup::EffectiveAlpha(*go.GetParent()) : 1.0f;
        CollectTree(out, go, c, alpha, view, nested);
    };
    collect(canvas);
    std::stable_sort(nested.begin(), nested.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    // Goes by index and reads the size again each turn, because collecting one canvas can append
    // those nested inside it, and growing the vector would invalidate iterators.
    for (std::size_t i = 0; i < nested.size(); ++i) collect(*nested[i]);
}

// Visits a parent before its children and the children in order, so that later ones paint over
// earlier ones. The alpha is passed by value: a group affects its own object and what is below it,
// not its siblings.
void Renderer::CollectTree(DrawList& out, GameObject& go, const Canvas& owner, float alpha, const View& view,
                           std::vector<Canvas*>& nested) const {
    if (!go.ActiveInHierarchy()) return;
    const std::size_t count = go.ComponentCount();
    bool drawsHere = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = go.GetComponentAt(i);
        const std::uint8_t roles = RolesOf(c);
        if ((roles & kIsCanvasGroup) && c.IsActiveAndEnabled()) {
            const auto& group = static_cast<const CanvasGroup&>(c);
            // Under a parent alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores the
            // groups above.
            alpha = group.ignoreParentGroups ? group.alpha : alpha * group.alpha;
        } else if ((roles & kIsCanvas) && &c != &owner) {
            // The owner is excluded by the test above; otherwise an overriding canvas would put
            // itself back in the list each time it was collected, and the loop in
            // CollectCanvasWithNested would not end.
            auto& canvas = static_cast<Canvas&>(c);
            if (!canvas.IsActiveAndEnabled()) return;  // a disabled canvas hides its subtree
            if (canvas.OverrideSorting()) {
                nested.push_back(&canvas);
                return;
            }
        }
        drawsHere = drawsHere || (roles & kIsGraphic);
    }
    // A second pass, because a group may come after the graphic among the components and its alpha
    // must already be counted.
    for (std::size_t i = 0; drawsHere && i < count; ++i) {
        Component& c = go.GetComponentAt(i);
        if (!(RolesOf(c) & kIsGraphic)) continue;
        const auto& graphic = static_cast<const Graphic&>(c);
        if (graphic.IsDrawn()) CollectGraphic(out, graphic, alpha, view);
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) CollectTree(out, go.GetChild(i), owner, alpha, view, nested);
}

// Settles tint and clip before touching any vertex, so graphics that are fully transparent or
// clipped away cost little. One that fades out simply leaves the list, and Compare then damages
// the place where it was.
void Renderer::CollectGraphic(DrawList& out, const Graphic& graphic, float alpha, const View& view) const {
    const Mesh& mesh = graphic.GetMesh();
    if (mesh.Empty()) return;
    Color tint = graphic.RendererColor();
    PixelBox clip = view.viewport;
    const std::shared_ptr<Material> material = graphic.MaterialForRendering();
    if (material && material != Material::DefaultUI()) {
        tint = tint * material->GetMainColor();
        if (material->HasVector("_ClipRect")) {
            // Clip rectangles are given in world space as xMin, yMin, xMax, yMax. That is why they
            // go through worldToScreen alone and not through the graphic's own matrix.
            const Vector4 r = material->GetVector("_ClipRect");
            clip = clip.Intersect(ProjectRect(view.worldToScreen, r.x, r.y, r.z, r.w));
        }
    }
    tint.a *= alpha;
    if (tint.a <= 0) return;
    if (graphic.HasClipRect()) {
        const Rect r = graphic.ClipRect();
        clip = clip.Intersect(ProjectRect(view.worldToScreen, r.XMin(), r.YMin(), r.XMax(), r.YMax()));
    }
    if (clip.Empty()) return;

    const Matrix4x4 m = view.worldToScreen * graphic.GetRectTransform().LocalToWorldMatrix();
    // The eye-lid material: the graphic shows only inside a centred band of its rect ("_X" of its
    // width, "_Y" of its height) and black lids cover the rest.
    if (material && material->ShaderName() == Material::kEyeLidsShader) {
        const Rect r = graphic.GetRectTransform().GetRect();
        const float bx = std::clamp(material->GetFloat("_X"), 0.0f, 1.0f) * r.width;
        const float by = std::clamp(material->GetFloat("_Y"), 0.0f, 1.0f) * r.height;
        // Centred in the rect: with x = -100, a width of 200 and "_X" at 0.5, bx is 100 and the
        // band runs from -50 to 50.
        const Rect band{r.x + (r.width - bx) / 2, r.y + (r.height - by) / 2, bx, by};
        // Taken before the clip is narrowed to the band, since the lids lie outside the band and
        // would be cut away by the narrowed one.
        const PixelBox lidClip = clip;
        // A band without width or height leaves an empty clip: the graphic is not drawn and the
        // lids cover the whole rect.
        clip = bx > 0 && by > 0 ? clip.Intersect(ProjectRect(m, band.XMin(), band.YMin(), band.XMax(), band.YMax()))
                                : PixelBox{};
        if (!clip.Empty()) CollectGraphicMesh(out, graphic, tint, clip, m);
        CollectLids(out, graphic, m, r, band, tint.a, lidClip);
        return;
    }
    CollectGraphicMesh(out, graphic, tint, clip, m);
}

// Copies the mesh to the end of the shared arrays, with positions in screen pixels. Indices stay
// relative to the item's first vertex, so SameDrawing can compare them byte for byte even when the
// item has moved within the arrays.
void Renderer::CollectGraphicMesh(DrawList& out, const Graphic& graphic, Color tint, const PixelBox& clip,
                                  const Matrix4x4& m) const {
    const Mesh& mesh = graphic.GetMesh();
    DrawItem item;
    item.key = KeyOf(KeyKind::Graphic, graphic.GetInstanceID());
    item.clip = clip;
    item.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    const std::size_t n = mesh.positions.size();
    // Colours and uvs count only when there is one per vertex; otherwise the tint stands alone and
    // the uv is zero.
    const bool hasColors = mesh.colors.size() == n, hasUv = mesh.uv0.size() == n;
    out.vertices.resize(item.firstVertex + n);
    RasterVertex* v = out.vertices.data() + item.firstVertex;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = m.MultiplyPoint3x4(mesh.positions[i]);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].color = hasColors ? mesh.colors[i].ToColor() * tint : tint;
        v[i].uv = hasUv ? mesh.uv0[i] : Vector2{};
    }
    item.vertexCount = static_cast<std::uint32_t>(n);
    out.indices.insert(out.indices.end(), mesh.indices.begin(), mesh.indices.end());
    item.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    item.texture = graphic.MainTexture();
    FinishItem(out, item, item.texture.get());
}

void Renderer::CollectLids(DrawList& out, const Graphic& graphic, const Matrix4x4& m, const Rect& r, const Rect& band,
                           float alpha, const PixelBox& clip) const {
    DrawItem item;
    // After the graphic's own item in the list, so that the lids lie over it.
    item.key = KeyOf(KeyKind::Lids, graphic.GetInstanceID());
    item.clip = clip;
    item.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    const Color black{0, 0, 0, alpha};
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        // Counted from the item's own first vertex, as for meshes: the second quad starts at 4
        // wherever the item lies in the list.
        const std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size()) - item.firstVertex;
        const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        for (const Vector3& c : corners) {
            const Vector3 p = m.MultiplyPoint3x4(c);
            out.vertices.push_back({p.x, p.y, black, {}});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
    };
    // The upper and lower lids take the full width and the side lids only the band's height. The
    // four do not overlap, so translucent black is not blended twice where they meet.
    quad(r.XMin(), band.YMax(), r.XMax(), r.YMax());        // upper lid
    quad(r.XMin(), r.YMin(), r.XMax(), band.YMin());        // lower lid
    quad(r.XMin(), band.YMin(), band.XMin(), band.YMax());  // left of the band
    quad(band.XMax(), band.YMin(), r.XMax(), band.YMax());  // right of the band
    item.vertexCount = static_cast<std::uint32_t>(out.vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<std::uint32_t>(out.indices.size()) - item.firstIndex;
    // With "_X" and "_Y" both 1 the band fills the rect, every quad is empty and no item is added.
    if (item.vertexCount == 0) return;
    FinishItem(out, item, nullptr);
}

void Renderer::CollectSprite(DrawList& out, const SpriteRenderer& renderer, const View& view) const {
    const std::shared_ptr<Sprite>& sprite = renderer.GetSprite();
    if (!sprite || renderer.color.a <= 0) return;
    PixelBox clip = view.viewport;
    if (renderer.PropertyBlock().HasVector("_ClipRect")) {
        const Vector4 r = renderer.PropertyBlock().GetVector("_ClipRect");
        clip = clip.Intersect(ProjectRect(view.worldToScreen, r.x, r.y, r.z, r.w));
    }
    if (clip.Empty()) return;
    const auto& points = sprite->Vertices();
    const auto& uv = sprite->UV();
    const auto& triangles = sprite->Triangles();
    const Matrix4x4 m = view.worldToScreen * renderer.GetGameObject().GetTransform().LocalToWorldMatrix();
    // Mirrors about the sprite's local origin, before the transform is applied. Flipping one axis
    // reverses the winding, which the rasteriser accepts.
    const float sx = renderer.flipX ? -1.0f : 1.0f, sy = renderer.flipY ? -1.0f : 1.0f;

    DrawItem item;
    item.key = KeyOf(KeyKind::Sprite, renderer.GetInstanceID());
    item.clip = clip;
    item.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 p = m.MultiplyPoint3x4({points[i].x * sx, points[i].y * sy, 0});
        out.vertices.push_back({p.x, p.y, renderer.color, i < uv.size() ? uv[i] : Vector2{}});
    }
    item.vertexCount = static_cast<std::uint32_t>(points.size());
    for (auto t : triangles) out.indices.push_back(static_cast<std::uint32_t>(t));
    item.indexCount = static_cast<std::uint32_t>(triangles.size());
    item.texture = sprite->Texture();
    FinishItem(out, item, item.texture.get());
}

// Expects the item's vertices and indices to be the last in the list, because it discards an
// unseen item by cutting the arrays back to where the item began.
void Renderer::FinishItem(DrawList& out, DrawItem& item, const Texture2D* texture) const {
    // The shared white picture multiplies by one: drawn untextured.
    if (texture == Texture2D::WhiteTexture().get()) {
        item.texture.reset();
        texture = nullptr;
    }
    if (texture) {
        // The texture pointer stays the same when its texels or modes are changed, so version and
        // mode are stored for SameDrawing to notice. Bilinear with repeat gives 1 + 2 = 3.
        item.textureVersion = texture->Version();
        item.textureMode = static_cast<std::uint8_t>((texture->filterMode == FilterMode::Bilinear ? 1 : 0) |
                                                     (texture->wrapMode == TextureWrapMode::Repeat ? 2 : 0));
    }
    const RasterVertex* v = out.vertices.data() + item.firstVertex;
    item.bounds = VertexBounds(v, item.vertexCount, item.clip);
    if (item.bounds.Empty()) {
        out.vertices.resize(item.firstVertex);
        out.indices.resize(item.firstIndex);
        return;
    }
    // One opaque untextured quad hides what is below it.
    const std::uint32_t* idx = out.indices.data() + item.firstIndex;
    PixelBox covered;
    // The indices must be exactly 0 1 2, 2 3 0, the layout AxisAlignedQuadCoverage expects.
    // Testing the alpha of one vertex is enough, since that call accepts only quads of one colour.
    if (!texture && item.vertexCount == 4 && item.indexCount == 6 && v[0].color.a >= 1.0f && idx[0] == 0 &&
        idx[1] == 1 && idx[2] == 2 && idx[3] == 2 && idx[4] == 3 && idx[5] == 0 &&
        Rasterizer::AxisAlignedQuadCoverage(v[0], v[1], v[2], v[3], covered)) {
        // Uses the exact coverage, not the bounds: those include a pixel of margin that the quad
        // does not paint, and hiding what is below there would lose it.
        item.hides = covered.Intersect(item.clip);
    }
    out.items.push_back(std::move(item));
}

// Lets large textured quads keep their resampled pixels from frame to frame, found again by item
// key.
void Renderer::KeepPictures(const PixelBox& screen) {
    ++frame_;
    // At most two screens of pixels are kept in all, 5,054,400 at 1080 x 2340. Items are served in
    // draw order, and one that no longer fits is sampled as it is drawn.
    std::int64_t budget = 2 * screen.Area();
    for (DrawItem& item : current_.items) {
        const std::int64_t area = item.bounds.Area();
        if (!item.texture || item.indexCount != 6 || area < kMinKeptPicture || area > budget) continue;
        budget -= area;
        KeptPicture& kept = pictures_[item.key];
        // Another texture under the same key starts over. Holding the texture here also prevents a
        // new one from getting the old address, which the plain pointer inside the quad could not
        // tell apart.
        if (kept.texture != item.texture) {
            kept.texture = item.texture;
            kept.quad = {};
        }
        kept.frame = frame_;
        // Points into pictures_, so that container must not move its values when later items are
        // inserted.
        item.keep = &kept.quad;
    }
    // Drops pictures not claimed in this frame. Items in previous_ may still point to them, but
    // painting follows only the pointers in current_.
    std::erase_if(pictures_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

// ---- what changed ----

bool Renderer::SameDrawing(const DrawList& a, const DrawItem& x, const DrawList& b, const DrawItem& y) {
    // Cheap fields come first, so most of the work on vertices is spared when something obvious
    // differs. The hides box is left out because it follows from what is compared.
    if (x.isFill != y.isFill || !(x.fill == y.fill) || x.texture != y.texture ||
        x.textureVersion != y.textureVersion || x.textureMode != y.textureMode || !(x.clip == y.clip) ||
        !(x.bounds == y.bounds) || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) {
        return false;
    }
    // Eight floats leave no padding, whose stray bytes could make equal vertices differ. Comparing
    // bytes is stricter than comparing values: 0 and -0 count as a change, which costs only a
    // repaint.
    static_assert(sizeof(RasterVertex) == 8 * sizeof(float), "vertices compare as bytes");
    return std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(RasterVertex)) == 0 &&
           std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                       x.indexCount * sizeof(std::uint32_t)) == 0;
}

// Matches the two lists in order by what drew each item. A pixel outside every damaged box
// is reached by the same items, drawn the same way, in the same order, as in the frame before:
// matched pairs that differ, items only in one list, and items skipped over are all damaged.
void Renderer::Compare(const DrawList& before, const DrawList& now) {
    previousByKey_.clear();
    // Runs backwards so that, should a key occur twice, its first position is the one that stays
    // in the map.
    for (std::uint32_t i = static_cast<std::uint32_t>(before.items.size()); i-- > 0;)
        previousByKey_[before.items[i].key] = i;
    // The first old item not yet matched; it only moves forward. With A B C D before and A C B D
    // now, C skips over B and damages it, B is then found behind j and damaged at its new bounds,
    // and A and D match.
    std::size_t j = 0;
    for (const DrawItem& item : now.items) {
        if (j >= before.items.size() || before.items[j].key != item.key) {
            const auto found = previousByKey_.find(item.key);
            if (found == previousByKey_.end() || found->second < j) {
                AddDamage(item.bounds);  // new here, or moved before what was already matched
                continue;
            }
            for (; j < found->second; ++j) AddDamage(before.items[j].bounds);
        }
        const DrawItem& old = before.items[j++];
        if (!SameDrawing(before, old, now, item)) {
            AddDamage(old.bounds);
            AddDamage(item.bounds);
        }
    }
    // Old items left at the end have no match in the new list, so the places they covered are
    // painted again.
    for (; j < before.items.size(); ++j) AddDamage(before.items[j].bounds);
}

// Keeps the list short by merging. The boxes together cover at least every box added, though they
// may cover more.
void Renderer::AddDamage(PixelBox box) {
    if (box.Empty()) return;
    // Take in every box it overlaps enough that painting both as one costs no more than apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage_.size(); ++i) {
            const PixelBox joined = damage_[i].Union(box);
            const std::int64_t apart = damage_[i].Area() + box.Area();
            // Allows an eighth more pixels than painting apart. Two 100 x 10 strips with a gap of
            // 2 rows join, 2200 against a limit of 2250; with a gap of 3 rows it is 2300 and they
            // stay apart.
            if (joined.Area() <= apart + apart / 8) {
                // The grown box may now reach boxes already looked at, so the scan starts again.
                box = joined;
                damage_[i] = damage_.back();
                damage_.pop_back();
                merged = true;
                break;
            }
        }
    }
    if (damage_.size() < kMaxDamageBoxes) {
        damage_.push_back(box);
        return;
    }
    // The list is full and nothing merged cheaply, so the box joins the one that grows by the
    // fewest pixels.
    std::size_t best = 0;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < damage_.size(); ++i) {
        const std::int64_t growth = damage_[i].Union(box).Area() - damage_[i].Area();
        if (growth < bestGrowth) bestGrowth = growth, best = i;
    }
    const PixelBox joined = damage_[best].Union(box);
    damage_[best] = damage_.back();
    damage_.pop_back();
    // The joined box may now merge with others, so it is added like a new one. One place has just
    // been freed, so this call cannot reach the limit again.
    AddDamage(joined);
}

// ---- painting ----

void Renderer::Paint(Framebuffer& target, const PixelBox& damaged) {
    // In tiles small enough to stay in the cache while every layer is blended over them, each
    // starting at the topmost item that hides it. Bands of tiles are painted side by side: they
    // write apart rows (of the picture and of every kept picture), so each pixel is blended
    // exactly as one thread would.
    const PixelBox box = damaged.Intersect({0, 0, target.Width(), target.Height()});
    if (box.Empty()) return;
    // Done before any worker starts: a picture that has to start over resets buffers that all the
    // bands share.
    for (const DrawItem& item : current_.items) {
        if (item.keep) {
            Rasterizer::PrepareKept(current_.vertices.data() + item.firstVertex, item.vertexCount,
                                    current_.indices.data() + item.firstIndex, item.indexCount, item.texture.get(),
                                    target.Width(), target.Height(), *item.keep);
        }
    }
    Color32* pixels = target.MutablePixels();
    const int width = target.Width(), height = target.Height();
    // Rounded up, so 70 rows make 3 bands of 32, 32 and 6 rows, counted from the bottom of the
    // box.
    const std::size_t bands = static_cast<std::size_t>((box.y1 - box.y0 + kTileRows - 1) / kTileRows);
    // Each band counts into its own entry and the sums are made afterwards, so the workers need no
    // lock.
    bandStats_.assign(bands, {});
    // Run must not return before every band is done: the lambda refers to local variables, and the
    // totals below read what the bands wrote.
    WorkerPool::Shared().Run(bands, [&](std::size_t band) {
        const int y = box.y0 + static_cast<int>(band) * kTileRows;
        for (int x = box.x0; x < box.x1; x += kTileColumns) {
            PaintTile(pixels, width, height, {x, y, std::min(box.x1, x + kTileColumns), std::min(box.y1, y + kTileRows)},
                      bandStats_[band]);
        }
    });
    for (const Rasterizer::Stats& band : bandStats_) {
        stats_.triangles += band.triangles;
        stats_.pixels += band.pixels;
    }
}

void Renderer::PaintTile(Color32* pixels, int width, int height, const PixelBox& box, Rasterizer::Stats& stats) const {
    // Scans from the top down and leaves start one past the item found, or 0 when there is none.
    // An empty hides box contains no tile, so ordinary items are passed over.
    const std::vector<DrawItem>& items = current_.items;
    // Nothing below the topmost item that hides the whole box can show.
    std::size_t start = items.size();
    while (start > 0 && !items[start - 1].hides.Contains(box)) --start;
    // The row offset is computed in size_t, so it does not overflow int on very large pictures.
    auto fill = [&](const PixelBox& r, Color32 color) {
        for (int y = r.y0; y < r.y1; ++y) {
            Framebuffer::Fill(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + r.x0,
                              static_cast<std::size_t>(r.x1 - r.x0), color);
        }
    };
    // With no hiding item, the tile starts from opaque black, which replaces the old pixels so
    // that nothing of the last frame shows through. With item 3 of 5 hiding it, start is 4, steps
    // back to 3, and items 3 and 4 are drawn.
    if (start == 0) {
        fill(box, {0, 0, 0, 255});
    } else {
        --start;
    }
    for (std::size_t k = start; k < items.size(); ++k) {
        const DrawItem& item = items[k];
        if (!item.bounds.Intersects(box)) continue;
        if (item.isFill) {
            fill(item.clip.Intersect(box), item.fill);
            continue;
        }
        // Clipped to the tile as well as to the item. A pixel's value does not depend on the clip
        // box, so tiles meet without seams and a partial redraw matches a full one.
        Rasterizer::DrawTriangles(pixels, width, height, current_.vertices.data() + item.firstVertex, item.vertexCount,
                                  current_.indices.data() + item.firstIndex, item.indexCount, item.texture.get(),
                                  item.clip.Intersect(box), &stats, item.keep);
    }
}

}  // namespace Engine
