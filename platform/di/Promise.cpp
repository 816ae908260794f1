/*
 * Logs the promise outcomes that callers would otherwise not see: a repeated settle as a warning,
 * since the first outcome stands, and failures that reach Done, the end of a chain, as errors.
 */
#include "platform/di/Promise.h"

#include <string>

#include "platform/core/EngineLog.h"

namespace Engine::detail {

void ReportSecondSettle(bool resolving, bool wasResolved) {
    LogWarning(std::string("[Promise]") + (resolving ? "Resolve" : "Reject") +
               " of a promise that is already " + (wasResolved ? "resolved" : "rejected") + "; ignored.");
}

void ReportDoneRejection(const std::exception_ptr& error) {
    LogError("[Promise]Rejection reached Done without a handler: " + ErrorMessage(error));
}

void ReportDoneHandlerThrew(const std::exception_ptr& error) {
    LogError("[Promise]A Done handler threw: " + ErrorMessage(error));
}

}  // namespace Engine::detail
