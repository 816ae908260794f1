#pragma once

#include <cstdint>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A currency and an amount; no currency means free. Authored as {"Currency": 108001002, "Num": 5}.
// Pooled: Free() claims, Dispose returns.
class PriceInfo final : public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(PriceInfo)
    Content::ConfigRef<CurrencyConfig> Currency;  // none = free
    std::int32_t Num = 0;

    static PriceInfo* Free() { return TK::GameBase::ObjectPool<PriceInfo>::Claim(); }
    void Dispose() { TK::GameBase::ReleaseToPool(this); }
    void OnEnterPool() override {
        Currency.SetTarget(nullptr);
        Num = 0;
    }
    static void DescribeType(Engine::TypeBuilder<PriceInfo>& t) {
        t.Field("Currency", &PriceInfo::Currency).Field("Num", &PriceInfo::Num);
    }
};

struct PriceInfoExtensions {
    // Missing, without currency, or amount 0 (a negative amount is not free).
    static bool IsFree(const PriceInfo* price) { return !price || !price->Currency || price->Num == 0; }
};

}  // namespace Brevant::Config
