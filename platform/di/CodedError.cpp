/*
 * Reads details out of a stored exception by rethrowing it and letting the catch clauses sort it
 * by type.
 */
#include "platform/di/CodedError.h"

namespace Engine {

std::optional<int> ErrorCode(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const CodedError& coded) {
        // Caught by reference, so a subclass of CodedError gives its code too.
        return coded.Code();
    } catch (...) {
        return std::nullopt;
    }
}

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Engine
