#pragma once

// The two analytics sinks: the same gameplay events reported to the label-event SDK (named
// events with labels, item-use and bonus reports) and to the design-event SDK (design ids,
// resource flows). Both SDKs are local recorders (nothing leaves the machine). The label SDK
// starts with the build's app key (24 lowercase hexadecimal characters, a build setting kept
// with BuildInfo); a missing or malformed key is one error, and that SDK stays unstarted and
// is sent nothing. Both are initialised by the start scene's enter-game step.

#include <string>

#include "logic/gamestatistics/GameStat.h"

namespace Engine {
class LabelEventAnalytics;
class DesignEventAnalytics;
}  // namespace Engine
namespace Brevant::Config {
class BuildInfo;
class IChannelInfo;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUser;
}

namespace Brevant::BusinessLogic::GameStatistics {

class GameStatUMeng final : public GameStat {
    ENGINE_TYPE(GameStatUMeng, GameStat)
public:
    void Construct(Engine::SignalBus& bus, Config::IChannelInfo& channelInfo, Defined::Interfaces::IUser& user,
                   Engine::LabelEventAnalytics& sdk, const Config::BuildInfo* buildInfo);
    void Initialize() override;

    // 24 characters of 0-9 and a-f.
    static bool IsValidAppKey(const std::string& key);

    void OnChunjieFireRewardAcquired(const Chunjie::OnChunjieFireRewardAcquiredSignal& s) override;
    void OnChunjieFireTriggered(const Chunjie::OnChunjieFireTriggeredSignal& s) override;
    void OnHideAndSeekStatUpdated(const HideAndSeek::OnHideAndSeekStatUpdatedSignal& s) override;
    void OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) override;
    void OnCheckSeasonHpCommodity(const Signals::OnCheckSeasonHpCommoditySignal& s) override;
    void OnAdsPlayed(const Defined::Signals::OnAdsPlayedSignal& s) override;
    void OnPlayScheduleDialogue(const S::OnPlayScheduleDialogueSignal& s) override;
    void OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) override;
    void OnBuyItemByCoin(const S::OnBuyItemByCoinSignal& s) override;
    void OnBonusCoin(const S::OnBonusCoinSignal& s) override;
    void OnWamGameFinished(const S::OnWamGameFinishedSignal& s) override;
    void OnCommodityPurchased(const S::OnCommodityPurchasedSignal& s) override;
    void OnScheduleFinished(const S::OnScheduleFinishedSignal& s) override;
    void OnQuizFinished(const Quiz::OnNormalQuizFinishedSignal& s) override;
    void OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal& s) override;
    void OnRated(const S::OnUserRatedSignal& s) override;
    void OnReviewInvestigationResult(const S::OnReviewInvestigationResultSignal& s) override;

private:
    bool Started() const;
    Config::IChannelInfo* channelInfo = nullptr;
    Defined::Interfaces::IUser* user = nullptr;
    Engine::LabelEventAnalytics* sdk = nullptr;
    const Config::BuildInfo* buildInfo = nullptr;
};

class GameStatGA final : public GameStat {
    ENGINE_TYPE(GameStatGA, GameStat)
public:
    void Construct(Engine::SignalBus& bus, Defined::Interfaces::IUser& user, Engine::DesignEventAnalytics& sdk);
    void Initialize() override;

    void OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) override;
    void OnAdsPlayed(const Defined::Signals::OnAdsPlayedSignal& s) override;
    void OnPlayScheduleDialogue(const S::OnPlayScheduleDialogueSignal& s) override;
    void OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) override;
    void OnBuyItemByCoin(const S::OnBuyItemByCoinSignal& s) override;
    void OnBonusCoin(const S::OnBonusCoinSignal& s) override;
    void OnWamGameFinished(const S::OnWamGameFinishedSignal& s) override;
    void OnCommodityPurchased(const S::OnCommodityPurchasedSignal& s) override;
    void OnScheduleFinished(const S::OnScheduleFinishedSignal& s) override;
    void OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal& s) override;
    void OnRated(const S::OnUserRatedSignal& s) override;
    void OnReviewInvestigationResult(const S::OnReviewInvestigationResultSignal& s) override;

private:
    Defined::Interfaces::IUser* user = nullptr;
    Engine::DesignEventAnalytics* sdk = nullptr;
};

}  // namespace Brevant::BusinessLogic::GameStatistics
