#pragma once

#include <string>

#include "platform/net/HttpResponse.h"

namespace Engine {

enum class HttpErrorKind {
    None = 0,
    InvalidRequest,  // refused before sending: bad URL, not https, bad header, bad download name
    Unreachable,     // host name not resolved or connection refused
    Timeout,         // the connect or whole-request time-out ran out
    Tls,             // handshake failed, certificate not trusted or not for this host
    ConnectionLost,  // the connection closed before the whole reply arrived
    Protocol,        // the reply was not readable HTTP
    Status,          // the server answered with 400 or above (the response holds the reply)
    Redirect,        // too many redirects, or a redirect to a URL that is not https
    TooLarge,        // the reply body exceeded the client's limit
    File,            // the download file could not be written
    Cancelled,       // the client shut down before the request finished
};

const char* HttpErrorKindName(HttpErrorKind kind);

struct HttpError {
    HttpErrorKind Kind = HttpErrorKind::None;
    // Readable reason; never holds a query value or a header value.
    std::string Message;
};

// Outcome of one request. On a Status error the response holds the server's reply (its error body
// included); on other errors only what had arrived, if anything.
struct HttpResult {
    HttpResponse Response;
    HttpError Error;

    bool Ok() const { return Error.Kind == HttpErrorKind::None; }
};

}  // namespace Engine
