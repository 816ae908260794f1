#include "platform/tween/EaseDescription.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Authored names and the settings names of the tweening library are one list.
TEST(EaseDescriptionTest, EveryCurveIsAuthoredByItsSettingsName) {
    const TypeInfo& type = TypeOf<Ease>();
    ASSERT_NE(type.EnumEntries(), nullptr);
    EXPECT_EQ(type.EnumEntries()->size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    for (const EnumEntry& entry : *type.EnumEntries()) {
        SCOPED_TRACE(entry.name);
        const Ease ease = static_cast<Ease>(entry.value);
        if (ease == Ease::Unset) continue;
        EXPECT_EQ(EaseName(ease), entry.name);
        EXPECT_EQ(EaseFromName(entry.name), ease);
    }
}

}  // namespace
}  // namespace Engine
