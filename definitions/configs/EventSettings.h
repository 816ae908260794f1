#pragma once

// Authored settings of the firecracker event, hide-and-seek, the slap game and whack-a-mole,
// with the records they name (secrets, firecrackers).

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/defined/Enums.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/BaseConfig.h"
#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A firecracker item.
class FirecrackerConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(FirecrackerConfig, TK::GameBase::BaseConfig)
    static void DescribeType(Engine::TypeBuilder<FirecrackerConfig>&) {}
};

// A secret revealed by whack-a-mole; finished when its lead is.
class SecretConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(SecretConfig, TK::GameBase::BaseConfig)
    ConfigRef<Config::LeadConfig> LeadConfig;  // granted when the secret is picked
    std::string LockedName;
    std::string UnlockedDescription;
    std::string LockedDescription;  // not read
    std::string Tip;                // shown at the end of the round
    static void DescribeType(Engine::TypeBuilder<SecretConfig>& t) {
        t.Field("LeadConfig", &SecretConfig::LeadConfig)
            .Field("LockedName", &SecretConfig::LockedName)
            .Field("UnlockedDescription", &SecretConfig::UnlockedDescription)
            .Field("LockedDescription", &SecretConfig::LockedDescription)
            .Field("Tip", &SecretConfig::Tip);
    }
};

// Settings asset of the firecracker event.
class ChunjieFireSettings {
    ENGINE_TYPE(ChunjieFireSettings)
    // Given instead of a draw when the event's fire count equals Count.
    struct GuaranteedRewardConfig {
        ENGINE_STRUCT(GuaranteedRewardConfig)
        std::int32_t Count = 0;
        ItemDataV2 Data;
        static void DescribeType(Engine::TypeBuilder<GuaranteedRewardConfig>& t) {
            t.Field("Count", &GuaranteedRewardConfig::Count).Field("Data", &GuaranteedRewardConfig::Data);
        }
    };
    virtual ~ChunjieFireSettings() = default;
    std::string FireNormal;  // sound of the Normal firecracker
    std::string FireVip;     // sound of every other firecracker
    std::int32_t SecondsToAutoClaimRedPack = 0;
    std::vector<ItemDataWeightV2> RewardPool;
    std::vector<GuaranteedRewardConfig> GuaranteedRewards;
    static void DescribeType(Engine::TypeBuilder<ChunjieFireSettings>& t) {
        t.Field("FireNormal", &ChunjieFireSettings::FireNormal)
            .Field("FireVip", &ChunjieFireSettings::FireVip)
            .Field("SecondsToAutoClaimRedPack", &ChunjieFireSettings::SecondsToAutoClaimRedPack)
            .Field("RewardPool", &ChunjieFireSettings::RewardPool)
            .Field("GuaranteedRewards", &ChunjieFireSettings::GuaranteedRewards);
    }
};

// Settings asset of the hide-and-seek event.
class HideAndSeekSettings {
    ENGINE_TYPE(HideAndSeekSettings)
    struct NpcAvatarSetting {
        ENGINE_STRUCT(NpcAvatarSetting)
        Defined::HideAndSeekTarget Target = Defined::HideAndSeekTarget::NotSpecified;
        std::string Avatar;  // sprite
        std::string Name;
        static void DescribeType(Engine::TypeBuilder<NpcAvatarSetting>& t) {
            t.Field("Target", &NpcAvatarSetting::Target)
                .Field("Avatar", &NpcAvatarSetting::Avatar)
                .Field("Name", &NpcAvatarSetting::Name);
        }
    };
    // Claimable once the finds reach Count, each once.
    struct RewardSetting {
        ENGINE_STRUCT(RewardSetting)
        std::int32_t Count = 0;
        Defined::CountingItem Reward;
        static void DescribeType(Engine::TypeBuilder<RewardSetting>& t) {
            t.Field("Count", &RewardSetting::Count).Field("Reward", &RewardSetting::Reward);
        }
    };
    struct ShowCandidates {
        ENGINE_STRUCT(ShowCandidates)
        std::vector<Defined::HideAndSeekTarget> Targets;
        static void DescribeType(Engine::TypeBuilder<ShowCandidates>& t) {
            t.Field("Targets", &ShowCandidates::Targets);
        }
    };
    virtual ~HideAndSeekSettings() = default;
    std::vector<NpcAvatarSetting> avatarMap;
    std::vector<RewardSetting> Rewards;
    std::string EventId;  // a saved record of another run is reset
    std::string startDate;
    std::string endDate;
    std::vector<ShowCandidates> Candidates;
    IntPair UniquePageRange;    // distinct pages opened before a target shows, both ends included
    IntPair RequestCountRange;  // page openings before a target shows, both ends included

