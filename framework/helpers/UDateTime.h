#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::DateTimeUtils {

// A date-time that authored assets store as text ("07/15/2021 00:00:00", the invariant
// default form). The content reader calls OnAfterDeserialize, a writer OnBeforeSerialize.
class UDateTime {
    ENGINE_STRUCT(UDateTime)
    UDateTime() = default;
    UDateTime(Engine::DateTime value) : dateTime(value) {}  // NOLINT: as the conversion it stands for
    operator Engine::DateTime() const { return dateTime; }  // NOLINT

    Engine::DateTime dateTime;  // run-time value, not stored
    std::string _dateTime;      // stored form

    void OnBeforeSerialize() { _dateTime = dateTime.ToString(); }
    // Text that does not read as a date-time gives 0001-01-01 00:00:00.
    void OnAfterDeserialize() {
        dateTime = Engine::DateTime::Parse(_dateTime).value_or(Engine::DateTime::MinValue());
    }
    std::string ToString() const { return dateTime.ToString(); }

    static void DescribeType(Engine::TypeBuilder<UDateTime>& t) {
        t.Field("_dateTime", &UDateTime::_dateTime);
    }
};

}  // namespace Brevant::Defined::DateTimeUtils
