#include "logic/currency/CurrencyBindings.h"
#include "platform/di/Container.h"
#include "startup/ProjectSettings.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

void Module04CurrenciesContactsChats(Engine::Container& c, ProjectSettings& s) {
    // CurrencyOperator, CurrencyQuery; "HpConfig", "CoinConfig", "PeepConfig".
    BusinessLogic::InstallCurrencyBindings(c);
    if (s.configContainer) BusinessLogic::BindCurrencyConfigs(c, *s.configContainer);
    // Then the contact and chat factories and messengers; the daily reset flag
    // "DailyDetectiveAnimation"; the investigation factories and getters.
}

}  // namespace Brevant::Installers::Modules
