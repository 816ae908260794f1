#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Application.h"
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
    enum class Kind { ClearViewport, Sprite, Canvas } kind;
    Camera* camera = nullptr;  // null: screen pixels
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
};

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

float DistanceFrom(const Camera& camera, Vector3 point) {
    Transform& t = camera.GetGameObject().GetTransform();
    return Dot(point - t.Position(), t.Forward());
}

std::vector<PlanStep> BuildPlan() {
    std::vector<PlanStep> plan;
    SceneManager* scenes = SceneManager::TryCurrent();
    if (!scenes) return plan;
    std::vector<Scene*> order = scenes->GetLoadedScenes();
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
        std::stable_sort(own.begin(), own.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        const bool borrowMain = own.empty() && scene == &scenes->GetSurvivorScene() && mainCamera;

        struct Item {
            int layer, order;
            float distance;
            PlanStep step;
        };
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
                const float d = c->GetRenderMode() == RenderMode::ScreenSpaceCamera
                                    ? c->planeDistance
                                    : DistanceFrom(*camera, c->GetGameObject().GetTransform().Position());
                items.push_back({0, c->SortingOrder(), d, {PlanStep::Kind::Canvas, camera, nullptr, c}});
            }
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
                if (a.layer != b.layer) return a.layer < b.layer;
                if (a.order != b.order) return a.order < b.order;
                return a.distance > b.distance;
            });
            for (const Item& i : items) plan.push_back(i.step);
        };
        for (Camera* camera : own) drawThrough(camera, camera->backgroundColor.a > 0);
        if (borrowMain) drawThrough(mainCamera, false);

        // Screen-pixel canvases, and camera canvases whose camera lives in another scene.
        for (Canvas* c : roots) {
            if (&c->GetGameObject().GetScene() != scene) continue;
            Camera* camera = CameraOf(*c);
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

Matrix4x4 CameraMatrix(const Camera& camera) {
    const float perPixel = camera.WorldUnitsPerPixel();
    if (perPixel <= 0) return Matrix4x4::Zero();
    const Vector2 center = camera.PixelRect().Center();
    Transform& t = camera.GetGameObject().GetTransform();
    return Matrix4x4::Translate({center.x, center.y, 0}) *
           Matrix4x4::Scale({1.0f / perPixel, 1.0f / perPixel, 1}) *
           Matrix4x4::Rotate(t.Rotation().Inverse()) * Matrix4x4::Translate(-t.Position());
}

Color32 ToColor32(Color c) {
    return Color32::From(c);
}

}  // namespace

PixelBox Renderer::ProjectRect(const View& view, float xMin, float yMin, float xMax, float yMax) const {
    const Vector3 corners[4] = {{xMin, yMin, 0}, {xMax, yMin, 0}, {xMax, yMax, 0}, {xMin, yMax, 0}};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vector3& c : corners) {
        const Vector3 p = view.worldToScreen.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return PixelBox::FromRect(x0, y0, x1, y1);
}

void Renderer::Render(Framebuffer& target) {
    target_ = &target;
    stats_ = {};
    target.Clear({0, 0, 0, 255});
    const PixelBox full{0, 0, target.Width(), target.Height()};
    for (const PlanStep& step : BuildPlan()) {
        View view{Matrix4x4::Identity(), full};
        if (step.camera) {
            view.worldToScreen = CameraMatrix(*step.camera);
            const Rect r = step.camera->PixelRect();
            view.viewport = PixelBox::FromRect(r.XMin(), r.YMin(), r.XMax(), r.YMax()).Intersect(full);
        }
        switch (step.kind) {
            case PlanStep::Kind::ClearViewport:
                target.FillRect(view.viewport.x0, view.viewport.y0, view.viewport.x1, view.viewport.y1,
                                ToColor32(step.camera->backgroundColor));
                break;
            case PlanStep::Kind::Sprite:
                DrawSprite(*step.sprite, view);
                break;
            case PlanStep::Kind::Canvas:
                DrawCanvasWithNested(*step.canvas, view);
                break;
        }
    }
    target_ = nullptr;
}

std::vector<DrawnCanvas> Renderer::CanvasesInDrawOrder() {
    std::vector<DrawnCanvas> out;
    for (const PlanStep& step : BuildPlan()) {
        if (step.kind != PlanStep::Kind::Canvas) continue;
        out.push_back({step.canvas, step.camera});
        for (Canvas* nested : SortingCanvasesUnder(*step.canvas)) out.push_back({nested, step.camera});
    }
    return out;
}

