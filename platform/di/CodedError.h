#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

// A failure that carries an integer code beside its message, as the publisher's services
// report them. Rejections of remote calls carry one (or a subclass).
class CodedError : public std::runtime_error {
public:
    CodedError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    int Code() const { return code_; }

private:
    int code_;
};

// The code of a CodedError held by `error`; nothing for any other error (or none).
std::optional<int> ErrorCode(const std::exception_ptr& error);

// what() of a std::exception held by `error`; "unknown error" for anything else.
std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace Engine
