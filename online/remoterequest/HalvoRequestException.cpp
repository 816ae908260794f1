/*
 * Reduces any failure of a publisher call to one code and one message. TranslateException rethrows
 * the captured exception to learn its type, has ReadRequestError parse a failed reply's body, and
 * passes the result through the table of fixed texts. Whatever cannot be read keeps the defaults
 * set at the start.
 */
#include "online/remoterequest/HalvoRequestException.h"

#include "framework/logging/TKLog.h"
#include "platform/io/JsonValue.h"
#include "platform/net/HttpRequestError.h"

namespace Brevant::Support::RemoteRequest {

namespace {
constexpr const char* kUnknown = "未知错误";
}

std::string HalvoRequestException::ToString() const {
    return "[HalvoRequestException " + std::to_string(Code()) + " / " + what() + "]";
}

std::string RequestError::ToString() const {
    return "[code=" + std::to_string(code) + ", message=" + message.value_or("") + "]";
}

std::string TranslateErrorMessage(int code, const std::string& serverMessage) {
    switch (code) {
        case -1001:
            return "RefreshToken不合法";
        case 10001:
            return "用户已存在";
        case 10002:
            return "手机号或密码错误";
        default:
            return serverMessage;
    }
}

namespace {

// A null member counts as absent and keeps its default, so {} gives code 0 and no message. A
// member that is present but cannot be read ends the parse with an error.
Engine::Result<RequestError> ReadRequestError(const std::string& body) {
    ENGINE_TRY(Engine::JsonValue json, Engine::JsonValue::Parse(body));
    if (!json.IsObject()) return Engine::Error("JSON \"\": expected object");
    RequestError error;
    if (json.Raw().contains("code") && !json.Raw()["code"].is_null()) {
        ENGINE_TRY(error.code, json.GetInt32("code"));
    }
    if (json.Raw().contains("message") && !json.Raw()["message"].is_null()) {
        ENGINE_TRY(error.message, json.GetString("message"));
    }
    return error;
}

}  // namespace

HalvoRequestException TranslateException(const std::exception_ptr& error) {
    int code = -1;
    std::string message = kUnknown;
    try {
        // Rethrowing a null pointer is undefined, so an empty one skips this and leaves with -1
        // and the unknown-error text.
        if (error) std::rethrow_exception(error);
    } catch (const HalvoRequestException& already) {
        // An exception that is already translated keeps its code and message, so translating twice
        // changes nothing but adds another log line.
        code = already.Code();
        message = already.what();
    } catch (const Engine::HttpRequestError& failed) {
        auto read = ReadRequestError(failed.Response().Body);
        if (read) {
            code = read->code;
            // A body with code 10002 gets the fixed text whatever the server wrote; code 5 keeps
            // the server's message, or "" if there was none.
            message = TranslateErrorMessage(read->code, read->message.value_or(""));
        } else {
            TK::TKLog::LogWarning("[RequestApi]" + read.GetError().Message());
        }
    } catch (...) {
    }
    TK::TKLog::LogWarning("[RequestApi]请求失败:code={0},msg={1}", code, message);
    return HalvoRequestException(code, message);
}

HalvoRequestException UnknownRequestError() {
    return HalvoRequestException(-1, kUnknown);
}

}  // namespace Brevant::Support::RemoteRequest
