/*
 * Subscribes a statistics sink to the gameplay signals and drops those subscriptions when the sink
 * is destroyed. One list of signal and handler pairs drives both directions, so the two cannot
 * drift apart. Construct has to supply the bus before Initialize, which otherwise logs its line
 * and returns without subscribing.
 */
#include "logic/gamestatistics/GameStat.h"

#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::GameStatistics {

namespace {

// Every signal with its handler, in the order the sinks subscribe.
template <class F>
void ForEachSubscription(F&& f) {
    // The signal type is given as an explicit template argument, which the callers' lambdas
    // receive as T, and the handler as a member pointer. A signal added here is both subscribed
    // and unsubscribed.
    f.template operator()<S::OnPlayScheduleDialogueSignal>(&GameStat::OnPlayScheduleDialogue);
    f.template operator()<S::OnPlayMemoryDialogueSignal>(&GameStat::OnPlayMemoryDialogue);
    f.template operator()<S::OnBuyItemByCoinSignal>(&GameStat::OnBuyItemByCoin);
    f.template operator()<S::OnBonusCoinSignal>(&GameStat::OnBonusCoin);
    f.template operator()<S::OnCommodityPurchasedSignal>(&GameStat::OnCommodityPurchased);
    f.template operator()<S::OnScheduleFinishedSignal>(&GameStat::OnScheduleFinished);
    f.template operator()<S::OnTimelineReplyFinishedSignal>(&GameStat::OnTimelineReplyFinished);
    f.template operator()<S::OnReviewInvestigationResultSignal>(&GameStat::OnReviewInvestigationResult);
    f.template operator()<S::OnUserRatedSignal>(&GameStat::OnRated);
    f.template operator()<Defined::Signals::OnAdsPlayedSignal>(&GameStat::OnAdsPlayed);
    f.template operator()<S::OnWamGameFinishedSignal>(&GameStat::OnWamGameFinished);
    f.template operator()<Signals::OnCheckSeasonHpCommoditySignal>(&GameStat::OnCheckSeasonHpCommodity);
    f.template operator()<S::OnShareToSocialFinishedSignal>(&GameStat::OnShareToSocialFinished);
    f.template operator()<Quiz::OnNormalQuizFinishedSignal>(&GameStat::OnQuizFinished);
    f.template operator()<HideAndSeek::OnHideAndSeekStatUpdatedSignal>(&GameStat::OnHideAndSeekStatUpdated);
    f.template operator()<Chunjie::OnChunjieFireRewardAcquiredSignal>(&GameStat::OnChunjieFireRewardAcquired);
    f.template operator()<Chunjie::OnChunjieFireTriggeredSignal>(&GameStat::OnChunjieFireTriggered);
}

}  // namespace

// Optional, so a container without the pool leaves the pointer null.
void GameStat::InjectFields(Engine::FieldInjection<GameStat>& f) { f.Optional(&GameStat::PaymentPool); }

GameStat::~GameStat() {
    // A sink that was not initialised has nothing to undo.
    if (!signalBus || !subscribed) return;
    ForEachSubscription([this]<class T>(auto method) { signalBus->TryUnsubscribe<T>(this, method); });
}

void GameStat::Initialize() {
    TK::TKLog::LogInfo("[GameStat]初始化");
    if (subscribed || !signalBus) return;
    // The handlers are virtual, so a pointer to the base method reaches the sink's own override
    // when it is called.
    ForEachSubscription([this]<class T>(auto method) { signalBus->SubscribeUnique<T>(this, method); });
    subscribed = true;
}

}  // namespace Brevant::BusinessLogic::GameStatistics