void Renderer::DrawCanvasWithNested(Canvas& canvas, const View& view) {
    std::vector<Canvas*> nested;
    DrawCanvas(canvas, view, nested);
    std::stable_sort(nested.begin(), nested.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (std::size_t i = 0; i < nested.size(); ++i) DrawCanvas(*nested[i], view, nested);
}

void Renderer::DrawCanvas(Canvas& canvas, const View& view, std::vector<Canvas*>& nested) {
    GameObject& go = canvas.GetGameObject();
    const float alpha = go.GetParent() ? CanvasGroup::EffectiveAlpha(*go.GetParent()) : 1.0f;
    DrawTree(go, canvas, alpha, view, nested);
}

void Renderer::DrawTree(GameObject& go, const Canvas& owner, float alpha, const View& view,
                        std::vector<Canvas*>& nested) {
    if (!go.ActiveInHierarchy()) return;
    const std::size_t count = go.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = go.GetComponentAt(i);
        if (auto* group = dynamic_cast<CanvasGroup*>(&c); group && group->IsActiveAndEnabled()) {
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        } else if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && canvas != &owner) {
            if (!canvas->IsActiveAndEnabled()) return;  // a disabled canvas hides its subtree
            if (canvas->OverrideSorting()) {
                nested.push_back(canvas);
                return;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&go.GetComponentAt(i)); graphic && graphic->IsDrawn()) {
            DrawGraphic(*graphic, alpha, view);
        }
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) DrawTree(go.GetChild(i), owner, alpha, view, nested);
}

void Renderer::DrawGraphic(const Graphic& graphic, float alpha, const View& view) {
    const Mesh& mesh = graphic.GetMesh();
    if (mesh.Empty()) return;
    Color tint = graphic.RendererColor();
    PixelBox clip = view.viewport;
    const std::shared_ptr<Material> material = graphic.MaterialForRendering();
    if (material && material != Material::DefaultUI()) {
        tint = tint * material->GetMainColor();
        if (material->HasVector("_ClipRect")) {
            const Vector4 r = material->GetVector("_ClipRect");
            clip = clip.Intersect(ProjectRect(view, r.x, r.y, r.z, r.w));
        }
    }
    tint.a *= alpha;
    if (tint.a <= 0) return;
    if (graphic.HasClipRect()) {
        const Rect r = graphic.ClipRect();
        clip = clip.Intersect(ProjectRect(view, r.XMin(), r.YMin(), r.XMax(), r.YMax()));
    }
    if (clip.Empty()) return;

    const Matrix4x4 m = view.worldToScreen * graphic.GetRectTransform().LocalToWorldMatrix();
    const std::size_t n = mesh.positions.size();
    const bool hasColors = mesh.colors.size() == n, hasUv = mesh.uv0.size() == n;
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = m.MultiplyPoint3x4(mesh.positions[i]);
        RasterVertex& v = vertices_[i];
        v.x = p.x;
        v.y = p.y;
        v.color = hasColors ? mesh.colors[i].ToColor() * tint : tint;
        v.uv = hasUv ? mesh.uv0[i] : Vector2{};
    }
    const std::shared_ptr<Texture2D> texture = graphic.MainTexture();
    Rasterizer::DrawTriangles(*target_, vertices_.data(), n, mesh.indices.data(), mesh.indices.size(),
                              texture.get(), clip, &stats_);
}

void Renderer::DrawSprite(const SpriteRenderer& renderer, const View& view) {
    const std::shared_ptr<Sprite>& sprite = renderer.GetSprite();
    if (!sprite || renderer.color.a <= 0) return;
    const auto& points = sprite->Vertices();
    const auto& uv = sprite->UV();
    const auto& triangles = sprite->Triangles();
    const Matrix4x4 m = view.worldToScreen * renderer.GetGameObject().GetTransform().LocalToWorldMatrix();
    const float sx = renderer.flipX ? -1.0f : 1.0f, sy = renderer.flipY ? -1.0f : 1.0f;
    vertices_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 p = m.MultiplyPoint3x4({points[i].x * sx, points[i].y * sy, 0});
        vertices_[i] = {p.x, p.y, renderer.color, i < uv.size() ? uv[i] : Vector2{}};
    }
    indices_.assign(triangles.begin(), triangles.end());
    PixelBox clip = view.viewport;
    if (renderer.PropertyBlock().HasVector("_ClipRect")) {
        const Vector4 r = renderer.PropertyBlock().GetVector("_ClipRect");
        clip = clip.Intersect(ProjectRect(view, r.x, r.y, r.z, r.w));
        if (clip.Empty()) return;
    }
    Rasterizer::DrawTriangles(*target_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                              sprite->Texture().get(), clip, &stats_);
}

}  // namespace Engine
