#pragma once

#include <cstdint>
#include <string>

#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A currency (coins 108001002).
class CurrencyConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(CurrencyConfig, TK::GameBase::BaseConfig)
    // The dialog opened to get more of it.
    std::string SourceUiType;
    static void DescribeType(Engine::TypeBuilder<CurrencyConfig>& t) {
        t.Field("SourceUiType", &CurrencyConfig::SourceUiType);
    }
};

// Batteries (108002001); bound for the project under "HpConfig".
class HpConfig : public CurrencyConfig {
    ENGINE_TYPE(HpConfig, CurrencyConfig)
    static void DescribeType(Engine::TypeBuilder<HpConfig>&) {}
};

// The battery smith's membership.
class DizevazUduriDuzeroveviConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(DizevazUduriDuzeroveviConfig, TK::GameBase::BaseConfig)
    std::int32_t ValidDays = -1;  // -1: never expires
    static void DescribeType(Engine::TypeBuilder<DizevazUduriDuzeroveviConfig>& t) {
        t.Field("ValidDays", &DizevazUduriDuzeroveviConfig::ValidDays);
    }
};

// An external shop or page opened by the link buttons.
class JumpToShoppingLinkConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(JumpToShoppingLinkConfig, TK::GameBase::BaseConfig)
    std::string URL;
    static void DescribeType(Engine::TypeBuilder<JumpToShoppingLinkConfig>& t) {
        t.Field("URL", &JumpToShoppingLinkConfig::URL);
    }
};

}  // namespace Brevant::Config
