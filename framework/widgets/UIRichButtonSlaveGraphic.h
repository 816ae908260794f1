#pragma once

#include "framework/widgets/UIRichButtonSlave.h"
#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/Graphic.h"

namespace TK::UIRichButton {

// Moves itself and colours a graphic per state. A state whose custom-position flag is set
// keeps the position; Highlighted shows Normal when sameAsNormal, Disabled shows Pressed
// when sameAsPressed.
class UIRichButtonSlaveGraphic : public UIRichButtonSlave {
    ENGINE_TYPE(UIRichButtonSlaveGraphic, UIRichButtonSlave)

public:
    static void DescribeType(Engine::TypeBuilder<UIRichButtonSlaveGraphic>& t);

    void ChangeToNormal() override;
    void ChangeToPressed() override;
    void ChangeToHighlighted() override;
    void ChangeToDisabled() override;

    Engine::Ref<Engine::Graphic> txt;
    bool customNormalPos = false;
    Engine::Vector2 posNormal{};
    Engine::Color colorNormal = Engine::Color::White();
    bool customPressPos = false;
    Engine::Vector2 posPressed{};
    Engine::Color colorPressed = Engine::Color::White();
    bool customHighlightedPos = false;
    Engine::Vector2 posHighlighted{};
    Engine::Color colorHighlighted = Engine::Color::White();
    bool sameAsNormal = true;
    bool customDisabledPos = false;
    Engine::Vector2 posDisabled{};
    Engine::Color colorDisabled = Engine::Color::White();
    bool sameAsPressed = true;

private:
    void Show(bool customPos, Engine::Vector2 pos, Engine::Color color);
};

}  // namespace TK::UIRichButton
