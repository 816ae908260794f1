/*
 * Tracks the enabled sprite renderers and measures the world rectangle each one covers. Enabling
 * appends a renderer to a static list and disabling removes it, so list order is enable order. The
 * list holds Refs, and readers skip entries whose object is gone.
 */
#include "platform/world/SpriteRenderer.h"

#include <algorithm>
#include <limits>

#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(SpriteRenderer);

namespace {
std::vector<Ref<SpriteRenderer>>& Enabled() {
    static std::vector<Ref<SpriteRenderer>> renderers;
    return renderers;
}
}  // namespace

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::DescribeType(TypeBuilder<SpriteRenderer>& t) {
    t.Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

std::vector<SpriteRenderer*> SpriteRenderer::AllEnabled() {
    std::vector<SpriteRenderer*> out;
    for (const Ref<SpriteRenderer>& ref : Enabled()) {
        if (SpriteRenderer* r = ref.Get()) out.push_back(r);
    }
    return out;
}

void SpriteRenderer::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<SpriteRenderer>& r) { return !r.Get(); });
    list.emplace_back(this);
}

void SpriteRenderer::OnDisable() {
    // Dead entries are swept here too, so the list does not grow with destroyed renderers.
    std::erase_if(Enabled(), [this](const Ref<SpriteRenderer>& r) { return !r.Get() || r == this; });
}

void SpriteRenderer::OnAfterCopy(const Component& source) {
    sprite_ = static_cast<const SpriteRenderer&>(source).sprite_;
}

// On false, min and max are left untouched.
bool SpriteRenderer::GetWorldBounds(Vector2& min, Vector2& max) const {
    if (!sprite_ || sprite_->Vertices().empty()) return false;
    const Matrix4x4& m = GetGameObject().GetTransform().LocalToWorldMatrix();
    // Inverted start values let the first vertex set both corners; the check above ensures there
    // is one.
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vector2 v : sprite_->Vertices()) {
        // Mirroring happens in local space, about the pivot, before the transform: with flipX,
        // vertex x 2 on an unrotated, unscaled object at x 10 lands at 8.
        const Vector3 w = m.MultiplyPoint3x4({flipX ? -v.x : v.x, flipY ? -v.y : v.y, 0});
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    return true;
}

}  // namespace Engine
