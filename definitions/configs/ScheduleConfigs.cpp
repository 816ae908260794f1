/*
 * Picks the dialogue tree a schedule plays, reads memory dates from text, and ties the schedule
 * records to their item families. Neither function keeps state; a miss comes back as false or an
 * empty optional.
 */
#include "definitions/configs/ScheduleConfigs.h"

#include "definitions/content/RecordFamily.h"

namespace Brevant::Config {

bool ScheduleConfig::TryGetSceneChatDialogue(Content::DialogueTreeRef& tree) const {
    // Cleared first, so a miss cannot leave the caller's earlier tree in place.
    tree = {};
    // A memoir target settles the choice: if the unlocked item is not a memory, the result is
    // none, with no fallback to the other trees.
    if (IsMemoryType()) {
        if (const auto* memory = dynamic_cast<const MemoryConfig*>(ItemAutoUnlocked.Get())) tree = memory->Dialogue;
    } else if (IsSceneChatType()) {
        tree = Dialogue;
    } else if (HasDifferentView()) {
        tree = DifferentViewDialogue;
    }
    return tree.IsSet();
}

std::optional<MemoryDate> ParseOccurrenceTime(std::string_view text) {
    // The length check must come first, since the indexing here and in number relies on ten
    // characters.
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // Digits only, so signs and spaces fail; four digits cannot overflow an int.
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    MemoryDate date;
    if (!number(0, 4, date.Year) || !number(5, 2, date.Month) || !number(8, 2, date.Day)) return std::nullopt;
    if (date.Year < 1 || date.Month < 1 || date.Month > 12 || date.Day < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
    // The month check above keeps this index within 0 to 11. 2000/02/29 passes, 1900/02/29 does
    // not.
    const int days = date.Month == 2 && leap ? 29 : kDays[date.Month - 1];
    if (date.Day > days) return std::nullopt;
    return date;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::ScheduleConfig, Brevant::Defined::ItemFamilies::Schedule);
BREVANT_CONFIG_RECORD(Brevant::Config::MemoryConfig, Brevant::Defined::ItemFamilies::Memory);
BREVANT_CONFIG_RECORD(Brevant::Config::StoryConfig, Brevant::Defined::ItemFamilies::Story);
BREVANT_CONFIG_RECORD(Brevant::Config::BranchConfig, Brevant::Defined::ItemFamilies::Branch);
BREVANT_CONFIG_RECORD(Brevant::Config::SeasonConfig, Brevant::Defined::ItemFamilies::Season);
BREVANT_CONFIG_RECORD(Brevant::Config::EndConfig, Brevant::Defined::ItemFamilies::End);
BREVANT_CONFIG_RECORD(Brevant::Config::ContactScheduleAvatarRefConfig,
                      Brevant::Defined::ItemFamilies::ContactScheduleAvatarRef);
