#include "platform/device/NativeCallback.h"

#include <fmt/format.h>

#include "platform/io/JsonWriter.h"

namespace Engine {

namespace {

// Parser messages may quote what they read ("last read: '...'"): keep only the position part.
std::string WithoutQuotedInput(std::string message) {
    if (auto at = message.find("; last read"); at != std::string::npos) message.erase(at);
    return message;
}

}  // namespace

std::string NativeCallback::DataText() const {
    if (!data.IsString()) return {};
    return data.AsString().ValueOr({});
}

Result<NativeCallback> NativeCallback::Parse(std::string_view text, Fields fields) {
    Result<JsonValue> root = JsonValue::Parse(text);
    if (!root) {
        return Error(fmt::format("native callback of {} bytes is not JSON: {}", text.size(),
                                 WithoutQuotedInput(root.GetError().Message())));
    }
    if (!root->IsObject()) {
        return Error(fmt::format("native callback is {}, not an object", JsonTypeName(root->Type())));
    }
    const Json& raw = root->Raw();
    NativeCallback callback;

    auto type = raw.find("callbackType");
    if (type == raw.end()) return Error("native callback has no \"callbackType\"");
    if (!type->is_null()) {
        ENGINE_TRY(std::string name, root->GetString("callbackType"));
        callback.callbackType = std::move(name);
    }
    if (fields == Fields::TypeCodeData) {
        ENGINE_TRY(std::int32_t code, root->GetInt32("code"));
        callback.code = code;
    }
    auto data = raw.find("data");
    if (data == raw.end()) return Error("native callback has no \"data\"");
    if (!data->is_null()) {
        ENGINE_TRY(JsonValue value, root->Get("data"));
        callback.data = std::move(value);
    }
    return callback;
}

Result<std::string> NativeCallback::Make(std::string_view callbackType, std::int32_t code, const Json& data) {
    Json message = Json::object();
    message["callbackType"] = std::string(callbackType);
    message["code"] = code;
    message["data"] = data;
    return WriteJson(message, {JsonTextMode::RawUtf8});
}

Result<std::string> NativeCallback::Make(std::string_view callbackType, const Json& data) {
    Json message = Json::object();
    message["callbackType"] = std::string(callbackType);
    message["data"] = data;
    return WriteJson(message, {JsonTextMode::RawUtf8});
}

}  // namespace Engine
