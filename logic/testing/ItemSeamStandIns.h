#pragma once

// The stand-ins of the item classes that the conditions and commands reach through small
// interfaces (contacts, schedules, commodities): they record what was asked of them. Their
// modules' own classes take over the names once registered.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/items/ItemBase.h"
#include "logic/commodity/ICommodityItem.h"
#include "logic/contact/IContactItem.h"
#include "logic/schedule/IScheduleItem.h"

namespace Brevant::BusinessLogic::Testing::StandIn {

// Records the stand-in's setup (see ItemClassStandIns.h).
void RecordStandInSetup(const TK::GameBase::ItemBase& item);

class ItemContact : public TK::GameBase::ItemBase, public VornChat::Contact::IContactItem {
    ENGINE_TYPE(ItemContact, TK::GameBase::ItemBase, VornChat::Contact::IContactItem)
    void UpdateProperty(Defined::ContactPropertyType type, std::int32_t amount) override {
        propertyChanges.emplace_back(type, amount);
    }
    std::vector<std::pair<Defined::ContactPropertyType, std::int32_t>> propertyChanges;

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};

// State set by hand (SetState) or by Finish and BlockByEnd; each change publishes the schedule
// state notification (20021) with the item.
class ItemSchedule : public TK::GameBase::ItemBase, public Schedule::IScheduleItem {
    ENGINE_TYPE(ItemSchedule, TK::GameBase::ItemBase, Schedule::IScheduleItem)
    Defined::ScheduleState GetScheduleState() const override { return state; }
    void Finish() override {
        ++finishCalls;
        SetState(Defined::ScheduleState::Finished);
    }
    void BlockByEnd(const Config::EndConfig* end) override {
        blockedBy = end;
        SetState(Defined::ScheduleState::EndBlocked);
    }
    void SetState(Defined::ScheduleState value);

    Defined::ScheduleState state = Defined::ScheduleState::Invalid;
    int finishCalls = 0;
    const Config::EndConfig* blockedBy = nullptr;

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};

class ItemCommodity : public TK::GameBase::ItemBase, public Commodity::ICommodityItem {
    ENGINE_TYPE(ItemCommodity, TK::GameBase::ItemBase, Commodity::ICommodityItem)
    void MarkAsPurchased() override { ++markedPurchased; }
    int markedPurchased = 0;

protected:
    void OnItemIdSet() override { RecordStandInSetup(*this); }
};

}  // namespace Brevant::BusinessLogic::Testing::StandIn
