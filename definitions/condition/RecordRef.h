#pragma once

#include <cstdint>

#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

// A reference from a condition or command record to another record: stored as the other
// record's id (0 = none), bound to the record once all content has loaded.
template <class T = TK::GameBase::BaseConfig>
class RecordRef {
    ENGINE_STRUCT(RecordRef)
public:
    RecordRef() = default;
    explicit RecordRef(const T* record) { SetTarget(record); }

    std::int32_t Id = 0;

    const T* Get() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }
    void SetTarget(const T* record) {
        target_ = record;
        Id = record ? record->Id : 0;
    }
    // For the loader once the record has been found.
    void Bind(const T* record) { target_ = record; }

    static void DescribeType(Engine::TypeBuilder<RecordRef>& t) { t.Field("Id", &RecordRef::Id); }

private:
    const T* target_ = nullptr;
};

}  // namespace Brevant::Defined::Condition
