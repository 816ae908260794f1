/*
 * Looks up a contact's replacement avatar by walking the avatar records and asking the inventory
 * for the state of the schedules they name.
 */
#include "logic/avatarref/ScheduleAvatarRefGetter.h"

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/schedule/ItemSchedule.h"

namespace Brevant::BusinessLogic::AvatarRef {

ENGINE_REGISTER_TYPE(ScheduleAvatarRefGetter);

std::optional<std::string> ScheduleAvatarRefGetter::Get(const Config::ContactConfig* contact) const {
    // A null contact, or a getter used before Construct, gives no avatar instead of a crash.
    if (!contact || !itemGetter_ || !configCollectionFactory_) return std::nullopt;
    auto* records = configCollectionFactory_->CreateConfigCollection<Config::ContactScheduleAvatarRefConfig>();
    std::optional<std::string> found;
    for (const Config::ContactScheduleAvatarRefConfig* record : *records) {
        if (record->ContactConfig.Id != contact->Id) continue;
        for (const auto& entry : record->ScheduleAvatarRefs) {
            const auto* schedule = itemGetter_->GetItem<Schedule::ItemSchedule>(entry.ScheduleConfig.Id);
            if (schedule && schedule->ScheduleState() == Defined::ScheduleState::Finished) {
                found = entry.AvatarRef;
                break;
            }
        }
        // The inner break leaves just the entry list; this one ends the record walk, so a later
        // record cannot replace the match.
        if (found) break;
    }
    // No return inside the loops: the collection is disposed on a miss too, and `found` holds its
    // own string.
    records->Dispose();
    return found;
}

}  // namespace Brevant::BusinessLogic::AvatarRef
