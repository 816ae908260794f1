#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"

namespace Engine {

// Keys an input field reacts to (the event system maps the keyboard onto these).
enum class InputFieldKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// A single- or multi-line text entry shown through a Text (textComponent) and a placeholder
// graphic shown while the text is empty.
//
// Feeding it (the event system's job): ActivateInputField() on a tap or selection, then
// ProcessTextInput(utf8) for typed or composed text and ProcessKey(key) for editing keys, while
// IsFocused(); DeactivateInputField() when focus moves away. Input is ignored while not focused,
// not active and enabled, or read-only.
//
// Content types filter what is typed or set (SetText filters too): Standard (anything but
// control characters), IntegerNumber (digits, one leading '-'), DecimalNumber (also one '.'),
// Alphanumeric (ASCII letters and digits), Name (letters and single blanks, each word
// capitalised), EmailAddress (ASCII letters, digits, one '@' and !#$%&'*+-/=?^_`{|}~. with no
// double '.'), Password (anything; shown masked), Pin (digits; shown masked). characterLimit
// (0: none) counts UTF-16 units; a character that would pass it is dropped whole.
//
// Masked content reaches the Text only as asteriskChar repeated, one per code point: the real
// value lives in this component alone and is never logged. The text component's rich text is
// turned off, so typed markup shows as typed.
//
// Events (called after the field's own state is updated): onValueChanged(text) for every
// change by typing or SetText; onSubmit(text) on Enter in a single-line field (or
// MultiLineSubmit), which then ends editing; onEndEdit(text) whenever editing ends
// (Enter, Escape, DeactivateInputField, disabling). Caret and selection are not drawn.
class InputField : public Component {
    ENGINE_TYPE(InputField, Component)

public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    InputField() = default;
    ~InputField() override;
    static void DescribeType(TypeBuilder<InputField>& t);

    const std::string& GetText() const { return text_; }
    // Filtered and cut to the limit; raises onValueChanged when the value changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    Ref<Text> TextComponent() const { return textComponent_; }
    void SetTextComponent(Text* text);
    Ref<Graphic> Placeholder() const { return placeholder_; }
    void SetPlaceholder(Graphic* placeholder);

    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type);
    int CharacterLimit() const { return characterLimit_; }
    // 0: no limit. A shorter limit cuts the current text.
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    char32_t AsteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char32_t c);
    bool IsMasked() const {
        return contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
    }

    // Caret as a UTF-16 index into the text (never inside a surrogate pair).
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // What the text component shows (masked for passwords).
    std::string DisplayText() const;

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard feed from the event system; each returns whether it was taken.
    bool ProcessTextInput(std::string_view utf8);
    bool ProcessKey(InputFieldKey key);
    // Moves the caret to the gap nearest a local point of the text component (a tap).
    void MoveCaretToLocalPoint(Vector2 localPoint);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

protected:
    void OnDisable() override;

private:
    bool Accepting() const { return focused_ && !readOnly_ && IsActiveAndEnabled(); }
    // The text with `insert` put at the caret, filtered; false when nothing could be added.
    bool Insert(std::string_view insert);
    // Whether `c` may go at UTF-16 position `pos` of `current` (content-type rule); may recase it.
    bool Accepts(const std::string& current, int pos, char32_t& c) const;
    std::string Filter(std::string_view value) const;
    void Apply(std::string value, bool notify);
    void UpdateLabel();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    char32_t asteriskChar_ = U'*';
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::InputField::ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name,
            EmailAddress, Password, Pin);
ENGINE_ENUM(Engine::InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline);
ENGINE_ENUM(Engine::InputFieldKey, Backspace, Delete, Left, Right, Home, End, Enter, Escape);
