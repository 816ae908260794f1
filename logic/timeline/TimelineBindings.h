#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::VornChat::Timeline {

// The timeline's project bindings: the reply delay calculator (single, replyTimeMin 1 s and
// replyTimeMax 5 s) and the player-reply factory. Each post makes its own reply messenger.
void InstallTimelineBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
