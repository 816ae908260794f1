#pragma once

// Which item ids a record class may carry: its family, major type MMM and minor type mmm of
// the nine-digit id MMMmmmnnn. Only classes with a family can be authored as records.
//
//   BREVANT_CONFIG_RECORD(Brevant::Config::ContactConfig, 102, 1);   // in the class's .cpp

#include <cstdint>
#include <optional>

#include "platform/reflection/Type.h"

namespace Brevant::Content {

struct RecordFamily {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    bool Contains(std::int32_t id) const;
};

struct RecordFamilies {
    static bool Register(const Engine::TypeInfo& type, std::int32_t major, std::int32_t minor);
    static std::optional<RecordFamily> Find(const Engine::TypeInfo& type);
};

}  // namespace Brevant::Content

// Registers the class by name (creatable from content) and its item family.
#define BREVANT_CONFIG_RECORD(Class, major, minor)                                              \
    ENGINE_REGISTER_TYPE(Class);                                                                \
    [[maybe_unused]] static const bool ENGINE_CONCAT(brevantFamily_, __LINE__) =                \
        ::Brevant::Content::RecordFamilies::Register(::Engine::TypeOf<Class>(), major, minor)
