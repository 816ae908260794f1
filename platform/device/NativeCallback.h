#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/io/Json.h"
#include "platform/io/JsonValue.h"

namespace Engine {

// One answer of a native helper class: the JSON text
//   {"callbackType": "login", "code": 10010, "data": {...}}
// delivered to a named receiver. 10010 means success, any other code a failure.
struct NativeCallback {
    static constexpr std::int32_t kSuccessCode = 10010;

    enum class Fields {
        TypeCodeData,  // the usual form
        TypeData,      // answers without a code (the share helper's)
    };

    // Nothing when the text holds "callbackType": null (there is nothing to dispatch).
    std::optional<std::string> callbackType;
    // Nothing for the TypeData form.
    std::optional<std::int32_t> code;
    // Any JSON value, null included.
    JsonValue data;

    bool Succeeded() const { return code == kSuccessCode; }
    // `data` when it is a JSON string, else the empty text.
    std::string DataText() const;

    // A text that is not JSON, not an object, or lacks one of the members of `fields`
    // (or holds it with the wrong type) is an Error. The error never quotes the text:
    // answers carry tokens.
    static Result<NativeCallback> Parse(std::string_view text, Fields fields = Fields::TypeCodeData);

    // The text of an answer (what the desktop helper classes send). Invalid UTF-8 is an Error.
    static Result<std::string> Make(std::string_view callbackType, std::int32_t code, const Json& data);
    static Result<std::string> Make(std::string_view callbackType, const Json& data);
};

}  // namespace Engine
