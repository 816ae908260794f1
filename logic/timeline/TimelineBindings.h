#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::VornChat::Timeline {

// The reply delay calculator's own child container: the floats "replyTimeMin" 1 and
// "replyTimeMax" 5 (seconds), and the calculator made from them (single).
void ReplyDelayCalculatorInstaller(Engine::Container& sub);

// The timeline's project bindings: the reply delay calculator (single, resolved from a child
// container that ReplyDelayCalculatorInstaller fills) and the player-reply factory. Each post
// makes its own reply messenger.
void InstallTimelineBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
