#pragma once

#include <cstdint>

#include "framework/config/BaseConfig.h"
#include "framework/pools/Pools.h"

namespace Brevant::Config {

// A currency and an amount; no currency means free. Pooled: Free() claims, Dispose returns.
class PriceInfo final : public TK::GameBase::ITKPooledObject {
public:
    // The currency record (owned by the config container), or null.
    const TK::GameBase::BaseConfig* Currency = nullptr;
    std::int32_t Num = 0;

    static PriceInfo* Free() { return TK::GameBase::ObjectPool<PriceInfo>::Claim(); }
    void Dispose() { TK::GameBase::ReleaseToPool(this); }
    void OnEnterPool() override {
        Currency = nullptr;
        Num = 0;
    }
};

struct PriceInfoExtensions {
    // Missing, without currency, or amount 0 (a negative amount is not free).
    static bool IsFree(const PriceInfo* price) { return !price || !price->Currency || price->Num == 0; }
};

}  // namespace Brevant::Config
