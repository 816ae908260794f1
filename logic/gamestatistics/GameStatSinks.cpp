/*
 * Turns gameplay signals into analytics reports, once for the label-event SDK and once for the
 * design-event SDK. For each sink, Construct stores the collaborators by pointer, Initialize then
 * brings up its SDK, and the handlers translate one signal each into one or two SDK calls.
 * GameStatUMeng needs a valid app key and tests Started in each handler, so its events are dropped
 * while the SDK is off; GameStatGA has no key and sends without a test. Records are named through
 * Label for the first sink and mostly by bare id for the second.
 */
#include "logic/gamestatistics/GameStatSinks.h"

#include <map>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/EnumName.h"
#include "framework/inventory/User.h"
#include "framework/items/ItemBase.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"
#include "platform/device/DesignEventAnalytics.h"
#include "platform/device/LabelEventAnalytics.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::GameStatistics {

ENGINE_INJECTABLE(GameStatUMeng);
ENGINE_INJECTABLE(GameStatGA);

using TK::TKLog;

namespace {

// A record's label: "[id/name]"; empty without a record.
std::string Label(const TK::GameBase::BaseConfig* config) { return config ? config->ShortDesc() : std::string(); }
// Id 0 stands for a missing record, so a design id ending in ":0" means that the signal carried no
// config.
std::int32_t IdOf(const TK::GameBase::BaseConfig* config) { return config ? config->Id : 0; }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---- label events ---------------------------------------------------------------------------

void GameStatUMeng::Construct(Engine::SignalBus& bus, Config::IChannelInfo& channelInfo_,
                              Defined::Interfaces::IUser& user_, Engine::LabelEventAnalytics& sdk_,
                              const Config::BuildInfo* buildInfo_) {
    GameStat::Construct(bus);
    channelInfo = &channelInfo_;
    user = &user_;
    sdk = &sdk_;
    buildInfo = buildInfo_;
}

// The length test comes first, so an empty key fails before the loop. Capital letters are rejected
// too: a 24-character key holding one "A" is malformed.
bool GameStatUMeng::IsValidAppKey(const std::string& key) {
    if (key.size() != 24) return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The base is initialised before the key is checked, so a rejected key stops only the SDK, not the
// base's own set-up.
void GameStatUMeng::Initialize() {
    GameStat::Initialize();
    TKLog::LogInfo("[GameStatUMeng]Initialize");
    // An SDK that already runs is left alone: neither the key check nor the sign-in is repeated.
    if (sdk->IsStarted()) return;
    // Without build info the key is empty, which fails the check below and is logged as "missing".
    const std::string key = buildInfo ? buildInfo->LabelAnalyticsAppKey : std::string();
    if (!IsValidAppKey(key)) {
        // The key itself is not logged.
        TKLog::LogError("[GameStatUMeng]the build's app key is {0}; label analytics stay off",
                        key.empty() ? "missing" : "not 24 lowercase hexadecimal characters");
        return;
    }
    // The sign-in follows the start and is reached only with a valid key, so no user id goes to an
    // SDK that was refused its key.
    sdk->Start(key, channelInfo->GetChannelName());
    sdk->SignIn(user->Id());
}

// Also false before Construct, when the pointer is still null.
bool GameStatUMeng::Started() const { return sdk && sdk->IsStarted(); }

void GameStatUMeng::OnChunjieFireRewardAcquired(const Chunjie::OnChunjieFireRewardAcquiredSignal& s) {
    if (Started()) sdk->Event("ChunjieFireReward", Label(s.Target));
}
void GameStatUMeng::OnChunjieFireTriggered(const Chunjie::OnChunjieFireTriggeredSignal&) {
    if (Started()) sdk->Event("ChunjieFire");
}
void GameStatUMeng::OnHideAndSeekStatUpdated(const HideAndSeek::OnHideAndSeekStatUpdatedSignal&) {
    if (Started()) sdk->Event("HideAndSeekCount");
}
// A failed or cancelled share must not count, so only Success sends the event; OnAdsPlayed, in
// contrast, reports both outcomes and tells them apart by label.
void GameStatUMeng::OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) {
    if (Started() && s.Success) sdk->Event("ShareToWeChat");
}
void GameStatUMeng::OnCheckSeasonHpCommodity(const Signals::OnCheckSeasonHpCommoditySignal&) {
    if (Started()) sdk->Event("CheckSeasonHpCommodity");
}
void GameStatUMeng::OnAdsPlayed(const Defined::Signals::OnAdsPlayedSignal& s) {
    if (Started()) sdk->Event("OnAdsPlayed", TrueFalse(s.Success));
}
// The event name separates a first viewing from a repeat, while the label names the schedule in
// both cases.
void GameStatUMeng::OnPlayScheduleDialogue(const S::OnPlayScheduleDialogueSignal& s) {
    if (Started()) sdk->Event(s.IsFirstTime ? "FirstCheckSchedule" : "ReviewSchedule", Label(s.Config));
}
void GameStatUMeng::OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) {
    if (Started()) sdk->Event(s.IsFirstTime ? "FirstCheckMemory" : "ReviewMemory", Label(s.Config));
}
// Type and name are joined without a separator, so "Food" and "Cake" become "FoodCake". The same
// string goes to both reports, which lets the item-use figures and the "UserBuy" event be matched.
void GameStatUMeng::OnBuyItemByCoin(const S::OnBuyItemByCoinSignal& s) {
    if (!Started()) return;
    const std::string item = s.ItemType + s.ItemName;
    sdk->Use(item, s.Num, s.Price);
    sdk->Event("UserBuy", {{"item", item}}, s.Num);
}
// The bonus report takes the source as its enum number, the event as its enum name; renumbering or
// renaming the enum therefore changes what is reported.
void GameStatUMeng::OnBonusCoin(const S::OnBonusCoinSignal& s) {
    if (!Started()) return;
    sdk->Bonus(s.Num, static_cast<int>(s.Source));
    sdk->Event("BonusCoin", {{"Source", Defined::EnumName(s.Source)}}, static_cast<int>(s.Num));
}
void GameStatUMeng::OnWamGameFinished(const S::OnWamGameFinishedSignal& s) {
    if (Started()) sdk->Event("Tuboshu", std::to_string(s.Score));
}
void GameStatUMeng::OnCommodityPurchased(const S::OnCommodityPurchasedSignal& s) {
    if (Started()) sdk->Event("BuyCommodity", Label(s.CommodityConfig));
}
void GameStatUMeng::OnScheduleFinished(const S::OnScheduleFinishedSignal& s) {
    if (Started()) sdk->Event("FinishSchedule", Label(s.ScheduleConfig));
}
// The result alone picks the event name. A signal without a quiz is still reported, with an empty
// label.
void GameStatUMeng::OnQuizFinished(const Quiz::OnNormalQuizFinishedSignal& s) {
    if (!Started()) return;
    const TK::GameBase::BaseConfig* config = s.Quiz ? s.Quiz->GetBaseConfig() : nullptr;
    sdk->Event(s.Succ ? "FinishQuiz" : "FailQuiz", Label(config));
}
void GameStatUMeng::OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal& s) {
    if (Started()) sdk->Event("FinishTimelineReplies", Label(s.Config));
}
void GameStatUMeng::OnRated(const S::OnUserRatedSignal& s) {
    if (Started()) sdk->Event("UserRating", s.Rating);
}
void GameStatUMeng::OnReviewInvestigationResult(const S::OnReviewInvestigationResultSignal& s) {
    if (Started()) sdk->Event("ReviewInvestigation", Label(s.Config));
}

