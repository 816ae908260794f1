#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// The day's detective count is drawn from x (inclusive) to y (exclusive); x > y is refused by the
// content checker and logged at each draw.
struct DetectiveCapacityRange {
    ENGINE_STRUCT(DetectiveCapacityRange)
    std::int32_t x = 1;
    std::int32_t y = 2;
    constexpr bool operator==(const DetectiveCapacityRange&) const = default;
    static void DescribeType(Engine::TypeBuilder<DetectiveCapacityRange>& t) {
        t.Field("x", &DetectiveCapacityRange::x).Field("y", &DetectiveCapacityRange::y);
    }
};

// A lead found on a contact.
class LeadConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(LeadConfig, TK::GameBase::BaseConfig)
    bool IsTrueLead = false;
    Content::DialogueTreeRef Dialogue;  // the lead's result scene
    std::vector<BusinessLogic::Condition::UnionCommandConfig> CommandsAfterFinish;
    static void DescribeType(Engine::TypeBuilder<LeadConfig>& t) {
        t.Field("IsTrueLead", &LeadConfig::IsTrueLead)
            .Field("Dialogue", &LeadConfig::Dialogue)
            .Field("CommandsAfterFinish", &LeadConfig::CommandsAfterFinish);
    }
};

// A hireable detective.
class DetectiveConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(DetectiveConfig, TK::GameBase::BaseConfig)
    std::string PortraitRef;
    std::string ProgressListPortrait;
    std::string InvestigationResultPortrait;
    std::string Seal;  // not read
    std::string Description;
    std::int32_t InvestigationDuration = 0;  // minutes
    PriceInfo InvestigationFees;             // one investigation
    std::int32_t MaxInvestigateTimesForTrueLead = 0;
    std::int32_t TrueLeadChance = 0;   // percent per attempt
    std::int32_t FalseLeadChance = 0;  // percent, when no true lead came
    static void DescribeType(Engine::TypeBuilder<DetectiveConfig>& t) {
        t.Field("PortraitRef", &DetectiveConfig::PortraitRef)
            .Field("ProgressListPortrait", &DetectiveConfig::ProgressListPortrait)
            .Field("InvestigationResultPortrait", &DetectiveConfig::InvestigationResultPortrait)
            .Field("Seal", &DetectiveConfig::Seal)
            .Field("Description", &DetectiveConfig::Description)
            .Field("InvestigationDuration", &DetectiveConfig::InvestigationDuration)
            .Field("InvestigationFees", &DetectiveConfig::InvestigationFees)
            .Field("MaxInvestigateTimesForTrueLead", &DetectiveConfig::MaxInvestigateTimesForTrueLead)
            .Field("TrueLeadChance", &DetectiveConfig::TrueLeadChance)
            .Field("FalseLeadChance", &DetectiveConfig::FalseLeadChance);
    }
};

// A quiz: its questions, price and rewards.
class NormalQuizConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(NormalQuizConfig, TK::GameBase::BaseConfig)
    Content::DialogueTreeRef Tree;
    PriceInfo Price;
    std::string TeacherAvatar;
    std::int32_t Score = 0;
    std::vector<Defined::CountingItem> Rewards;
    static void DescribeType(Engine::TypeBuilder<NormalQuizConfig>& t) {
        t.Field("Tree", &NormalQuizConfig::Tree)
            .Field("Price", &NormalQuizConfig::Price)
            .Field("TeacherAvatar", &NormalQuizConfig::TeacherAvatar)
            .Field("Score", &NormalQuizConfig::Score)
            .Field("Rewards", &NormalQuizConfig::Rewards);
    }
};

// Settings asset: the quizzes in play order.
class QuizSet {
    ENGINE_TYPE(QuizSet)
    virtual ~QuizSet() = default;
    std::vector<Content::ConfigRef<NormalQuizConfig>> AllQuiz;
    // Position plus 1; 0 when not listed.
    std::int32_t GetQuizIndex(const NormalQuizConfig* quiz) const;
    bool TryGetNextQuiz(const NormalQuizConfig* quiz, const NormalQuizConfig*& next) const;
    // Null when not listed or the first.
    const NormalQuizConfig* GetPrevQuiz(const NormalQuizConfig* quiz) const;
    static void DescribeType(Engine::TypeBuilder<QuizSet>& t) { t.Field("AllQuiz", &QuizSet::AllQuiz); }
};

}  // namespace Brevant::Config
