#pragma once

// A text that rises and fades over a widget (gained interaction points and the like), spawned
// from a pool by its generator and given back to it when it has faded.

#include <string>

#include "platform/content/ValueTypes.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/text/Text.h"


namespace Engine {
class Graphic;
class Transform;
}  // namespace Engine

namespace Brevant::UI {

// Floats and flying pictures: one sequence of `duration` moving `moved` to (x, y) (x on the
// default ease, y on yEase; its local position, or its world position when `world`), scaling
// it to endScale and fading `faded` (when given) to 0 on fadeEase. It ends with `moved`.
struct FlightDraw {
    float x = 0, y = 0, startScale = 1, endScale = 1, duration = 1;
    // Each value uniformly from its closed range (Engine::Random).
    static FlightDraw From(Engine::FloatRange xRange, Engine::FloatRange yRange, Engine::FloatRange startScaleRange,
                           Engine::FloatRange endScaleRange, Engine::FloatRange durationRange);
};
Engine::SequenceHandle PlayFlight(Engine::Transform& moved, Engine::Graphic* faded, const FlightDraw& draw, bool world,
                                  Engine::Ease yEase, Engine::Ease fadeEase);

class UIFloatingText : public Engine::Component {
    ENGINE_TYPE(UIFloatingText, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIFloatingText>& t) { t.Field("text", &UIFloatingText::text); }

    Engine::Ref<Engine::Text> text;
    // The pool the text goes back to (set by its generator); none: it is destroyed.
    Engine::Ref<Engine::SpawnPool> spawnPool;

    // Sets the text, draws x, y, start and end scale and duration from their ranges
    // (Engine::Random), starts at the start scale, fully opaque, then in one sequence of that
    // duration moves to (x, y) locally (y with yEase), scales to the end scale and fades out
    // with fadeEase; when it ends the text goes back to its pool.
    void Show(const std::string& value, Engine::FloatRange xRange, Engine::FloatRange yRange,
              Engine::FloatRange startScaleRange, Engine::FloatRange endScaleRange, Engine::FloatRange durationRange,
              Engine::Ease yEase, Engine::Ease fadeEase);

    bool IsShowing() const { return sequence_.IsPlaying(); }

private:
    void Finish();

    Engine::SequenceHandle sequence_;
};

// Generate(text) spawns a floating text from pfbFloating under this object and shows it with
// the generator's ranges and eases. The pool is spawnPool, or the one on this object.
class UIFloatingTextGenerator : public Engine::Component {
    ENGINE_TYPE(UIFloatingTextGenerator, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIFloatingTextGenerator>& t);

    Engine::Ref<Engine::GameObject> pfbFloating;
    Engine::FloatRange moveXRange;
    Engine::FloatRange moveYRange{100, 100};
    Engine::FloatRange durationRange{1, 1};
    Engine::FloatRange startScaleRange{1, 1};
    Engine::FloatRange endScaleRange{1, 1};
    Engine::Ease moveYEase = Engine::Ease::OutQuad;
    Engine::Ease fadeEase = Engine::Ease::InQuad;
    Engine::Ref<Engine::SpawnPool> spawnPool;

    // The floating text made (null, logged, without a template or pool).
    UIFloatingText* Generate(const std::string& text);
};

}  // namespace Brevant::UI
