/*
 * Binds the hide-and-seek services and their settings, which the daily controller's Construct
 * takes by reference.
 */
#include "logic/hideandseek/HideAndSeekBindings.h"

#include <memory>

#include "definitions/configs/EventSettings.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallHideAndSeekBindings(Engine::Container& c, const Config::HideAndSeekSettings* settings) {
    using namespace HideAndSeek;
    c.BindInterfacesAndSelfTo<HideAndSeekState>().AsCached();
    c.BindInterfacesAndSelfTo<HideAndSeekDailyController>().AsCached();
    c.BindInterfacesAndSelfTo<HideAndSeekStat>().AsCached();
    if (settings) {
        // The container binds the non-const type, hence the cast; the caller's own object is
        // injected, not a copy.
        c.Bind<Config::HideAndSeekSettings>().FromInstance(const_cast<Config::HideAndSeekSettings*>(settings));
    } else {
        // Without this binding the controller could not be given its settings.
        c.Bind<Config::HideAndSeekSettings>().FromInstance(std::make_unique<Config::HideAndSeekSettings>());
    }
}

}  // namespace Brevant::BusinessLogic
