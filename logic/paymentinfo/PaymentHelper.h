#pragma once

// The current price of one commodity with its time-limited discount, and the moments when
// it changes. One helper per commodity config, shared by the commodity item, the commodity
// lookup and the price tags through PaymentHelper::Pool.
//
// The discount applies while the config's HasDiscount flag is set and BeginDate <= now <=
// EndDate (both ends included; now is the game clock's). Two delayed calls on unscaled time
// (as the clock runs) announce the changes with OnPaymentDiscountUpdatedSignal: one at
// BeginDate and one a tick after EndDate, the first moment the discount no longer applies
// (a call at EndDate itself would find it still running). They are armed at initialisation,
// after every calibration of the clock and at every focus gain; the last two announce a
// change first, whether anything changed or not.
//
// Dispose cancels both calls, unsubscribes, tells the pool (which forgets the helper), and
// only then returns the helper to its object pool.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "definitions/defined/Signals.h"
#include "framework/pools/Pools.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/di/Disposable.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}
namespace Brevant::Config {
class CommodityConfig;
}
namespace Brevant::BusinessLogic::Payment {
class Discount;
class Payment;
}  // namespace Brevant::BusinessLogic::Payment

namespace Brevant::BusinessLogic::PaymentInfo {

class PaymentHelper final : public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(PaymentHelper)
public:
    class Pool;
    using OnDisposed = std::function<void(const Config::CommodityConfig*)>;

    void Construct(TK::Date::IDateTime& clock, Engine::SignalBus& bus) {
        dateTime = &clock;
        signalBus = &bus;
    }

    bool HasDiscount() const;
    // The discount's payment while HasDiscount, else the config's; null without a config.
    const Payment::Payment* GetPayment() const;
    const Payment::Payment* GetDiscountPayment() const { return GetPayment(); }
    const Payment::Payment* GetNormalPayment() const;
    // The discount while HasDiscount, else null.
    const Payment::Discount* GetDiscount() const;
    const Config::CommodityConfig* CommodityConfig() const { return commodityConfig; }

    void Initialize(const Config::CommodityConfig* config, OnDisposed onDisposed);
    void Dispose();
    // "[PaymentHelper null]" or "[PaymentHelper {short description} / {HasDiscount}]".
    std::string ToString() const;

    // Whether a begin or an end call is pending (for tests and benchmarks).
    bool HasPendingBegin() const { return beginHandle.IsRunning(); }
    bool HasPendingEnd() const { return expireHandle.IsRunning(); }

    // Cancels and re-arms the pending calls.
    void TryStartDiscountTimer();

    void OnEnterPool() override;

private:
    void OnDiscountUpdated();
    void OnTimeCalibrated(const Defined::Signals::OnTimeCalibratedSignal& signal);
    void OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal);
    void CancelCalls();

    TK::Date::IDateTime* dateTime = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    OnDisposed onDisposed;
    const Config::CommodityConfig* commodityConfig = nullptr;
    Engine::RoutineHandle beginHandle;
    Engine::RoutineHandle expireHandle;
};

// The helpers by commodity config. Claimed on first use; they live until the pool's
// container ends (Dispose disposes every helper still claimed) or until disposed one by one.
class PaymentHelper::Pool final : public Engine::IDisposable {
    ENGINE_TYPE(Pool, Engine::IDisposable)
public:
    void Construct(Engine::Container& container) { diContainer = &container; }

    // The config's helper (null for no config): the one kept, or a new one from the object
    // pool, injected, initialised and kept.
    PaymentHelper* Claim(const Config::CommodityConfig* config);
    // Forgets the config's helper and disposes it back to the object pool; an unknown
    // config is ignored.
    void Recycle(const Config::CommodityConfig* config);
    std::size_t Count() const { return map.size(); }

    void Dispose() override;

private:
    Engine::Container* diContainer = nullptr;
    std::unordered_map<const Config::CommodityConfig*, PaymentHelper*> map;
};

}  // namespace Brevant::BusinessLogic::PaymentInfo
