#pragma once

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace TK::ConfigTool {

// Editor-side description of one record type for the record tools; the game never reads it.
class TypeConfig {
    ENGINE_TYPE(TypeConfig)
    virtual ~TypeConfig() = default;

    std::int32_t MajorType = 0;
    std::int32_t MinorType = 0;
    std::string ConfigName;
    std::string InheritFrom = "BaseConfig";
    std::string Note;

    static void DescribeType(Engine::TypeBuilder<TypeConfig>& t) {
        t.Field("MajorType", &TypeConfig::MajorType)
            .Field("MinorType", &TypeConfig::MinorType)
            .Field("ConfigName", &TypeConfig::ConfigName)
            .Field("InheritFrom", &TypeConfig::InheritFrom)
            .Field("Note", &TypeConfig::Note);
    }
};

}  // namespace TK::ConfigTool
