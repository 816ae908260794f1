#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace TK::UI {

// Sizes the orthographic camera on its object at start so that one world unit is
// pixelsPerUnit screen pixels: half the visible height = screen height / pixelsPerUnit / 2.
// A pixelsPerUnit of 0 or less is refused with a warning (the size would be infinite or
// negative).
class AutoCamera : public Engine::Component {
    ENGINE_TYPE(AutoCamera, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<AutoCamera>& t) {
        t.Field("pixelsPerUnit", &AutoCamera::pixelsPerUnit);
    }

    std::int32_t pixelsPerUnit = 128;

protected:
    void Start() override;
};

}  // namespace TK::UI
