/*
 * Writes the record named by an id into a field, using the config getter captured by reference.
 * The returned function checks the range of the id, then that the record exists, and then chooses
 * the write by the field's type: a reference, a ConfigHolder or an integer. An error is returned
 * before anything is written, so a rejected field keeps its value.
 */
#include "definitions/content/RecordResolver.h"

#include <cstdint>
#include <limits>
#include <string>

#include "definitions/content/ConfigRef.h"
#include "definitions/helpers/ConfigHolder.h"

namespace Brevant::Content {

Engine::RecordResolver MakeRecordResolver(const TK::Interface::IConfigGetter& configs) {
    return [&configs](std::int64_t id, const Engine::TypeInfo& type, void* field) -> Engine::Status {
        const std::string idText = std::to_string(id);
        // Checked on the 64-bit value before it is narrowed; 4294967297 would otherwise become 1
        // and could find a different record.
        if (id <= 0 || id > std::numeric_limits<std::int32_t>::max())
            return Engine::Error("a record id is a positive 32-bit integer, not " + idText);
        const auto itemId = static_cast<std::int32_t>(id);
        const TK::GameBase::BaseConfig* record = configs.GetBaseConfig(itemId);
        if (!record) return Engine::Error("no record has the id " + idText);

        // Null means that the type is no reference, and the checks go on below.
        if (const Engine::TypeInfo* allowed = ConfigRefTypes::AllowedClass(type)) {
            if (!record->GetType().IsA(*allowed))
                return Engine::Error("record " + idText + " is a " + record->GetType().Name() + ", not a " +
                                     allowed->Name());
            static_cast<ConfigRefBase*>(field)->SetTarget(record);
            return {};
        }
        if (&type == &Engine::TypeOf<Configs::Helpers::ConfigHolder>()) {
            static_cast<Configs::Helpers::ConfigHolder*>(field)->ItemId = itemId;
            return {};
        }
        // Narrower integers end in the default case: an id such as 107001001 does not fit into 16
        // bits.
        switch (type.Kind()) {
            case Engine::TypeKind::Int32:
                *static_cast<std::int32_t*>(field) = itemId;
                return {};
            case Engine::TypeKind::UInt32:
                *static_cast<std::uint32_t*>(field) = static_cast<std::uint32_t>(itemId);
                return {};
            case Engine::TypeKind::Int64:
                *static_cast<std::int64_t*>(field) = itemId;
                return {};
            case Engine::TypeKind::UInt64:
                *static_cast<std::uint64_t*>(field) = static_cast<std::uint64_t>(itemId);
                return {};
            default:
                return Engine::Error("a " + type.Name() + " field cannot hold a record");
        }
    };
}

}  // namespace Brevant::Content
