#pragma once

#include <string>

#include "platform/core/Result.h"
#include "platform/io/Json.h"

namespace Engine {

class JsonValue;

enum class JsonTextMode {
    // Every character above U+007E is written as \u and four hex digits (astral
    // characters as a surrogate pair): the form of request bodies and saves.
    EscapeNonAscii,
    // Non-ASCII characters are written as their UTF-8 bytes ("raw-Unicode" bodies).
    RawUtf8,
};

struct JsonWriteOptions {
    JsonTextMode mode = JsonTextMode::EscapeNonAscii;
    // -1: compact, one line; otherwise spaces per level.
    int indent = -1;
};

// Writes members in insertion order. In both modes quotes, backslashes and
// control characters are escaped. A string that is not valid UTF-8 is an Error
// (nothing is replaced silently); NaN and infinities are written as null.
Result<std::string> WriteJson(const Json& json, const JsonWriteOptions& options = {});
Result<std::string> WriteJson(const JsonValue& value, const JsonWriteOptions& options = {});

}  // namespace Engine
