#include "platform/di/Container.h"
#include "startup/modules/ProjectModules.h"

namespace Brevant::Installers::Modules {

// CurrencyOperator, CurrencyQuery; "HpConfig", "CoinConfig", "PeepConfig"; the contact and
// chat factories and messengers; the daily reset flag "DailyDetectiveAnimation"; the
// investigation factories and getters.
void Module04CurrenciesContactsChats(Engine::Container&, ProjectSettings&) {}

}  // namespace Brevant::Installers::Modules
