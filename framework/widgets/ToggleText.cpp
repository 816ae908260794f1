#include "framework/widgets/ToggleText.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleText);

namespace TK::UI::Toggle {

void ToggleText::DescribeType(Engine::TypeBuilder<ToggleText>& t) {
    t.Field("text", &ToggleText::text).Field("styleOn", &ToggleText::styleOn).Field("styleOff", &ToggleText::styleOff);
}

void ToggleText::OnToggleChanged() {
    ToggleBase::OnToggleChanged();
    if (Engine::Text* label = text.Get()) label->SetColor(IsOn() ? styleOn.textColor : styleOff.textColor);
}

}  // namespace TK::UI::Toggle
