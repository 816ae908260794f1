#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/CodedError.h"

namespace Brevant::Support::RemoteRequest {

// The rejection value of every call to the publisher's services.
class HalvoRequestException : public Engine::CodedError {
public:
    HalvoRequestException(int code, const std::string& message) : Engine::CodedError(code, message) {}
    // "[HalvoRequestException {code} / {message}]"
    std::string ToString() const;
};

struct HalvoRequestError {
    static constexpr int AntiAddictionFailed = -9001;
};

// A failed reply's JSON body: "code" (0 when absent) and "message" (none when absent).
struct RequestError {
    int code = 0;
    std::optional<std::string> message;
    // "[code={0}, message={1}]"
    std::string ToString() const;
};

// The message for a server code: fixed texts for -1001, 10001 and 10002, else the server's own.
std::string TranslateErrorMessage(int code, const std::string& serverMessage);

// Turns a failed request or reply reading into the call's rejection and logs
// "[RequestApi]请求失败:code={0},msg={1}" (a body that is not the error JSON adds a warning first).
HalvoRequestException TranslateException(const std::exception_ptr& error);

// -1 / "未知错误": what a call rejects with when it cannot even be sent.
HalvoRequestException UnknownRequestError();

}  // namespace Brevant::Support::RemoteRequest
