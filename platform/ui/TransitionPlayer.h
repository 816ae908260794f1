#pragma once

#include "platform/reflection/Type.h"
#include "platform/ui/TweenPlayer.h"

namespace Engine {

// A widget's authored transition (a button's colour pulse, a pop-in scale): a tween player
// whose tracks are colour and scale, always on unscaled time, so a paused or slowed game still
// plays it. Play starts it over from its first frame; authored disabled, it waits for Play.
class TransitionPlayer : public TweenPlayer {
    ENGINE_TYPE(TransitionPlayer, TweenPlayer)

public:
    static void DescribeType(TypeBuilder<TransitionPlayer>&) {}

    TransitionPlayer() { SetUnscaledTime(true); }

    // From time 0, forward, whatever ran before.
    void Play();
};

}  // namespace Engine
