#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/TweenPlayer.h"

namespace Engine {

// Plays a list of feedbacks together: each feedback is a tween player, replayed from its start
// (rewound, then played forward) by PlayFeedbacks, after `initialDelay` seconds (scaled time,
// a routine of this component) when one is set. IsPlaying is true from PlayFeedbacks until no
// listed player is enabled any more and no delayed start is pending. StopFeedbacks ends the
// pending start and disables every listed player where it stands.
class FeedbackPlayer : public Component {
    ENGINE_TYPE(FeedbackPlayer, Component)

public:
    static void DescribeType(TypeBuilder<FeedbackPlayer>& t) {
        t.Field("feedbacks", &FeedbackPlayer::feedbacks).Field("initialDelay", &FeedbackPlayer::initialDelay);
    }

    std::vector<Ref<TweenPlayer>> feedbacks;
    float initialDelay = 0;

    void PlayFeedbacks();
    void StopFeedbacks();
    bool IsPlaying() const;

private:
    static Routine PlayAfter(Ref<FeedbackPlayer> self, float seconds);
    void PlayNow();

    RoutineHandle pending_;
};

}  // namespace Engine