// ---- design events --------------------------------------------------------------------------

void GameStatGA::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUser& user_,
                           Engine::DesignEventAnalytics& sdk_) {
    GameStat::Construct(bus);
    user = &user_;
    sdk = &sdk_;
}

// The user id is set before the SDK is initialised, so it is in place when the SDK starts. If the
// SDK is already initialised, the id is not set again.
void GameStatGA::Initialize() {
    GameStat::Initialize();
    TKLog::LogInfo("[GameStatGA]Initialize");
    if (sdk->IsInitialized()) return;
    sdk->SetCustomUserId(user->Id());
    // No tracking authorisation to ask for off iOS: the SDK starts at once.
    sdk->Initialize();
}

void GameStatGA::OnShareToSocialFinished(const S::OnShareToSocialFinishedSignal& s) {
    if (s.Success) sdk->DesignEvent("ShareToWeChat");
}
// The part after the colon carries the outcome, giving "OnAdsPlayed:True" or "OnAdsPlayed:False".
void GameStatGA::OnAdsPlayed(const Defined::Signals::OnAdsPlayedSignal& s) {
    sdk->DesignEvent(Engine::Format("OnAdsPlayed:{0}", TrueFalse(s.Success)));
}
// Design events have no separate label here, so the record's id becomes part of the event id: a
// first viewing of schedule 12 is sent as "FirstCheckSchedule:12".
void GameStatGA::OnPlayScheduleDialogue(const S::OnPlayScheduleDialogueSignal& s) {
    sdk->DesignEvent(Engine::Format(s.IsFirstTime ? "FirstCheckSchedule:{0}" : "ReviewSchedule:{0}", IdOf(s.Config)));
}
void GameStatGA::OnPlayMemoryDialogue(const S::OnPlayMemoryDialogueSignal& s) {
    sdk->DesignEvent(Engine::Format(s.IsFirstTime ? "FirstCheckMemory:{0}" : "ReviewMemory:{0}", IdOf(s.Config)));
}
// The amount is the coins spent, not the number of items bought; the signal's Num is not sent to
// this SDK.
void GameStatGA::OnBuyItemByCoin(const S::OnBuyItemByCoinSignal& s) {
    sdk->ResourceEvent(Engine::ResourceFlow::Sink, "GCoin", s.Price, s.ItemType, s.ItemName);
}
// A bonus has no item of its own, so the source's name fills both the item type and the item id.
void GameStatGA::OnBonusCoin(const S::OnBonusCoinSignal& s) {
    const std::string source = Defined::EnumName(s.Source);
    sdk->ResourceEvent(Engine::ResourceFlow::Source, "GCoin", s.Num, source, source);
}
void GameStatGA::OnWamGameFinished(const S::OnWamGameFinishedSignal& s) {
    sdk->DesignEvent(Engine::Format("Tuboshu:{0}", s.Score));
}
void GameStatGA::OnCommodityPurchased(const S::OnCommodityPurchasedSignal& s) {
    sdk->DesignEvent(Engine::Format("BuyCommodity:{0}", IdOf(s.CommodityConfig)));
}
void GameStatGA::OnScheduleFinished(const S::OnScheduleFinishedSignal& s) {
    sdk->DesignEvent(Engine::Format("FinishSchedule:{0}", IdOf(s.ScheduleConfig)));
}
void GameStatGA::OnTimelineReplyFinished(const S::OnTimelineReplyFinishedSignal& s) {
    sdk->DesignEvent(Engine::Format("FinishTimelineReplies:{0}", IdOf(s.Config)));
}
void GameStatGA::OnRated(const S::OnUserRatedSignal& s) { sdk->DesignEvent("UserRating:" + s.Rating); }
// Uses the full label instead of the bare id, so record 12 gives "ReviewInvestigation:[12/name]";
// without a record the id ends at the colon.
void GameStatGA::OnReviewInvestigationResult(const S::OnReviewInvestigationResultSignal& s) {
    sdk->DesignEvent("ReviewInvestigation:" + Label(s.Config));
}

}  // namespace Brevant::BusinessLogic::GameStatistics
