/*
 * Gives a result code its enumerator's spelling as static text that callers must not free; the
 * switch has no default, so a number outside the enum falls through to the question mark.
 */
#include "platform/io/SaveDataResult.h"

namespace Engine {

const char* SaveDataErrcName(SaveDataErrc code) {
    switch (code) {
        case SaveDataErrc::None: return "None";
        case SaveDataErrc::NotFound: return "NotFound";
        case SaveDataErrc::BadFileName: return "BadFileName";
        case SaveDataErrc::Io: return "Io";
        case SaveDataErrc::Damaged: return "Damaged";
        case SaveDataErrc::WrongType: return "WrongType";
        case SaveDataErrc::UnknownClass: return "UnknownClass";
        case SaveDataErrc::WrongClass: return "WrongClass";
        case SaveDataErrc::Unsupported: return "Unsupported";
    }
    return "?";
}

}  // namespace Engine