    // The date texts as local date-times; unreadable text gives the earliest date-time.
    Engine::DateTime StartDate() const;
    Engine::DateTime EndDate() const;
    // Empty text when no entry has the target.
    std::string GetAvatar(Defined::HideAndSeekTarget target) const;
    std::string GetName(Defined::HideAndSeekTarget target) const;
    // The set of day d since the start: entry d mod count; null without sets or before the start.
    const ShowCandidates* GetCandidates(std::int32_t daysSinceStart) const;

    static void DescribeType(Engine::TypeBuilder<HideAndSeekSettings>& t) {
        t.Field("avatarMap", &HideAndSeekSettings::avatarMap)
            .Field("Rewards", &HideAndSeekSettings::Rewards)
            .Field("EventId", &HideAndSeekSettings::EventId)
            .Field("startDate", &HideAndSeekSettings::startDate)
            .Field("endDate", &HideAndSeekSettings::endDate)
            .Field("Candidates", &HideAndSeekSettings::Candidates)
            .Field("UniquePageRange", &HideAndSeekSettings::UniquePageRange)
            .Field("RequestCountRange", &HideAndSeekSettings::RequestCountRange);
    }
};

// Settings asset of the slap game.
class SlapSettings {
    ENGINE_TYPE(SlapSettings)
    struct SlapTarget {
        ENGINE_STRUCT(SlapTarget)
        Defined::ContactId Target = Defined::ContactId::Invalid;
        std::string BeforeSlap;  // sprite
        std::string AfterSlap;   // sprite
        static void DescribeType(Engine::TypeBuilder<SlapTarget>& t) {
            t.Field("Target", &SlapTarget::Target)
                .Field("BeforeSlap", &SlapTarget::BeforeSlap)
                .Field("AfterSlap", &SlapTarget::AfterSlap);
        }
    };
    virtual ~SlapSettings() = default;
    std::int32_t Duration = 10;  // seconds of a round
    std::string Effect;          // audio clip of every slap
    std::vector<SlapTarget> SlapTargets;
    // Null for the invalid contact id, else the first entry with the target.
    const SlapTarget* FindSlapTarget(Defined::ContactId target) const;
    static void DescribeType(Engine::TypeBuilder<SlapSettings>& t) {
        t.Field("Duration", &SlapSettings::Duration)
            .Field("Effect", &SlapSettings::Effect)
            .Field("SlapTargets", &SlapSettings::SlapTargets);
    }
};

// One difficulty level of whack-a-mole.
struct Level {
    ENGINE_STRUCT(Level)
    std::int32_t scoreToNextLevel = 200;  // unless this is the last level
    float timeBonus = 5;                  // seconds added when the level starts
    std::int32_t maximumTargets = 2;      // moles up at once
    static void DescribeType(Engine::TypeBuilder<Level>& t) {
        t.Field("scoreToNextLevel", &Level::scoreToNextLevel)
            .Field("timeBonus", &Level::timeBonus)
            .Field("maximumTargets", &Level::maximumTargets);
    }
};

