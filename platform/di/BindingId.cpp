/*
 * Turns a binding id into message text, quoting strings so integer 5 and string "5" read
 * differently.
 */
#include "platform/di/BindingId.h"

namespace Engine {

std::string BindingId::ToString() const {
    switch (kind_) {
        case Kind::Integer:
            return std::to_string(number_);
        case Kind::String:
            return "\"" + text_ + "\"";
        case Kind::None:
            break;
    }
    return "no id";
}

}  // namespace Engine
