#include "platform/ui/text/InputField.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Utf16.h"

namespace Engine {

ENGINE_REGISTER_TYPE(InputField);

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000) || IsCjk(c);
}
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// The code point before / at a UTF-16 position (0 when none).
char32_t CodePointBefore(const std::string& s, int pos) {
    if (pos <= 0) return 0;
    std::size_t b = Utf16::ByteOffsetOf(s, static_cast<std::size_t>(pos));
    if (b == 0) return 0;
    std::size_t start = b - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return Utf16::DecodeAt(s, start).value;
}
char32_t CodePointAt(const std::string& s, int pos) {
    const std::size_t b = Utf16::ByteOffsetOf(s, static_cast<std::size_t>(std::max(pos, 0)));
    return b < s.size() ? Utf16::DecodeAt(s, b).value : 0;
}
int Units(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

}  // namespace

InputField::~InputField() = default;

void InputField::DescribeType(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("contentType", &InputField::contentType_)
        .Field("lineType", &InputField::lineType_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("readOnly", &InputField::readOnly_);
}

bool InputField::Accepts(const std::string& current, int pos, char32_t& c) const {
    const bool newline = c == U'\n' && lineType_ == LineType::MultiLineNewline;
    if (IsControl(c) && !newline) return false;
    if (characterLimit_ > 0 && static_cast<int>(Utf16::Length(current)) + Units(c) > characterLimit_)
        return false;
    const char32_t before = CodePointBefore(current, pos), after = CodePointAt(current, pos);
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            const bool leadingMinus = !current.empty() && current[0] == '-';
            if (pos == 0 && leadingMinus) return false;  // nothing goes before the sign
            if (IsDigit(c)) return true;
            if (c == U'-') return pos == 0;
            if (c == U'.' && contentType_ == ContentType::DecimalNumber)
                return current.find('.') == std::string::npos;
            return false;
        }
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name:
            if (c == U' ') return pos > 0 && before != U' ' && after != U' ';
            if (c == U'\'') return before != U'\'' && after != U'\'';
            if (!IsLetter(c)) return false;
            if (c >= U'a' && c <= U'z' && (pos == 0 || before == U' ')) c = c - U'a' + U'A';
            return true;
        case ContentType::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == U'@') return current.find('@') == std::string::npos;
            if (c == U'.') return before != U'.' && after != U'.';
            return c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~", static_cast<char>(c)) != nullptr;
    }
    return false;
}

std::string InputField::Filter(std::string_view value) const {
    std::string out;
    int len = 0;
    for (Utf16::CodePoint cp : Utf16::CodePoints(value)) {
        char32_t c = cp.value;
        if (!Accepts(out, len, c)) continue;
        Utf16::AppendUtf8(out, c);
        len += Units(c);
    }
    return out;
}

void InputField::Apply(std::string value, bool notify) {
    const int length = static_cast<int>(Utf16::Length(value));
    const bool changed = value != text_;
    text_ = std::move(value);
    caret_ = std::clamp(caret_, 0, length);
    if (caret_ > 0 && caret_ < length &&
        (Utf16::UnitAt(text_, static_cast<std::size_t>(caret_)) & 0xFC00) == 0xDC00)
        --caret_;
    UpdateLabel();
    if (changed && notify) {
        const std::string copy = text_;  // a listener may change or destroy the field
        onValueChanged.Invoke(copy);
    }
}

