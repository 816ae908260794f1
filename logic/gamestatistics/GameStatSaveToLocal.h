#pragma once

// The local statistics sink: each gameplay event becomes one change of LocalGameStat. It
// subscribes when the project container starts, before any condition checker is made, so a
// checker that reads the record on the same signal sees it already counted. Only coins and
// batteries are logged; other currencies are ignored. The money price of a purchase is 0 for
// every commodity on offer (none has one), so TotalRecharge keeps what was loaded.

#include "logic/gamestatistics/GameStat.h"
#include "logic/signals/RoomSignals.h"

namespace TK::Notification {
class IReceiveNotification;
class Notification;
}  // namespace TK::Notification

namespace Brevant::BusinessLogic::GameStatistics {

class LocalGameStat;

class GameStatSaveToLocal final : public GameStat {
    ENGINE_TYPE(GameStatSaveToLocal, GameStat)
public:
    ~GameStatSaveToLocal() override;
    void Construct(Engine::SignalBus& bus, LocalGameStat& localGameStat,
                   TK::Notification::IReceiveNotification& receiveNotification);
    void Initialize() override;

    void OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) override;
    void OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) override;
    void OnCommodityPurchased(const S::OnCommodityPurchasedSignal& s) override;
    void OnScheduleFinished(const S::OnScheduleFinishedSignal& s) override;
    void OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal& s) override;

    void OnInvestigationFinished(const S::OnInvestigationFinishedSignal& s);
    void OnCurrencyConsumed(const S::OnCurrencyConsumedSignal& s);
    void OnAcquireCurrency(const S::OnAcquireCurrencySignal& s);
    void OnClickDesktopCat(const S::OnClickDesktopCatSignal& s);
    void OnCurrencyNumChanged(const TK::Notification::Notification& notification);

private:
    LocalGameStat* localGameStat = nullptr;
    TK::Notification::IReceiveNotification* receiveNotification = nullptr;
    bool ownSubscribed = false;
};

}  // namespace Brevant::BusinessLogic::GameStatistics
