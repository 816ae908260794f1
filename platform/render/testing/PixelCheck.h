#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace Engine::Testing {

// The colour channels within `tolerance` (bilinear sampling may round a unit either way), alpha exact.
inline ::testing::AssertionResult PixelIs(Color32 seen, Color32 expected, int tolerance = 2) {
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(seen.r, expected.r) && near(seen.g, expected.g) && near(seen.b, expected.b) && seen.a == expected.a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << int(seen.r) << " " << int(seen.g) << " " << int(seen.b)
                                         << " " << int(seen.a) << ", expected " << int(expected.r) << " "
                                         << int(expected.g) << " " << int(expected.b) << " " << int(expected.a);
}

}  // namespace Engine::Testing
