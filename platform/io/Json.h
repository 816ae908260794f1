#pragma once

// The JSON tree type of the engine: members keep their insertion (file) order.
// Build request bodies and save texts with it and write them with WriteJson
// (JsonWriter.h); read untrusted text with JsonValue::Parse (JsonValue.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// What a JSON value holds, as the strict readers see it. Integers are told apart
// by range: Int32 fits a signed 32-bit integer, Int64 fits only a signed 64-bit
// one; Number is any other number (a fraction, an exponent, or beyond 64 bits).
enum class JsonType : unsigned char { Null, Bool, Int32, Int64, Number, String, Array, Object };

std::string_view JsonTypeName(JsonType type);
JsonType JsonTypeOf(const Json& json);

struct JsonParseOptions {
    // Deeper nesting of arrays and objects is refused.
    int maxDepth = 128;
    // A member written twice in one object is refused (the error names its path), unless
    // this collects the paths instead ("records[2].Name"); the last value then stands.
    std::vector<std::string>* repeatedMembers = nullptr;
};

// The one entry that turns JSON text into a tree: one whole value (white space around it
// is allowed, nothing else). Damaged text is an Error naming where, never an exception.
Result<Json> ParseJson(std::string_view text, const JsonParseOptions& options = {});

}  // namespace Engine
