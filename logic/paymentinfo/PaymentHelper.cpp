/*
 * Chooses between a commodity's normal and discounted payment by the clock, and signals when that
 * choice may have changed. The pool claims a helper, injects it and initialises it, in that order,
 * since Initialize already needs the signal bus. From then on two delayed calls, clock calibration
 * and focus gains all lead to the same update signal, until Dispose takes everything down and
 * hands the helper back for reuse.
 */
#include "logic/paymentinfo/PaymentHelper.h"

#include <vector>

#include "definitions/configs/CommodityConfig.h"
#include "framework/helpers/IDateTime.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::BusinessLogic::PaymentInfo {

ENGINE_INJECTABLE(PaymentHelper);

namespace {
// One tick of the date-time, in seconds.
constexpr double kTickSeconds = 1e-7;
}  // namespace

// Worked out anew at each call and not stored, so the answer does not depend on the delayed calls
// having fired.
bool PaymentHelper::HasDiscount() const {
    if (!commodityConfig || !commodityConfig->HasDiscount || !dateTime) return false;
    const std::int64_t now = dateTime->Now().Ticks();
    const auto& discount = commodityConfig->Discount;
    return discount.BeginDate.dateTime.Ticks() <= now && now <= discount.EndDate.dateTime.Ticks();
}

// The pointer leads into the config, and which payment it names changes as the discount begins or
// ends, so ask again instead of keeping it.
const Payment::Payment* PaymentHelper::GetPayment() const {
    if (!commodityConfig) return nullptr;
    return HasDiscount() ? &commodityConfig->Discount.Payment : &commodityConfig->Payment;
}

const Payment::Payment* PaymentHelper::GetNormalPayment() const {
    return commodityConfig ? &commodityConfig->Payment : nullptr;
}

const Payment::Discount* PaymentHelper::GetDiscount() const {
    // HasDiscount is true only with a config, so the dereference needs no check of its own.
    return HasDiscount() ? &commodityConfig->Discount : nullptr;
}

void PaymentHelper::Initialize(const Config::CommodityConfig* config, OnDisposed disposed) {
    commodityConfig = config;
    onDisposed = std::move(disposed);
    signalBus->SubscribeUnique<Defined::Signals::OnTimeCalibratedSignal>(this, &PaymentHelper::OnTimeCalibrated);
    signalBus->SubscribeUnique<Defined::Signals::OnGameFocusChangedSignal>(this, &PaymentHelper::OnGameFocusChanged);
    TryStartDiscountTimer();
}

void PaymentHelper::CancelCalls() {
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (scheduler) {
        scheduler->Stop(beginHandle);
        scheduler->Stop(expireHandle);
    }
    // Cleared even without a scheduler, so the helper no longer holds handles to earlier calls.
    beginHandle = {};
    expireHandle = {};
}

void PaymentHelper::TryStartDiscountTimer() {
    if (!commodityConfig || !commodityConfig->HasDiscount || !dateTime) return;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) return;
    const std::int64_t now = dateTime->Now().Ticks();
    const std::int64_t begin = commodityConfig->Discount.BeginDate.dateTime.Ticks();
    const std::int64_t end = commodityConfig->Discount.EndDate.dateTime.Ticks();
    const Engine::RoutineOptions options{
        .tag = {}, .segment = Engine::RoutineSegment::Realtime, .single = Engine::SingleInstance::None};
    // Re-arming replaces both calls, also one whose moment has passed meanwhile.
    CancelCalls();
    // Before the discount both calls are armed, during it only the end call, after it neither.
    // With begin 30,000,000 ticks ahead the delay is 3 seconds. The subtraction is done in
    // integers, because a full tick count can be too large for a double to hold exactly.
    if (now < begin) {
        beginHandle = scheduler->CallAfter(static_cast<double>(begin - now) * kTickSeconds,
                                           [this] { OnDiscountUpdated(); }, options);
    }
    if (now <= end) {
        // At now == end the discount still runs, and the extra tick gives a delay of 1e-7 seconds
        // instead of zero.
        expireHandle = scheduler->CallAfter(static_cast<double>(end - now + 1) * kTickSeconds,
                                            [this] { OnDiscountUpdated(); }, options);
    }
}

void PaymentHelper::OnDiscountUpdated() {
    if (signalBus) signalBus->Fire(OnPaymentDiscountUpdatedSignal(commodityConfig));
}

void PaymentHelper::OnTimeCalibrated(const Defined::Signals::OnTimeCalibratedSignal&) {
    OnDiscountUpdated();
    // The pending delays were measured from the clock before calibration, so they have to be
    // computed again.
    TryStartDiscountTimer();
}

void PaymentHelper::OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal) {
    if (!signal.HasFocus) return;
    OnDiscountUpdated();
    TryStartDiscountTimer();
}

void PaymentHelper::Dispose() {
    // The delayed calls capture this helper by raw pointer, so they must be stopped before it goes
    // back to the pool and serves another config.
    CancelCalls();
    if (signalBus) {
        signalBus->TryUnsubscribe<Defined::Signals::OnTimeCalibratedSignal>(this, &PaymentHelper::OnTimeCalibrated);
        signalBus->TryUnsubscribe<Defined::Signals::OnGameFocusChangedSignal>(this,
                                                                              &PaymentHelper::OnGameFocusChanged);
    }
    OnDisposed disposed = std::move(onDisposed);
    const Config::CommodityConfig* config = commodityConfig;
    if (disposed) disposed(config);
    // Has to stay last: once released, the helper may be claimed again for another config.
    TK::GameBase::ReleaseToPool(this);
}

// Drops the handles without stopping their calls; Dispose has already cancelled them by then. The
// clock and the bus stay set, and Claim injects them again.
void PaymentHelper::OnEnterPool() {
    onDisposed = nullptr;
    commodityConfig = nullptr;
    beginHandle = {};
    expireHandle = {};
}

std::string PaymentHelper::ToString() const {
    if (!commodityConfig) return "[PaymentHelper null]";
    return Engine::Format("[PaymentHelper {0} / {1}]", commodityConfig->ShortDesc(), HasDiscount());
}

// Helpers are keyed by the config's address, so two configs with equal contents get a helper each,
// and a config has to outlive its helper.
PaymentHelper* PaymentHelper::Pool::Claim(const Config::CommodityConfig* config) {
    if (!config) return nullptr;
    if (auto it = map.find(config); it != map.end()) return it->second;
    PaymentHelper* helper = TK::GameBase::ObjectPool<PaymentHelper>::Claim();
    diContainer->Inject(*helper);
    map.emplace(config, helper);
    // A helper disposed on its own only leaves the map; Recycle disposes it itself.
    helper->Initialize(config, [this](const Config::CommodityConfig* c) { map.erase(c); });
    return helper;
}

void PaymentHelper::Pool::Recycle(const Config::CommodityConfig* config) {
    auto it = map.find(config);
    if (it == map.end()) return;
    PaymentHelper* helper = it->second;
    // Erased before disposing, so the callback that Dispose runs finds no entry left and its erase
    // does nothing.
    map.erase(it);
    // Disposing unsubscribes it and hands it back to the object pool.
    helper->Dispose();
}

void PaymentHelper::Pool::Dispose() {
    std::vector<PaymentHelper*> helpers;
    helpers.reserve(map.size());
    // Works from a copy, because each Dispose erases its own entry through the callback and would
    // invalidate the iterator of a loop over the map.
    for (auto& [config, helper] : map) helpers.push_back(helper);
    for (PaymentHelper* helper : helpers) helper->Dispose();
    map.clear();
}

}  // namespace Brevant::BusinessLogic::PaymentInfo
