/*
 * Turns gameplay signals and currency notifications into counters and log lines of the local
 * statistics record. Handlers for signals in the base's list are overrides reached through the
 * base's subscriptions; four further signals and the currency notification are subscribed here.
 * Both sets start in Initialize and end with the sink.
 */
#include "logic/gamestatistics/GameStatSaveToLocal.h"

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::GameStatistics {

ENGINE_INJECTABLE(GameStatSaveToLocal);

using Occurrence = TK::Notification::IReceiveNotification::CallbackOccurrence;

GameStatSaveToLocal::~GameStatSaveToLocal() {
    // Without Initialize the bus and the notification receiver may still be null, so the flag is
    // tested before either is used. The base destructor runs afterwards and drops the base's own
    // subscriptions.
    if (!ownSubscribed) return;
    signalBus->TryUnsubscribe<S::OnInvestigationFinishedSignal>(this, &GameStatSaveToLocal::OnInvestigationFinished);
    signalBus->TryUnsubscribe<S::OnCurrencyConsumedSignal>(this, &GameStatSaveToLocal::OnCurrencyConsumed);
    signalBus->TryUnsubscribe<S::OnAcquireCurrencySignal>(this, &GameStatSaveToLocal::OnAcquireCurrency);
    signalBus->TryUnsubscribe<S::OnClickDesktopCatSignal>(this, &GameStatSaveToLocal::OnClickDesktopCat);
    // Built from the same object and method as in Initialize; the two places must keep naming the
    // same pair.
    receiveNotification->Unsubscribe(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                     TK::Notification::NotificationCallback(this, &GameStatSaveToLocal::OnCurrencyNumChanged));
}

void GameStatSaveToLocal::Construct(Engine::SignalBus& bus, LocalGameStat& localGameStat_,
                                    TK::Notification::IReceiveNotification& receiveNotification_) {
    // The base stores the bus in signalBus, which the subscriptions of this class use too.
    GameStat::Construct(bus);
    localGameStat = &localGameStat_;
    receiveNotification = &receiveNotification_;
}

void GameStatSaveToLocal::Initialize() {
    // The base has its own flag for subscribing once. The code below uses the bus and the receiver
    // without a null test, so Construct must have run.
    GameStat::Initialize();
    if (ownSubscribed) return;
    ownSubscribed = true;
    signalBus->SubscribeUnique<S::OnInvestigationFinishedSignal>(this, &GameStatSaveToLocal::OnInvestigationFinished);
    signalBus->SubscribeUnique<S::OnCurrencyConsumedSignal>(this, &GameStatSaveToLocal::OnCurrencyConsumed);
    signalBus->SubscribeUnique<S::OnAcquireCurrencySignal>(this, &GameStatSaveToLocal::OnAcquireCurrency);
    signalBus->SubscribeUnique<S::OnClickDesktopCatSignal>(this, &GameStatSaveToLocal::OnClickDesktopCat);
    receiveNotification->Subscribe(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                   TK::Notification::NotificationCallback(this, &GameStatSaveToLocal::OnCurrencyNumChanged),
                                   Occurrence::CE_UNIQUE_ONLY);
}

void GameStatSaveToLocal::OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) {
    // A share that did not succeed leaves the count as it was.
    if (s.Success) ++localGameStat->ShareIllustrationCount;
}
void GameStatSaveToLocal::OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) {
    // Playing a memory dialogue again is not counted.
    if (s.IsFirstTime) ++localGameStat->MemoryFinishCount;
}
void GameStatSaveToLocal::OnCommodityPurchased(const S::OnCommodityPurchasedSignal&) {
    // No commodity on offer has a money price (coin and battery prices are not money).
    localGameStat->OnCommodityPurchased(0.0);
}
void GameStatSaveToLocal::OnScheduleFinished(const S::OnScheduleFinishedSignal&) {
    // Counts signals, not distinct schedules: two signals for the same schedule add 2.
    ++localGameStat->ScheduleFinishedCount;
}
void GameStatSaveToLocal::OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal&) {
    ++localGameStat->TimeLineFinishCount;
}
void GameStatSaveToLocal::OnInvestigationFinished(const S::OnInvestigationFinishedSignal&) {
    ++localGameStat->InvestigationFinishCount;
}
void GameStatSaveToLocal::OnCurrencyConsumed(const S::OnCurrencyConsumedSignal& s) {
    // A signal without a currency config falls back to id 0 instead of reading through null.
    const std::int32_t id = s.CurrencyConfig ? s.CurrencyConfig->Id : 0;
    if (id == Constants::GCoinId) {
        // Spending raises a running total and adds a log line: with Num 30 for the coin,
        // ConsumeCoinCount grows by 30 and coinSub gains one entry. Ids other than the coin and Hp
        // are ignored.
        localGameStat->ConsumeCoinCount += s.Num;
        localGameStat->coinSub.push_back(localGameStat->LogLine(s.Num, s.Reason));
    } else if (id == Constants::HpId) {
        localGameStat->ConsumeHpCount += s.Num;
        localGameStat->hpSub.push_back(localGameStat->LogLine(s.Num, s.Reason));
    }
}
void GameStatSaveToLocal::OnAcquireCurrency(const S::OnAcquireCurrencySignal& s) {
    // Gains are logged without a running total, unlike spending. This signal carries the id
    // itself, so there is no config to test.
    if (s.Id == Constants::HpId) {
        localGameStat->hpAdd.push_back(localGameStat->LogLine(s.Num, s.Reason));
    } else if (s.Id == Constants::GCoinId) {
        localGameStat->coinAdd.push_back(localGameStat->LogLine(s.Num, s.Reason));
    }
}
void GameStatSaveToLocal::OnClickDesktopCat(const S::OnClickDesktopCatSignal&) {
    ++localGameStat->ClickDesktopCatCount;
}
void GameStatSaveToLocal::OnCurrencyNumChanged(const TK::Notification::Notification&) {
    // The notification's content is not read; it just prompts the record to bring its maxima up to
    // date.
    localGameStat->UpdateMaxima();
}

}  // namespace Brevant::BusinessLogic::GameStatistics