void InputField::SetText(std::string value) {
    Apply(Filter(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Apply(Filter(value), false);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetContentType(ContentType type) {
    if (type == contentType_) return;
    contentType_ = type;
    Apply(Filter(text_), true);
}

void InputField::SetLineType(LineType type) {
    if (type == lineType_) return;
    lineType_ = type;
    Apply(Filter(text_), true);
}

void InputField::SetCharacterLimit(int limit) {
    limit = std::max(limit, 0);
    if (limit == characterLimit_) return;
    characterLimit_ = limit;
    Apply(Filter(text_), true);
}

void InputField::SetAsteriskChar(char32_t c) {
    if (c == asteriskChar_ || c == 0) return;
    asteriskChar_ = c;
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    caret_ = position;
    Apply(text_, false);
}

std::string InputField::DisplayText() const {
    if (!IsMasked()) return text_;
    std::string masked;
    for (Utf16::CodePoint cp : Utf16::CodePoints(text_)) {
        (void)cp;
        Utf16::AppendUtf8(masked, asteriskChar_);
    }
    return masked;
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        label->SetSupportRichText(false);
        label->SetText(DisplayText());
    }
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled()) return;
    focused_ = true;
    caret_ = static_cast<int>(Utf16::Length(text_));
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    const std::string copy = text_;
    onEndEdit.Invoke(copy);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

bool InputField::Insert(std::string_view insert) {
    std::string value = text_;
    int caret = caret_;
    bool any = false;
    for (Utf16::CodePoint cp : Utf16::CodePoints(insert)) {
        char32_t c = cp.value;
        if (!Accepts(value, caret, c)) continue;
        std::string bytes;
        Utf16::AppendUtf8(bytes, c);
        value.insert(Utf16::ByteOffsetOf(value, static_cast<std::size_t>(caret)), bytes);
        caret += Units(c);
        any = true;
    }
    if (!any) return false;
    caret_ = caret;
    Apply(std::move(value), true);
    return true;
}

bool InputField::ProcessTextInput(std::string_view utf8) {
    if (!Accepting()) return false;
    return Insert(utf8);
}

bool InputField::ProcessKey(InputFieldKey key) {
    if (!focused_ || !IsActiveAndEnabled()) return false;
    const int length = static_cast<int>(Utf16::Length(text_));
    switch (key) {
        case InputFieldKey::Left:
            if (caret_ > 0) caret_ -= Units(CodePointBefore(text_, caret_));
            return true;
        case InputFieldKey::Right:
            if (caret_ < length) caret_ += Units(CodePointAt(text_, caret_));
            return true;
        case InputFieldKey::Home:
            caret_ = 0;
            return true;
        case InputFieldKey::End:
            caret_ = length;
            return true;
        case InputFieldKey::Backspace: {
            if (readOnly_ || caret_ == 0) return !readOnly_;
            const int units = Units(CodePointBefore(text_, caret_));
            std::string value = text_;
            const std::size_t from = Utf16::ByteOffsetOf(value, static_cast<std::size_t>(caret_ - units));
            const std::size_t to = Utf16::ByteOffsetOf(value, static_cast<std::size_t>(caret_));
            value.erase(from, to - from);
            caret_ -= units;
            Apply(std::move(value), true);
            return true;
        }
        case InputFieldKey::Delete: {
            if (readOnly_ || caret_ >= length) return !readOnly_;
            const int units = Units(CodePointAt(text_, caret_));
            std::string value = text_;
            const std::size_t from = Utf16::ByteOffsetOf(value, static_cast<std::size_t>(caret_));
            const std::size_t to = Utf16::ByteOffsetOf(value, static_cast<std::size_t>(caret_ + units));
            value.erase(from, to - from);
            Apply(std::move(value), true);
            return true;
        }
        case InputFieldKey::Enter: {
            if (lineType_ == LineType::MultiLineNewline) return !readOnly_ && Insert("\n");
            Ref<InputField> self(this);
            const std::string copy = text_;
            onSubmit.Invoke(copy);
            if (InputField* alive = self.Get()) alive->DeactivateInputField();
            return true;
        }
        case InputFieldKey::Escape:
            DeactivateInputField();
            return true;
    }
    return false;
}

void InputField::MoveCaretToLocalPoint(Vector2 localPoint) {
    const Text* label = textComponent_.Get();
    if (!label) return;
    const int shownIndex = label->GetCaretIndexAt(localPoint);
    if (!IsMasked()) {
        SetCaretPosition(shownIndex);
        return;
    }
    // Each mask character stands for one code point of the value.
    int units = 0, shown = 0;
    for (Utf16::CodePoint cp : Utf16::CodePoints(text_)) {
        if (shown >= shownIndex) break;
        shown += Units(asteriskChar_);
        units += cp.units;
    }
    SetCaretPosition(units);
}

}  // namespace Engine
