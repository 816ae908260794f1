#pragma once

#include "framework/widgets/ToggleBase.h"
#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/text/Text.h"

namespace TK::UI::Toggle {

// Colours a text by its state.
class ToggleText : public ToggleBase {
    ENGINE_TYPE(ToggleText, ToggleBase)

public:
    struct Style {
        ENGINE_STRUCT(Style)
        Engine::Color textColor = Engine::Color::White();
        static void DescribeType(Engine::TypeBuilder<Style>& t) { t.Field("textColor", &Style::textColor); }
    };

    static void DescribeType(Engine::TypeBuilder<ToggleText>& t);

    Engine::Ref<Engine::Text> text;
    Style styleOn;
    Style styleOff;

protected:
    void OnToggleChanged() override;
};

}  // namespace TK::UI::Toggle
