#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/SpriteRenderer.h"

namespace UGUIExtend {

// Keeps the world renderers below it (effects, sprites) clipped to the world rectangle of
// `mask` by handing it to their shaders as "_ClipRect" through one property block. The
// renderers are collected when it is enabled; the rectangle is compared every frame and
// sent only when it changed.
class UIClipAble : public Engine::Component {
    ENGINE_TYPE(UIClipAble, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIClipAble>& t);

    // x min, y min, x max, y max of the last rectangle sent.
    Engine::Vector4 ClipRect() const { return clipRect; }
    std::size_t RendererCount() const { return renderers.size(); }

    Engine::Ref<Engine::RectTransform> mask;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::MaterialPropertyBlock materialBlock;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;
    Engine::Vector4 clipRect{};
};

}  // namespace UGUIExtend
