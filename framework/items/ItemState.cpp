/*
 * Maps each ItemState to a string literal, so callers get a pointer that stays valid and must not
 * be freed.
 */
#include "framework/items/ItemState.h"

namespace TK::GameBase {

const char* ToString(ItemState state) {
    switch (state) {
        case ItemState::NotSpecified:
            return "NotSpecified";
        case ItemState::Default:
            return "Default";
        case ItemState::Equipped:
            return "Equipped";
        case ItemState::Finished:
            return "Finished";
    }
    return "?";
}

}  // namespace TK::GameBase
