#pragma once

#include <string>

#include "platform/di/CodedError.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpResponse.h"

namespace Engine {

// Rejection of HttpClient::Send's promise. Code() is the HTTP status of a Status error and
// minus the kind's number for the others (use Kind() to tell them apart); what() is the
// error's message. Response() holds what the server answered, if anything (the error body of a
// Status error).
class HttpRequestError : public CodedError {
public:
    HttpRequestError(HttpError error, HttpResponse response);

    HttpErrorKind Kind() const { return kind_; }
    const HttpResponse& Response() const { return response_; }

private:
    HttpErrorKind kind_;
    HttpResponse response_;
};

}  // namespace Engine
