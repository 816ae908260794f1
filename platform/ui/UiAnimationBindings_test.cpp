/*
 * Looks up bindings by type and property name to check that static initialisation registered them,
 * without creating objects or setting values.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

TEST(UiAnimationBindingsTest, TransformAndGraphicPropertiesAreAnimatable) {
    struct Case {
        const TypeInfo& type;
        const char* property;
    } cases[] = {
        {TypeOf<Transform>(), "m_LocalPosition.z"},  {TypeOf<RectTransform>(), "m_LocalScale.x"},
        {TypeOf<RectTransform>(), "m_AnchoredPosition.y"}, {TypeOf<RectTransform>(), "m_SizeDelta.x"},
        {TypeOf<Image>(), "m_Color.a"},                {TypeOf<CanvasGroup>(), "m_Alpha"},
    };
    for (const auto& c : cases) EXPECT_TRUE(AnimationBindings::IsRegistered(c.type, c.property)) << c.property;
    // The reverse must fail: a plain Transform does not gain what was registered for
    // RectTransform.
    EXPECT_FALSE(AnimationBindings::IsRegistered(TypeOf<Transform>(), "m_AnchoredPosition.y"));
}

}  // namespace
}  // namespace Engine
