/*
 * Shows a button state by moving the slave's own object and colouring the graphic it refers to.
 * Each state operation hands its fields to Show, which alone touches the scene; Highlighted and
 * Disabled may pass to Normal and Pressed instead.
 */
#include "framework/widgets/UIRichButtonSlaveGraphic.h"

#include "platform/scene/Transform.h"

ENGINE_REGISTER_TYPE(TK::UIRichButton::UIRichButtonSlaveGraphic);

namespace TK::UIRichButton {

void UIRichButtonSlaveGraphic::DescribeType(Engine::TypeBuilder<UIRichButtonSlaveGraphic>& t) {
    using S = UIRichButtonSlaveGraphic;
    t.Field("txt", &S::txt)
        .Field("customNormalPos", &S::customNormalPos)
        .Field("posNormal", &S::posNormal)
        .Field("colorNormal", &S::colorNormal)
        .Field("customPressPos", &S::customPressPos)
        .Field("posPressed", &S::posPressed)
        .Field("colorPressed", &S::colorPressed)
        .Field("customHighlightedPos", &S::customHighlightedPos)
        .Field("posHighlighted", &S::posHighlighted)
        .Field("colorHighlighted", &S::colorHighlighted)
        .Field("sameAsNormal", &S::sameAsNormal)
        .Field("customDisabledPos", &S::customDisabledPos)
        .Field("posDisabled", &S::posDisabled)
        .Field("colorDisabled", &S::colorDisabled)
        .Field("sameAsPressed", &S::sameAsPressed);
}

void UIRichButtonSlaveGraphic::Show(bool customPos, Engine::Vector2 pos, Engine::Color color) {
    // The position is relative to the parent and z becomes 0, so a depth set on the object lasts
    // only while the custom flags hold back the move.
    if (!customPos) GetGameObject().GetTransform().SetLocalPosition({pos.x, pos.y, 0});
    // The move above does not depend on txt, so a slave without a graphic still changes position.
    if (Engine::Graphic* g = txt.Get()) g->SetColor(color);
}

void UIRichButtonSlaveGraphic::ChangeToNormal() {
    Show(customNormalPos, posNormal, colorNormal);
}

void UIRichButtonSlaveGraphic::ChangeToPressed() {
    Show(customPressPos, posPressed, colorPressed);
}

void UIRichButtonSlaveGraphic::ChangeToHighlighted() {
    // The whole state is handed over, customNormalPos included; customHighlightedPos has no effect
    // while this flag is set.
    if (sameAsNormal) {
        ChangeToNormal();
        return;
    }
    Show(customHighlightedPos, posHighlighted, colorHighlighted);
}

void UIRichButtonSlaveGraphic::ChangeToDisabled() {
    if (sameAsPressed) {
        ChangeToPressed();
        return;
    }
    Show(customDisabledPos, posDisabled, colorDisabled);
}

}  // namespace TK::UIRichButton
