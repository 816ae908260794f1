/*
 * Binds the currency services and the three records whose string ids CurrencyQuery's Construct
 * asks for, so the ids must match on both sides.
 */
#include "logic/currency/CurrencyBindings.h"

#include <vector>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/config/ConfigContainer.h"
#include "logic/currency/CurrencyOperator.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallCurrencyBindings(Engine::Container& container) {
    container.BindInterfacesTo<Currency::CurrencyOperator>().AsSingle();
    container.Bind<Currency::ICurrencyQuery>().To<Currency::CurrencyQuery>().AsSingle();
}

void BindCurrencyConfigs(Engine::Container& container, const TK::GameBase::ConfigContainer& configs) {
    using Config::CurrencyConfig;
    auto bind = [&](const CurrencyConfig* config, const char* id) {
        container.Bind<CurrencyConfig>().FromInstance(const_cast<CurrencyConfig*>(config)).WithId(id);
    };
    bind(configs.GetConfig<Config::HpConfig>(Constants::HpId), "HpConfig");
    bind(configs.GetConfig<CurrencyConfig>(Constants::GCoinId), "CoinConfig");
    const CurrencyConfig* peep = nullptr;
    // Dividing by 1000 drops the last three digits: 108001003 and the coins' 108001002 both give
    // 108001, while 108002001 gives 108002 and is passed over. The first match ends the search,
    // and without one peep stays null.
    for (const auto& [id, record] : configs.ConfigMap()) {
        const auto* currency = dynamic_cast<const CurrencyConfig*>(record);
        if (currency && id != Constants::GCoinId && id / 1000 == Constants::GCoinId / 1000) {
            peep = currency;
            break;
        }
    }
    bind(peep, "PeepConfig");
}

}  // namespace Brevant::BusinessLogic