// Settings asset of whack-a-mole.
class WAMGameSetting {
    ENGINE_TYPE(WAMGameSetting)
    struct ScoreRangeInteractionPoint {
        ENGINE_STRUCT(ScoreRangeInteractionPoint)
        IntPair ScoreRange;  // min (x) included, max (y) excluded
        std::int32_t InteractionPointNum = 0;
        static void DescribeType(Engine::TypeBuilder<ScoreRangeInteractionPoint>& t) {
            t.Field("ScoreRange", &ScoreRangeInteractionPoint::ScoreRange)
                .Field("InteractionPointNum", &ScoreRangeInteractionPoint::InteractionPointNum);
        }
    };
    struct SecretProbability {
        ENGINE_STRUCT(SecretProbability)
        ConfigRef<Config::SecretConfig> SecretConfig;
        float Probability = 0;
        static void DescribeType(Engine::TypeBuilder<SecretProbability>& t) {
            t.Field("SecretConfig", &SecretProbability::SecretConfig)
                .Field("Probability", &SecretProbability::Probability);
        }
    };
    struct ScoreSecret {
        ENGINE_STRUCT(ScoreSecret)
        std::int32_t Score = 0;
        std::vector<SecretProbability> SecretProbabilities;
        static void DescribeType(Engine::TypeBuilder<ScoreSecret>& t) {
            t.Field("Score", &ScoreSecret::Score)
                .Field("SecretProbabilities", &ScoreSecret::SecretProbabilities);
        }
    };
    // One opponent.
    struct ContactSetting {
        ENGINE_STRUCT(ContactSetting)
        ConfigRef<Config::ContactConfig> ContactConfig;
        std::string Scene;
        std::vector<ScoreRangeInteractionPoint> ScoreRangeInteractionPoints;
        std::vector<ScoreSecret> ScoreSecrets;
        std::string StrNotNextReward;
        std::string StrNotSecret;
        std::string StrNotFindExistsSecret;
        std::string StrGameMenuTip;
        std::string StrTipUnderLevelBar;
        std::string StrReadyGoFirstLine;
        std::string StrReadyGoSecondLine;
        std::string StrNotFindSecretTip;
        std::string StrFindSecretTip;
        std::string StrFindAllSecretTip;
        std::string AudioOnFindSecret;
        std::vector<std::string> AudiosOnNotFindSecret;
        std::string AudioLevelUp;
        std::string AudioGameOver;
        std::string AudioMusic;
        std::string AudioReadyGo;
        float QuickChance = 0.05f;
        float HelmetChance = 0.2f;
        float StartDelay = 1;
        float TimeLeft = 30;
        float ShowDelay = 3;
        float HideDelay = 2;
        std::int32_t HitTargetBonus = 10;
        std::vector<Level> Levels;
        std::string ReadyGoEffect;  // object template
        std::string BonusEffect;    // object template
        std::string SpButtonQuit;
        std::string SpMoleIcon;
        std::string SPSecretIcon;

        // The points of the first range with min <= score < max; 0 and an error without one.
        std::int32_t GetInteractionPointNum(std::int32_t score) const;
        // The entry after the first range holding the score; null when none holds it or it is last.
        const ScoreRangeInteractionPoint* GetNextScoreRangeInteractionPoint(std::int32_t score) const;

        static void DescribeType(Engine::TypeBuilder<ContactSetting>& t);
    };
    virtual ~WAMGameSetting() = default;
    PriceInfo AddTimePrice;  // extra time offered when a round ends
    std::vector<ContactSetting> ContactSettings;
    // The first entry for the contact; null and an error without one.
    const ContactSetting* GetSetting(const ContactConfig* contact) const;
    static void DescribeType(Engine::TypeBuilder<WAMGameSetting>& t) {
        t.Field("AddTimePrice", &WAMGameSetting::AddTimePrice)
            .Field("ContactSettings", &WAMGameSetting::ContactSettings);
    }
};

}  // namespace Brevant::Config

namespace Brevant::Config::Season {

// Settings asset: which battery pack the season offer shows as the player advances.
class SeasonHpPackConfig {
    ENGINE_TYPE(SeasonHpPackConfig)
    struct SeasonCommodityPack {
        ENGINE_STRUCT(SeasonCommodityPack)
        std::vector<ConfigRef<ScheduleConfig>> ScheduleConfigs;
        ConfigRef<HpPackCommodityConfig> CommodityConfig;
        static void DescribeType(Engine::TypeBuilder<SeasonCommodityPack>& t) {
            t.Field("ScheduleConfigs", &SeasonCommodityPack::ScheduleConfigs)
                .Field("CommodityConfig", &SeasonCommodityPack::CommodityConfig);
        }
    };
    struct SeasonHpPackItem {
        ENGINE_STRUCT(SeasonHpPackItem)
        ConfigRef<Config::SeasonConfig> SeasonConfig;
        std::vector<SeasonCommodityPack> CommodityPacks;
        static void DescribeType(Engine::TypeBuilder<SeasonHpPackItem>& t) {
            t.Field("SeasonConfig", &SeasonHpPackItem::SeasonConfig)
                .Field("CommodityPacks", &SeasonHpPackItem::CommodityPacks);
        }
    };
    virtual ~SeasonHpPackConfig() = default;
    std::vector<SeasonHpPackItem> Seasons;
    static void DescribeType(Engine::TypeBuilder<SeasonHpPackConfig>& t) {
        t.Field("Seasons", &SeasonHpPackConfig::Seasons);
    }
};

}  // namespace Brevant::Config::Season
