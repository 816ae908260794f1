#pragma once

// Which item ids a record class may carry: its item family (definitions/defined/ItemFamilies.h).
// Only classes with a family can be authored as records; a class without one of its own (an
// abstract base) uses ENGINE_REGISTER_TYPE only, as do settings assets.
//
//   BREVANT_CONFIG_RECORD(Brevant::Config::ContactConfig, Brevant::Defined::ItemFamilies::Contact);
//   BREVANT_CONFIG_RECORD(BenchRecord1, 190, 1);  // a family outside the game's table

#include <cstdint>
#include <optional>

#include "definitions/defined/ItemFamilies.h"
#include "platform/reflection/Type.h"

namespace Brevant::Content {

using RecordFamily = Defined::ItemFamily;

struct RecordFamilies {
    static bool Register(const Engine::TypeInfo& type, RecordFamily family);
    static std::optional<RecordFamily> Find(const Engine::TypeInfo& type);
};

}  // namespace Brevant::Content

// Registers the class by name (creatable from content) and its item family.
#define BREVANT_CONFIG_RECORD(Class, ...)                                        \
    ENGINE_REGISTER_TYPE(Class);                                                 \
    [[maybe_unused]] static const bool ENGINE_CONCAT(brevantFamily_, __LINE__) = \
        ::Brevant::Content::RecordFamilies::Register(::Engine::TypeOf<Class>(),  \
                                                     ::Brevant::Defined::ItemFamily{__VA_ARGS__})
