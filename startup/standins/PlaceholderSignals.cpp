/*
 * Declares the anti-addiction stop-play signal on the given bus, passing no options so that the
 * defaults apply.
 */
#include "startup/standins/PlaceholderSignals.h"

#include "online/antiaddiction/AntiAddictionSignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Installers::Placeholders {

void DeclareAntiAddictionSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<Support::AntiAddiction::OnAntiAddictionStopPlaySignal>();
}

}  // namespace Brevant::Installers::Placeholders
