#pragma once

namespace Engine {
class Container;
}
namespace TK::GameBase {
class ConfigContainer;
}

namespace Brevant::BusinessLogic {

// CurrencyOperator under its interfaces (single) and ICurrencyQuery to CurrencyQuery (single).
void InstallCurrencyBindings(Engine::Container& container);

// The currency records under "HpConfig" (108002001), "CoinConfig" (108001002) and "PeepConfig"
// (the one other currency of the coins' family, if the content has it); a record the content
// lacks is bound as none.
void BindCurrencyConfigs(Engine::Container& container, const TK::GameBase::ConfigContainer& configs);

}  // namespace Brevant::BusinessLogic
