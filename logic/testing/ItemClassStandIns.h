#pragma once

// Test classes for every item class the item factory names, registered under those names
// (readable names, without namespace) so that the factory and the save-data library find
// them. A class whose module has landed is registered already and keeps its place.

#include <cstdint>
#include <string_view>
#include <vector>

#include "definitions/defined/Enums.h"
#include "logic/schedule/IScheduleContent.h"

namespace TK::GameBase {
class ItemBase;
}

namespace Brevant::BusinessLogic::Testing {

// The chat, special chat, post and memory stand-ins answer the schedule's content seam from
// saved fields that tests set here.
class ScheduleContentStandIn : public Schedule::IScheduleContent {
    ENGINE_TYPE(ScheduleContentStandIn, Schedule::IScheduleContent)
public:
    virtual void SetChecked(bool checked) = 0;
    virtual void SetEnded(bool ended) = 0;
    virtual void SetAllCluesFound(bool found) = 0;
};

// Sets the lead stand-in's progress; false when the item is not the lead stand-in.
bool SetStandInLeadType(TK::GameBase::ItemBase* item, Defined::LeadType type);

// Idempotent; call it before the factory's first use (not from a static initialiser, so
// that every real class has registered first).
void RegisterItemClassStandIns();

// Every class name the factory's table holds.
const std::vector<std::string_view>& ItemClassNames();

// Whether the class registered under the name is the stand-in (not the module's own class).
bool IsStandIn(std::string_view className);

// What each stand-in saw when its id was set: whether its collaborators had been injected.
struct StandInSetup {
    std::int32_t itemId = 0;
    bool injected = false;
};
std::vector<StandInSetup>& StandInSetups();

}  // namespace Brevant::BusinessLogic::Testing
