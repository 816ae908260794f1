/*
 * Turns a Status into text held in string literals.
 */
#include "platform/dialogue/Status.h"

namespace Engine::Dialogue {

const char* StatusName(Status status) {
    switch (status) {
        case Status::Resting:
            return "Resting";
        case Status::Running:
            return "Running";
        case Status::Success:
            return "Success";
        case Status::Failure:
            return "Failure";
        case Status::Error:
            return "Error";
    }
    // Reached only by a value outside the enumeration, such as a cast 7.
    return "?";
}

}  // namespace Engine::Dialogue
