#include "platform/io/JsonWriter.h"

#include <fmt/format.h>

#include "platform/io/JsonValue.h"

namespace Engine {

Result<std::string> WriteJson(const Json& json, const JsonWriteOptions& options) {
    const bool ascii = options.mode == JsonTextMode::EscapeNonAscii;
    try {
        return json.dump(options.indent, ' ', ascii, Json::error_handler_t::strict);
    } catch (const Json::exception& e) {
        std::string_view what = e.what();
        if (auto close = what.find("] "); !what.empty() && what.front() == '[' && close != what.npos) {
            what.remove_prefix(close + 2);
        }
        return Error(fmt::format("cannot write JSON: {}", what));
    }
}

Result<std::string> WriteJson(const JsonValue& value, const JsonWriteOptions& options) {
    return WriteJson(value.Raw(), options);
}

}  // namespace Engine
