/*
 * Collects the sprite renderers below its object on enable, then in LateUpdate turns the mask's
 * world corners into a rectangle and hands it to them when it differs from the last one sent. The
 * last rectangle survives disabling; the property block and the renderer list start anew on
 * enable.
 */
#include "framework/mesh/UIClipAble.h"

ENGINE_REGISTER_TYPE(UGUIExtend::UIClipAble);

namespace UGUIExtend {

namespace {
constexpr const char* kClipRectId = "_ClipRect";
constexpr float kSameRect = 9.9999994e-11f;  // squared difference below this: unchanged
}  // namespace

void UIClipAble::DescribeType(Engine::TypeBuilder<UIClipAble>& t) {
    t.Field("mask", &UIClipAble::mask);
}

void UIClipAble::OnEnable() {
    materialBlock = {};
    renderers.clear();
    for (Engine::SpriteRenderer* r : GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        renderers.emplace_back(r);
    }
}

void UIClipAble::LateUpdate() {
    const Engine::RectTransform* rect = mask.Get();
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Engine::Vector4 r{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    const Engine::Vector4 d{r.x - clipRect.x, r.y - clipRect.y, r.z - clipRect.z, r.w - clipRect.w};
    // One edge moved by 0.001 gives 1e-6 and is sent; moved by 0.000001 it gives 1e-12 and counts
    // as unchanged.
    if (d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < kSameRect) return;
    clipRect = r;
    materialBlock.SetVector(kClipRectId, clipRect);
    for (const Engine::Ref<Engine::SpriteRenderer>& ref : renderers) {
        if (Engine::SpriteRenderer* renderer = ref.Get()) renderer->SetPropertyBlock(materialBlock);
    }
}

}  // namespace UGUIExtend
