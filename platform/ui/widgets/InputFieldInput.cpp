/*
 * Passes event system callbacks on to the InputField beside it. Selection and deselection start
 * and end editing, a left click also places the caret, and the per-frame update feeds in typed
 * text followed by editing keys.
 */
#include "platform/ui/widgets/InputFieldInput.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"

ENGINE_REGISTER_TYPE(Engine::InputFieldInput);

namespace Engine {

// Looked up on each call; null when the object has no field, which the callers check.
InputField* InputFieldInput::Field() const {
    return GetComponent<InputField>();
}

void InputFieldInput::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    InputField* field = Field();
    if (!field) return;
    EventSystem::Current().SetSelectedGameObject(&GetGameObject());
    // Called here as well as in OnSelect, so a click starts editing even if the selection did not
    // change.
    field->ActivateInputField();
    // The caret position is measured in the text's own rectangle, not the field's. Without a text,
    // or if the conversion fails, the caret is left as activation set it.
    if (Text* text = field->TextComponent().Get()) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                text->GetRectTransform(), eventData.position, eventData.PressEventCamera(), local)) {
            field->MoveCaretToLocalPoint(local);
        }
    }
}

void InputFieldInput::OnSelect(BaseEventData&) {
    if (InputField* field = Field()) field->ActivateInputField();
}

void InputFieldInput::OnDeselect(BaseEventData&) {
    if (InputField* field = Field()) field->DeactivateInputField();
}

void InputFieldInput::OnUpdateSelected(BaseEventData&) {
    // Held as a Ref because handing over text or a key may run listeners that destroy the field.
    const Ref<InputField> field(Field());
    if (!field.Get() || !field.Get()->IsFocused()) return;
    // Text goes before keys: typing "!" and pressing Backspace in the same frame removes the "!".
    if (!Input::InputString().empty()) field.Get()->ProcessTextInput(Input::InputString());
    struct Mapping {
        KeyCode key;
        InputFieldKey fieldKey;
    };
    // Keys pressed in the same frame act in table order, not in the order they were pressed.
    static constexpr Mapping kKeys[] = {
        {KeyCode::Backspace, InputFieldKey::Backspace}, {KeyCode::Delete, InputFieldKey::Delete},
        {KeyCode::LeftArrow, InputFieldKey::Left},      {KeyCode::RightArrow, InputFieldKey::Right},
        {KeyCode::Home, InputFieldKey::Home},           {KeyCode::End, InputFieldKey::End},
        {KeyCode::Return, InputFieldKey::Enter},        {KeyCode::KeypadEnter, InputFieldKey::Enter},
        {KeyCode::Escape, InputFieldKey::Escape},
    };
    for (const Mapping& m : kKeys) {
        // A listener of the field may destroy it.
        if (Input::GetKeyDown(m.key) && field.Get()) field.Get()->ProcessKey(m.fieldKey);
    }
}

}  // namespace Engine
