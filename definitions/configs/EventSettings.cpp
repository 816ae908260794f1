/*
 * Implements the lookups on the event and mini-game settings: dates, names and daily target sets
 * for hide-and-seek, sprites for the slap game, and opponents and score rewards for whack-a-mole.
 * The lookups scan authored lists in order and take the first match, so list order decides between
 * overlapping or duplicate entries. Those returning pointers point into the settings' own vectors,
 * so a result must not outlive the settings object or a change to its list.
 */
#include "definitions/configs/EventSettings.h"

#include "definitions/content/RecordFamily.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

namespace {
Engine::DateTime ReadDate(const std::string& text) {
    // Parse yields no value for unreadable text; the fallback makes such a start date lie in the
    // past, and such an end date too.
    return Engine::DateTime::Parse(text).value_or(Engine::DateTime::MinValue());
}
}  // namespace

Engine::DateTime HideAndSeekSettings::StartDate() const {
    return ReadDate(startDate);
}
Engine::DateTime HideAndSeekSettings::EndDate() const {
    return ReadDate(endDate);
}

std::string HideAndSeekSettings::GetAvatar(Defined::HideAndSeekTarget target) const {
    for (const NpcAvatarSetting& s : avatarMap)
        if (s.Target == target) return s.Avatar;
    return {};
}

std::string HideAndSeekSettings::GetName(Defined::HideAndSeekTarget target) const {
    for (const NpcAvatarSetting& s : avatarMap)
        if (s.Target == target) return s.Name;
    return {};
}

const HideAndSeekSettings::ShowCandidates* HideAndSeekSettings::GetCandidates(
    std::int32_t daysSinceStart) const {
    // Both tests guard the next line: an empty list would mean a modulo by zero, and a negative
    // day would turn into a huge unsigned number.
    if (Candidates.empty() || daysSinceStart < 0) return nullptr;
    // The sets repeat in a cycle: with three sets, days 0, 1 and 2 use sets 0, 1 and 2, and day 4
    // uses set 1.
    return &Candidates[static_cast<std::size_t>(daysSinceStart) % Candidates.size()];
}

const SlapSettings::SlapTarget* SlapSettings::FindSlapTarget(Defined::ContactId target) const {
    // Invalid is also the default Target of an entry, so without this test an entry left unset
    // would match.
    if (target == Defined::ContactId::Invalid) return nullptr;
    for (const SlapTarget& s : SlapTargets)
        if (s.Target == target) return &s;
    return nullptr;
}

std::int32_t WAMGameSetting::ContactSetting::GetInteractionPointNum(std::int32_t score) const {
    // The excluded upper end lets ranges touch without overlapping: with 0 to 100 and 100 to 200,
    // a score of 100 falls in the second.
    for (const ScoreRangeInteractionPoint& p : ScoreRangeInteractionPoints)
        if (p.ScoreRange.x <= score && score < p.ScoreRange.y) return p.InteractionPointNum;
    TK::TKLog::LogError(Engine::Format("[WAMGameSetting]未定义的分数{0}", score));
    return 0;
}

const WAMGameSetting::ScoreRangeInteractionPoint*
WAMGameSetting::ContactSetting::GetNextScoreRangeInteractionPoint(std::int32_t score) const {
    // Loops by index because the result is the neighbour of the match. "Next" means next in the
    // list, so the ranges need to be authored in ascending order. With 0 to 100 and 100 to 200, a
    // score of 40 gives the second entry and 150 gives null.
    for (std::size_t i = 0; i < ScoreRangeInteractionPoints.size(); ++i) {
        const IntPair& r = ScoreRangeInteractionPoints[i].ScoreRange;
        if (r.x <= score && score < r.y)
            return i + 1 < ScoreRangeInteractionPoints.size() ? &ScoreRangeInteractionPoints[i + 1] : nullptr;
    }
    // A score outside the ranges is not logged here, unlike in GetInteractionPointNum.
    return nullptr;
}

void WAMGameSetting::ContactSetting::DescribeType(Engine::TypeBuilder<ContactSetting>& t) {
    using C = ContactSetting;
    t.Field("ContactConfig", &C::ContactConfig)
        .Field("Scene", &C::Scene)
        .Field("ScoreRangeInteractionPoints", &C::ScoreRangeInteractionPoints)
        .Field("ScoreSecrets", &C::ScoreSecrets)
        .Field("StrNotNextReward", &C::StrNotNextReward)
        .Field("StrNotSecret", &C::StrNotSecret)
        .Field("StrNotFindExistsSecret", &C::StrNotFindExistsSecret)
        .Field("StrGameMenuTip", &C::StrGameMenuTip)
        .Field("StrTipUnderLevelBar", &C::StrTipUnderLevelBar)
        .Field("StrReadyGoFirstLine", &C::StrReadyGoFirstLine)
        .Field("StrReadyGoSecondLine", &C::StrReadyGoSecondLine)
        .Field("StrNotFindSecretTip", &C::StrNotFindSecretTip)
        .Field("StrFindSecretTip", &C::StrFindSecretTip)
        .Field("StrFindAllSecretTip", &C::StrFindAllSecretTip)
        .Field("AudioOnFindSecret", &C::AudioOnFindSecret)
        .Field("AudiosOnNotFindSecret", &C::AudiosOnNotFindSecret)
        .Field("AudioLevelUp", &C::AudioLevelUp)
        .Field("AudioGameOver", &C::AudioGameOver)
        .Field("AudioMusic", &C::AudioMusic)
        .Field("AudioReadyGo", &C::AudioReadyGo)
        .Field("QuickChance", &C::QuickChance)
        .Field("HelmetChance", &C::HelmetChance)
        .Field("StartDelay", &C::StartDelay)
        .Field("TimeLeft", &C::TimeLeft)
        .Field("ShowDelay", &C::ShowDelay)
        .Field("HideDelay", &C::HideDelay)
        .Field("HitTargetBonus", &C::HitTargetBonus)
        .Field("Levels", &C::Levels)
        .Field("ReadyGoEffect", &C::ReadyGoEffect)
        .Field("BonusEffect", &C::BonusEffect)
        .Field("SpButtonQuit", &C::SpButtonQuit)
        .Field("SpMoleIcon", &C::SpMoleIcon)
        .Field("SPSecretIcon", &C::SPSecretIcon);
}

const WAMGameSetting::ContactSetting* WAMGameSetting::GetSetting(const ContactConfig* contact) const {
    // Compares record addresses, not ids. The null test keeps a null contact from matching an
    // entry whose own reference resolves to null.
    for (const ContactSetting& s : ContactSettings)
        if (contact && s.ContactConfig.Get() == contact) return &s;
    // The message names the contact, or says "Null" when none was passed, so the two failures can
    // be told apart.
    TK::TKLog::LogError("[WAMGameSetting] 未配置" + (contact ? contact->ShortDesc() : std::string("Null")) +
                        "的配置");
    return nullptr;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::FirecrackerConfig, Brevant::Defined::ItemFamilies::Firecracker);
BREVANT_CONFIG_RECORD(Brevant::Config::SecretConfig, Brevant::Defined::ItemFamilies::Secret);
// The settings assets are registered as plain types, without an item family.
ENGINE_REGISTER_TYPE(Brevant::Config::ChunjieFireSettings);
ENGINE_REGISTER_TYPE(Brevant::Config::HideAndSeekSettings);
ENGINE_REGISTER_TYPE(Brevant::Config::SlapSettings);
ENGINE_REGISTER_TYPE(Brevant::Config::WAMGameSetting);
ENGINE_REGISTER_TYPE(Brevant::Config::Season::SeasonHpPackConfig);
