/*
 * Replays a list of tween players together, at once or after a delay. A delayed play waits in the
 * PlayAfter routine, and both ways end in PlayNow. The handle `pending_` lets a new play replace
 * the waiting start and IsPlaying report it.
 */
#include "platform/ui/effects/FeedbackPlayer.h"

#include "platform/routines/Wait.h"

ENGINE_REGISTER_TYPE(Engine::FeedbackPlayer);

namespace Engine {
namespace {
// The initialiser exists for its side effect: it registers both methods by name.
const bool kInvokables = [] {
    RegisterInvokable<FeedbackPlayer>("PlayFeedbacks", &FeedbackPlayer::PlayFeedbacks);
    RegisterInvokable<FeedbackPlayer>("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
    return true;
}();
}  // namespace

void FeedbackPlayer::PlayFeedbacks() {
    StopRoutine(pending_);
    pending_ = {};
    if (initialDelay > 0) {
        pending_ = StartRoutine(PlayAfter(Ref<FeedbackPlayer>(this), initialDelay));
        return;
    }
    PlayNow();
}

// Static, with a Ref in place of `this`, so a component destroyed during the wait is found to be
// gone.
Routine FeedbackPlayer::PlayAfter(Ref<FeedbackPlayer> self, float seconds) {
    co_await Wait::Seconds(seconds);
    if (FeedbackPlayer* player = self.Get()) player->PlayNow();
}

void FeedbackPlayer::PlayNow() {
    for (const Ref<TweenPlayer>& feedback : feedbacks) {
        if (TweenPlayer* player = feedback.Get()) {
            player->Rewind();
            player->PlayForward();
        }
    }
}

void FeedbackPlayer::StopFeedbacks() {
    StopAllRoutines();
    pending_ = {};
    for (const Ref<TweenPlayer>& feedback : feedbacks) {
        if (TweenPlayer* player = feedback.Get()) player->SetEnabled(false);
    }
}

bool FeedbackPlayer::IsPlaying() const {
    if (pending_.IsRunning()) return true;
    for (const Ref<TweenPlayer>& feedback : feedbacks) {
        if (const TweenPlayer* player = feedback.Get(); player && player->IsEnabled()) return true;
    }
    return false;
}

}  // namespace Engine
