/*
 * Decides the three whack-a-mole conditions along one path. Run validates the record, subscribes
 * to the end of a game and checks at once; each finished game then checks again. CheckInternal
 * compares the number from the subclass's Value with the record's relation and Num, and calls
 * OnConditionMet when they agree.
 */
#include "logic/wamgame/WamConditions.h"

#include "definitions/configs/EventSettings.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/wamgame/WAMGamePersistentData.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Signals::OnWamGameFinishedSignal;
using Defined::Condition::TkConditionWamHighScore;
using Defined::Condition::TkConditionWamPlayTimes;
using Defined::Condition::TkConditionWamSecret;

namespace {
// The three records share their fields but no base: read them alike.
struct WamRecord {
    const TK::GameBase::BaseConfig* opponent = nullptr;
    TK::Defined::NumericRelation relation = TK::Defined::NumericRelation::GreaterThan;
    double num = 0;
    bool found = false;
};
// Fills out only when the condition really is an R; otherwise out keeps its defaults and the
// caller can try the next type.
template <class R>
bool Read(const TkCondition* condition, WamRecord& out) {
    const auto* r = dynamic_cast<const R*>(condition);
    if (!r) return false;
    out = {r->ContactConfig.Get(), r->Relation, static_cast<double>(r->Num), true};
    return true;
}
WamRecord ReadWamRecord(const TkCondition* condition) {
    WamRecord out;
    // The chain stops at the first type that fits. If none does, found stays false and Run gives
    // up.
    Read<TkConditionWamPlayTimes>(condition, out) || Read<TkConditionWamHighScore>(condition, out) ||
        Read<TkConditionWamSecret>(condition, out);
    return out;
}
}  // namespace

void TkConditionWamCheckerBase::Run() {
    if (isMet) return;
    const WamRecord record = ReadWamRecord(condition);
    // Returning before the subscription means that such a record is not looked at again after
    // later games.
    if (!record.found || !TargetNamed(record.opponent)) return;
    SubscribeSignal<OnWamGameFinishedSignal>(this, &TkConditionWamCheckerBase::OnGameFinished);
    CheckInternal();
}

void TkConditionWamCheckerBase::CheckInternal() {
    // A finished game can still arrive here after the condition was met, so the guard comes before
    // any reading.
    if (isMet) return;
    const WamRecord record = ReadWamRecord(condition);
    // The record is read anew for each check. An opponent that is not a ContactConfig becomes
    // null, which the play count and high score answer with 0.
    const double value = Value(dynamic_cast<const Config::ContactConfig*>(record.opponent));
    if (SatisfyNumericRelation(value, record.relation, record.num)) OnConditionMet();
}

void TkConditionWamCheckerBase::Dispose() {
    UnsubscribeSignal<OnWamGameFinishedSignal>(this, &TkConditionWamCheckerBase::OnGameFinished);
}

double TkConditionWamPlayTimesChecker::Value(const Config::ContactConfig* opponent) const {
    return wamData->GetPlayTimes(opponent);
}

double TkConditionWamHighScoreChecker::Value(const Config::ContactConfig* opponent) const {
    return wamData->GetHighestScore(opponent);
}

std::int32_t TkConditionWamSecretChecker::GetUnlockedSecretCount(const Config::ContactConfig* opponent) const {
    const Config::WAMGameSetting::ContactSetting* setting = wamSetting->GetSetting(opponent);
    if (!setting) return 0;
    std::int32_t count = 0;
    for (const auto& scoreSecret : setting->ScoreSecrets) {
        for (const auto& entry : scoreSecret.SecretProbabilities) {
            // Entries without a secret are skipped. Ownership is asked on each call, so a secret
            // gained since the last game counts at the next check.
            if (entry.SecretConfig.Get() && ItemGetter->HasItem(entry.SecretConfig.Get()->Id)) ++count;
        }
    }
    return count;
}

// Each line pairs a record type with its checker. The type must also be tried in ReadWamRecord, or
// Run returns without subscribing.
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionWamPlayTimes, TkConditionWamPlayTimesChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionWamHighScore, TkConditionWamHighScoreChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionWamSecret, TkConditionWamSecretChecker);

}  // namespace Brevant::Business::Condition
