#pragma once

// Signals whose owning modules are not built yet: payload-less classes in the owners'
// namespaces, declared with the options the signal installer gives them. The issue that
// builds an owner replaces its block here by the real payload class and its own list. The
// hide-and-seek, quiz and new-year signals and their lists sit in logic/signals/EventSignals.h
// (the statistics read them).

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Installers::Placeholders {

// One list per owner, as the owner's own list will be.
void DeclareAntiAddictionSignals(Engine::SignalBus& bus);  // 1 default

}  // namespace Brevant::Installers::Placeholders
