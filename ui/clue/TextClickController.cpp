/*
 * Carries a press through CharacterAtScreenPoint and raises the event for an index of 0 or more.
 */
#include "ui/clue/TextClickController.h"

#include "platform/di/Container.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/PointerEventData.h"
#include "ui/clue/UITextUtilities.h"

namespace Brevant::UI::Clue {

void TextClickController::Construct(Engine::Id<Engine::Camera*, "UICamera"> camera) {
    // Without a bound camera, sceneCamera keeps its present value.
    if (Engine::Camera* c = camera.Get()) sceneCamera = Engine::Ref<Engine::Camera>(c);
}

int TextClickController::CharacterAtScreenPoint(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) const {
    const Engine::Text* text = txtComp.Get();
    if (!text) return -1;
    const Engine::Camera* camera = sceneCamera.Get() ? sceneCamera.Get() : eventCamera;
    Engine::Vector2 local;
    // The local point is used only when the conversion succeeds.
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(text->GetRectTransform(), screenPoint, camera, local))
        return -1;
    const int index = UITextUtilities::GetCharacterIndexFromPosition(*text, local);
    // Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, takes
    // two. With a length of 5, indexes 0 to 5 pass and 6 is dropped.
    const int length = UITextUtilities::Utf16Length(text->LayoutString());
    if (index < 0 || index > length) return -1;
    return index;
}

void TextClickController::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!IsEnabled()) return;
    const int index = CharacterAtScreenPoint(eventData.position, eventData.PressEventCamera());
    if (index >= 0) evtOnCharacterClick(index);
}

}  // namespace Brevant::UI::Clue

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::TextClickController);
ENGINE_INJECTABLE(Brevant::UI::Clue::TextClickController);
