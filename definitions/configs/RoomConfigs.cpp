/*
 * Answers the room's look-ups by walking authored lists: a random scene for a vent prop, the
 * recorded line behind a schedule, cloth or line, and the commodity behind a dress-up item.
 * Matches compare record addresses, so a caller must pass the loaded record itself, not a copy.
 * The registrations at the end tie the prop and flower records to item families.
 */
#include "definitions/configs/RoomConfigs.h"

#include "definitions/content/RecordFamily.h"
#include "framework/extensions/ListExtensions.h"

namespace Brevant::Config {

Content::DialogueTreeRef VentPropConfig::GetRandomDialogueTree() const {
    return TK::Extensions::ListExtensions::Random(DialogueTrees);
}

bool RecordUtteranceUnlockMapConfig::IsUnlockBySchedule(const RecordedUtteranceConfig* line) const {
    // An unset reference also yields null, so a null argument would otherwise match it.
    if (!line) return false;
    for (const RecordedUtteranceConfigList& list : ScheduleRecordedUtteranceMap.values)
        for (const auto& entry : list.RecordedUtteranceConfigs)
            if (entry.Get() == line) return true;
    return false;
}

bool RecordUtteranceUnlockMapConfig::TryGetRecordedUtteranceUnlockByCloth(
    const ClothConfig* cloth, const RecordedUtteranceConfig*& out) const {
    const auto* found = ClothRecordedUtteranceMap.Find(cloth);
    // True can come with a null out: the pair exists but its reference is unset.
    out = found ? found->Get() : nullptr;
    return found != nullptr;
}

bool RecordUtteranceUnlockMapConfig::TryGetRecordedUtteranceUnlockByLine(
    const LineConfig* line, const RecordedUtteranceConfig*& out) const {
    const auto* found = LineRecordedUtteranceMap.Find(line);
    out = found ? found->Get() : nullptr;
    return found != nullptr;
}

bool DressUpUnlockMapConfig::Find(const DressUpItemConfig* item, const CommodityConfig*& commodity) const {
    commodity = nullptr;
    if (!item) return false;
    for (const UnlockMap& entry : map) {
        if (entry.ItemConfig.Get() == item) {
            // The same holds here: a matched entry without a commodity returns true and null.
            commodity = entry.CommodityConfig.Get();
            return true;
        }
    }
    return false;
}

}  // namespace Brevant::Config

BREVANT_CONFIG_RECORD(Brevant::Config::PropConfig, Brevant::Defined::ItemFamilies::Prop);
BREVANT_CONFIG_RECORD(Brevant::Config::VentPropConfig, Brevant::Defined::ItemFamilies::VentProp);
BREVANT_CONFIG_RECORD(Brevant::Config::FlowerConfig, Brevant::Defined::ItemFamilies::Flower);
ENGINE_REGISTER_TYPE(Brevant::Config::RecordUtteranceUnlockMapConfig);
ENGINE_REGISTER_TYPE(Brevant::Config::DressUpUnlockMapConfig);
