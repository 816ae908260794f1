#include "platform/ui/TransitionPlayer.h"

#include "platform/scene/AuthoredEvent.h"

ENGINE_REGISTER_TYPE(Engine::TransitionPlayer);

namespace Engine {
namespace {
const bool kInvokables = [] {
    RegisterInvokable<TransitionPlayer>("Play", &TransitionPlayer::Play);
    return true;
}();
}  // namespace

void TransitionPlayer::Play() {
    // Authored content may switch the flag off; the transition is on real time all the same.
    SetUnscaledTime(true);
    Rewind();
    PlayForward();
}

}  // namespace Engine
