#pragma once

// Shakes of a transform (an authored preset, or a jolt in a fixed pattern), the click effect
// spawned where the player touches the screen, and a feedback player started shortly after its
// object is shown.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/tween/EaseDescription.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/effects/FeedbackPlayer.h"

namespace TK::Notification {
class Notification;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}

namespace Brevant::UI::Effect {

// Shakes the target's local position (layout units) with one of its presets; the strength
// fades out towards the end and the target ends where it started.
class ShakeEffect : public Engine::Component {
    ENGINE_TYPE(ShakeEffect, Engine::Component)
public:
    struct Setting {
        ENGINE_STRUCT(Setting)
        Engine::Ease Ease = Engine::Ease::Linear;
        float Duration = 1;
        Engine::Vector2 Strength{10, 10};
        int Vibrato = 10;
        float Randomness = 90;
        static void DescribeType(Engine::TypeBuilder<Setting>& t);
    };
    static void DescribeType(Engine::TypeBuilder<ShakeEffect>& t);

    Engine::Ref<Engine::Transform> target;
    Setting setting;
    std::vector<Setting> presets;

    // A preset index outside the list does nothing.
    void Play(int presetIdx);
    // The shake with `setting`; ends when the shake completes.
    Engine::Routine IPlay();
};

// Moves the target to +Strength and then to -Strength (absolute local positions), Cycles
// times from where it stood, and leaves it at -Strength.
class ShakeOnceEffect : public Engine::Component {
    ENGINE_TYPE(ShakeOnceEffect, Engine::Component)
public:
    struct Setting {
        ENGINE_STRUCT(Setting)
        Engine::Ease Ease = Engine::Ease::Linear;
        float Duration = 1;
        Engine::Vector2 Strength{10, 10};
        int Cycles = 1;
        static void DescribeType(Engine::TypeBuilder<Setting>& t);
    };
    static void DescribeType(Engine::TypeBuilder<ShakeOnceEffect>& t);

    Engine::Ref<Engine::Transform> target;
    Setting setting;

    // Runs IPlay tied to nothing.
    void Play();
    Engine::Routine IPlay();
};

// Spawns a click effect (a template carrying a ClickEffect) at every touch on the screen, from
// its pool, under itself, and gives it back to the pool after the effect's duration.
class ScreenEffectGenerator : public Engine::Component {
    ENGINE_TYPE(ScreenEffectGenerator, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ScreenEffectGenerator>& t);

    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::SpawnPool> effectPool;
    Engine::Ref<Engine::GameObject> pfbClickEffect;

    // mousePos: screen pixels (x, y).
    void GenerateClickEffect(Engine::Vector3 mousePos);

protected:
    void Start() override;

private:
    void OnScreenClicked(const TK::Notification::Notification& notification);
    bool reported_ = false;
};

// Plays its feedbacks two frames after each enable; stops them (and their routines) when
// disabled while they play.
class AutoPlayAndStopMMFeedBacks : public Engine::Component {
    ENGINE_TYPE(AutoPlayAndStopMMFeedBacks, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoPlayAndStopMMFeedBacks>& t) {
        t.Field("feedbacks", &AutoPlayAndStopMMFeedBacks::feedbacks);
    }
    Engine::Ref<Engine::FeedbackPlayer> feedbacks;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine PlayLater(Engine::Ref<AutoPlayAndStopMMFeedBacks> self);
    Engine::RoutineHandle pending_;
};

}  // namespace Brevant::UI::Effect
