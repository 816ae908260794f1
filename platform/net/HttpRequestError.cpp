/*
 * Packs a failed request's error and reply into one coded error.
 */
#include "platform/net/HttpRequestError.h"

namespace Engine {

namespace {
// Timeout is enumerator 3, so it gives -3; a 404 reply gives 404.
int CodeOf(const HttpError& error, const HttpResponse& response) {
    return error.Kind == HttpErrorKind::Status ? response.Status : -static_cast<int>(error.Kind);
}
}  // namespace

// The base is initialised before the members, so CodeOf reads response before it is moved.
HttpRequestError::HttpRequestError(HttpError error, HttpResponse response)
    : CodedError(CodeOf(error, response), error.Message), kind_(error.Kind), response_(std::move(response)) {}

}  // namespace Engine
