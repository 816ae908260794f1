#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::VornChat {

// The node delay calculator's own child container: the floats "textSpeed" 2, "textTimeMin"
// 0.2, "textTimeMax" 2 and "imageDelay" 2, and the calculator made from them (single).
void ChatDelayCalculatorInstaller(Engine::Container& sub);

// The messenger's project bindings (single each): the node delay calculator (resolved from a
// child container that ChatDelayCalculatorInstaller fills, so its floats stay inside), the
// message factory, the chat environment (the loaded trees: bind an
// Engine::Dialogue::DialogueTreeLibrary before Start), the history factory and the clue-pack
// factory. Each chat makes its own messenger.
void InstallMessengerBindings(Engine::Container& container);

// ScheduleUnlocker (single, under its interfaces: it listens from Initialize), and the gift
// commodity's seam onto it unless one is bound already. Install it before the graph controller.
// Its archive entry is "ScheduleUnlocker".
void InstallScheduleUnlocker(Engine::Container& container);

}  // namespace Brevant::BusinessLogic::VornChat
