#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/reflection/Type.h"

namespace TK::Defined {

enum class AnchorPointType : std::int32_t {
    Custom = 0,
    BottomLeft = 1,
    BottomCenter = 2,
    BottomRight = 3,
    CenterLeft = 4,
    Center = 5,
    CenterRight = 6,
    TopLeft = 7,
    TopCenter = 8,
    TopRight = 9,
};

}  // namespace TK::Defined

ENGINE_ENUM(TK::Defined::AnchorPointType, Custom, BottomLeft, BottomCenter, BottomRight, CenterLeft, Center,
            CenterRight, TopLeft, TopCenter, TopRight);

namespace TK::Assitance {

struct TkHelper {
    // The anchor inside a rectangle in unit coordinates: (0, 0) bottom-left, (1, 1) top-right;
    // Custom and any other value give the centre.
    static constexpr Engine::Vector2 AnchorPointByAnchorType(TK::Defined::AnchorPointType type) {
        using A = TK::Defined::AnchorPointType;
        switch (type) {
            case A::BottomLeft:
                return {0.0f, 0.0f};
            case A::BottomCenter:
                return {0.5f, 0.0f};
            case A::BottomRight:
                return {1.0f, 0.0f};
            case A::CenterLeft:
                return {0.0f, 0.5f};
            case A::Center:
                return {0.5f, 0.5f};
            case A::CenterRight:
                return {1.0f, 0.5f};
            case A::TopLeft:
                return {0.0f, 1.0f};
            case A::TopCenter:
                return {0.5f, 1.0f};
            case A::TopRight:
                return {1.0f, 1.0f};
            default:
                return {0.5f, 0.5f};
        }
    }
};

}  // namespace TK::Assitance
