/*
 * Maps an error kind to a fixed label spelled like its enumerator. The labels are string literals,
 * so a caller may keep the pointer and must not free it.
 */
#include "platform/net/HttpError.h"

namespace Engine {

const char* HttpErrorKindName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None:
            return "None";
        case HttpErrorKind::InvalidRequest:
            return "InvalidRequest";
        case HttpErrorKind::Unreachable:
            return "Unreachable";
        case HttpErrorKind::Timeout:
            return "Timeout";
        case HttpErrorKind::Tls:
            return "Tls";
        case HttpErrorKind::ConnectionLost:
            return "ConnectionLost";
        case HttpErrorKind::Protocol:
            return "Protocol";
        case HttpErrorKind::Status:
            return "Status";
        case HttpErrorKind::Redirect:
            return "Redirect";
        case HttpErrorKind::TooLarge:
            return "TooLarge";
        case HttpErrorKind::File:
            return "File";
        case HttpErrorKind::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enumerators, such as 12 cast to the type, since
    // Cancelled is 11.
    return "Unknown";
}

}  // namespace Engine
