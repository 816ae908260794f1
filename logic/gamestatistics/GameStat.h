#pragma once

// The base of the three statistics sinks: Initialize subscribes one handler per gameplay
// signal, in a fixed order, and each sink overrides the handlers it reports. The handlers of
// the base do nothing. Subscriptions last until the sink is destroyed.

#include "definitions/defined/Signals.h"
#include "logic/gamestatistics/GameStatisticsSignals.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/Initializable.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
template <class C>
class FieldInjection;
}  // namespace Engine

namespace Brevant::BusinessLogic::GameStatistics {

namespace S = Brevant::BusinessLogic::Signals;

class GameStat : public Engine::IInitializable {
    ENGINE_TYPE(GameStat, Engine::IInitializable)
public:
    ~GameStat() override;
    void Construct(Engine::SignalBus& bus) { signalBus = &bus; }

    // "[GameStat]初始化", then the subscriptions (once).
    void Initialize() override;

    // The price helpers, for a sink that prices a purchase (injected when bound). No payment
    // on offer is money, so the local sink's money total adds 0 without asking them.
    PaymentInfo::PaymentHelper::Pool* PaymentPool = nullptr;
    static void InjectFields(Engine::FieldInjection<GameStat>& f);

    virtual void OnChunjieFireRewardAcquired(const Chunjie::OnChunjieFireRewardAcquiredSignal&) {}
    virtual void OnChunjieFireTriggered(const Chunjie::OnChunjieFireTriggeredSignal&) {}
    virtual void OnHideAndSeekStatUpdated(const HideAndSeek::OnHideAndSeekStatUpdatedSignal&) {}
    virtual void OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal&) {}
    virtual void OnCheckSeasonHpCommodity(const Signals::OnCheckSeasonHpCommoditySignal&) {}
    virtual void OnAdsPlayed(const Defined::Signals::OnAdsPlayedSignal&) {}
    virtual void OnPlayScheduleDialogue(const S::OnPlayScheduleDialogueSignal&) {}
    virtual void OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal&) {}
    virtual void OnBuyItemByCoin(const S::OnBuyItemByCoinSignal&) {}
    virtual void OnBonusCoin(const S::OnBonusCoinSignal&) {}
    virtual void OnWamGameFinished(const S::OnWamGameFinishedSignal&) {}
    virtual void OnCommodityPurchased(const S::OnCommodityPurchasedSignal&) {}
    virtual void OnScheduleFinished(const S::OnScheduleFinishedSignal&) {}
    virtual void OnQuizFinished(const Quiz::OnNormalQuizFinishedSignal&) {}
    virtual void OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal&) {}
    virtual void OnRated(const S::OnUserRatedSignal&) {}
    virtual void OnReviewInvestigationResult(const S::OnReviewInvestigationResultSignal&) {}

protected:
    GameStat() = default;
    Engine::SignalBus* signalBus = nullptr;

private:
    bool subscribed = false;
};

}  // namespace Brevant::BusinessLogic::GameStatistics
