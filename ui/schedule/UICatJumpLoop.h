#pragma once

// The small cat of the schedule screens' empty states: it rests at its place and, after a random
// wait within jumpIntervalRange, jumps (a punch up with a squash) and rests again, for as long
// as it is shown. Hidden, it stops at once where it is and is put back at rest when shown again.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class RectTransform;
}

namespace Brevant::UI::Schedule {

class UICatJumpLoop : public Engine::Component {
    ENGINE_TYPE(UICatJumpLoop, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UICatJumpLoop>& t);

    Engine::Vector2 jumpIntervalRange{2, 4};
    float jumpHeight = 36;
    float ScaleX = 0.15f, ScaleY = -0.15f;
    float initialXScale = 1, initialYScale = 1;
    Engine::Ref<Engine::RectTransform> initPos;
    Engine::Ref<Engine::RectTransform> recCat;

    void Reset();
    // Jumps made since shown (tests).
    int Jumps() const { return jumps; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine Loop(Engine::Ref<UICatJumpLoop> self);
    void Jump();

    Engine::SequenceHandle jump;
    Engine::RoutineHandle loop;
    int jumps = 0;
};

}  // namespace Brevant::UI::Schedule
