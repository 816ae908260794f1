#pragma once

// Signals of the endings: an ending item picked (new to the player), and an ending to show.

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Config {
class EndConfig;
}

namespace Brevant::BusinessLogic::Ends {

class ItemEnd;

struct OnEndPickedSignal {
    ENGINE_STRUCT(OnEndPickedSignal)
    explicit OnEndPickedSignal(ItemEnd* end = {}) : End(end) {}
    ItemEnd* End = nullptr;
};

struct OnShowEndSignal {
    ENGINE_STRUCT(OnShowEndSignal)
    explicit OnShowEndSignal(const Brevant::Config::EndConfig* config = {}) : Config(config) {}
    const Brevant::Config::EndConfig* Config = nullptr;
};

// Both may fire while nothing listens (no ending screen in a headless run).
void DeclareEndsSignals(Engine::SignalBus& bus);

}  // namespace Brevant::BusinessLogic::Ends
