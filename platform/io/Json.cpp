#include "platform/io/Json.h"

#include <limits>

namespace Engine {

std::string_view JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "boolean";
        case JsonType::Int32:
            return "32-bit integer";
        case JsonType::Int64:
            return "64-bit integer";
        case JsonType::Number:
            return "non-integer number";
        case JsonType::String:
            return "string";
        case JsonType::Array:
            return "array";
        case JsonType::Object:
            return "object";
    }
    return "?";
}

JsonType JsonTypeOf(const Json& json) {
    constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
    switch (json.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return JsonType::Null;
        case Json::value_t::boolean:
            return JsonType::Bool;
        case Json::value_t::number_integer: {
            auto v = json.get<std::int64_t>();
            return v >= kMin32 && v <= kMax32 ? JsonType::Int32 : JsonType::Int64;
        }
        case Json::value_t::number_unsigned: {
            auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(kMax32)) return JsonType::Int32;
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return JsonType::Int64;
            return JsonType::Number;
        }
        case Json::value_t::number_float:
            return JsonType::Number;
        case Json::value_t::string:
            return JsonType::String;
        case Json::value_t::array:
            return JsonType::Array;
        case Json::value_t::object:
            return JsonType::Object;
        case Json::value_t::binary:
            return JsonType::Null;
    }
    return JsonType::Null;
}

}  // namespace Engine
