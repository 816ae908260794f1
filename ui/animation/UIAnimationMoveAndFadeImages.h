#pragma once

// An endless conveyor of images along a line: each image travels from one spacing before the
// first place to the last place at `speed` layout units per second, invisible for its first
// spacing, fading in over fadeRange.x spacings, visible until fadeRange.y spacings and fading
// out until it arrives; then it starts again. Not a UIAnimation: it runs from its Start.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"

namespace Brevant::UI::UIAnimation {

class UIAnimationMoveAndFadeImages : public Engine::Component {
    ENGINE_TYPE(UIAnimationMoveAndFadeImages, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnimationMoveAndFadeImages>& t);

    Engine::Vector2 fadeRange{1, 2};
    std::vector<Engine::Ref<Engine::Image>> images;
    float xSpace = 0;
    float ySpace = 0;
    float speed = 100;

    int ImagesCount() const { return static_cast<int>(images.size()); }
    void Pause();
    void Continue();
    // The layout the editor gives: image i at i spacings, each with the alpha of its place.
    void LayOut();
    // The alpha of an image that has travelled `d` seconds of a cycle of n spacings of T seconds.
    static float AlphaAt(float d, float spacingTime, int count, Engine::Vector2 fadeRange);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static Engine::Routine Run(Engine::Ref<UIAnimationMoveAndFadeImages> self, Engine::Ref<Engine::Image> image);
    Engine::SequenceHandle Build(Engine::Image& image) const;
    void MoveInSiblingOrder(Engine::Image& image) const;
    float SpacingTime() const;

    Engine::Vector2 endPos{};
    Engine::Vector2 lastPos{};
    Engine::Vector2 startPos{};
};

}  // namespace Brevant::UI::UIAnimation
