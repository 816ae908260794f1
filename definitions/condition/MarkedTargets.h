#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "definitions/content/ConfigRef.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

// A reference field that the editor limits to one class of record (its marker: a schedule
// condition takes schedules). Named by class name, since the condition records sit below
// the record classes they name.
struct MarkedTarget {
    const Content::ConfigRefBase* ref = nullptr;
    std::string_view field;        // the field's authored name
    std::string_view recordClass;  // the record must be of this class or derive from it
};

// Condition and command records list their marked references, so that content naming a
// record of another kind (which a condition could never be met by) is refused when it loads.
class IMarkedTargets {
    ENGINE_TYPE(IMarkedTargets)
    virtual ~IMarkedTargets() = default;
    virtual std::vector<MarkedTarget> MarkedTargets() const = 0;

protected:
    // The entries whose class is given; an empty class marks nothing.
    static std::vector<MarkedTarget> Marked(std::initializer_list<MarkedTarget> targets) {
        std::vector<MarkedTarget> out;
        for (const MarkedTarget& t : targets)
            if (!t.recordClass.empty()) out.push_back(t);
        return out;
    }
};

}  // namespace Brevant::Defined::Condition
