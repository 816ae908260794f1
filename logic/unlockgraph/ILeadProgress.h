#pragma once

// What a schedule node reads of an investigation lead: how far the player has got with it.
// The lead item implements it.

#include "definitions/defined/Enums.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::UnlockScheduleGraph {

class ILeadProgress {
    ENGINE_TYPE(ILeadProgress)
    virtual ~ILeadProgress() = default;
    virtual Defined::LeadType GetLeadType() const = 0;
};

}  // namespace Brevant::BusinessLogic::UnlockScheduleGraph
