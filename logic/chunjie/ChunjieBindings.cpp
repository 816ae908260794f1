/*
 * Binds the firecracker settings and the event that is constructed with them.
 */
#include "logic/chunjie/ChunjieBindings.h"

#include <memory>

#include "definitions/configs/EventSettings.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallChunjieBindings(Engine::Container& c, const Config::ChunjieFireSettings* settings) {
    if (settings) {
        // The const_cast matches the non-const reference that ChunjieEvent::Construct takes. The
        // caller's object is bound directly, so it must outlive its users.
        c.Bind<Config::ChunjieFireSettings>().FromInstance(const_cast<Config::ChunjieFireSettings*>(settings));
    } else {
        c.Bind<Config::ChunjieFireSettings>().FromInstance(std::make_unique<Config::ChunjieFireSettings>());
    }
    c.BindInterfacesAndSelfTo<Chunjie::ChunjieEvent>().AsCached();
}

}  // namespace Brevant::BusinessLogic
