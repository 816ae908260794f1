#include "platform/ui/text/InputField.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class InputFieldTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& root = Make("Input", {300, 40});
        field_ = &root.GetGameObject().AddComponent<InputField>();
        RectTransform& label = Make("Text", {300, 40}, &root);
        text_ = &label.GetGameObject().AddComponent<Text>();
        text_->SetFont(Font::CreateFixedMetric());
        text_->SetFontSize(10);
        RectTransform& hint = Make("Placeholder", {300, 40}, &root);
        placeholder_ = &hint.GetGameObject().AddComponent<Text>();
        field_->SetTextComponent(text_);
        field_->SetPlaceholder(placeholder_);
        field_->onValueChanged.Add([this](const std::string& v) { events_.push_back("changed:" + v); });
        field_->onSubmit.Add([this](const std::string& v) { events_.push_back("submit:" + v); });
        field_->onEndEdit.Add([this](const std::string& v) { events_.push_back("end:" + v); });
    }
    void Type(std::string_view s) {
        for (Utf16::CodePoint cp : Utf16::CodePoints(s)) {
            std::string one;
            Utf16::AppendUtf8(one, cp.value);
            field_->ProcessTextInput(one);
        }
    }

    InputField* field_ = nullptr;
    Text* text_ = nullptr;
    Text* placeholder_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(InputFieldTest, ContentTypesFilterTypedText) {
    struct Row {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    const Row rows[] = {
        {InputField::ContentType::Standard, "a<b>你\x01好", "a<b>你好"},
        {InputField::ContentType::IntegerNumber, "-12-3a.4", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3-", "1.23"},
        {InputField::ContentType::Alphanumeric, "ab_12 你", "ab12"},
        {InputField::ContentType::Name, "john  smith2", "John Smith"},
        {InputField::ContentType::EmailAddress, "a..b@@c.d 你", "a.b@c.d"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
    };
    for (const Row& row : rows) {
        field_->SetTextWithoutNotify("");
        field_->SetContentType(row.type);
        field_->ActivateInputField();
        Type(row.typed);
        EXPECT_EQ(field_->GetText(), row.expected) << row.typed;
        field_->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16UnitsAndNeverSplitsAPair) {
    field_->SetCharacterLimit(4);
    field_->ActivateInputField();
    Type("你好😀😀");
    EXPECT_EQ(field_->GetText(), "你好😀");
    EXPECT_EQ(field_->CaretPosition(), 4);
    field_->SetText("abcdef");
    EXPECT_EQ(field_->GetText(), "abcd");
    field_->SetCharacterLimit(2);
    EXPECT_EQ(field_->GetText(), "ab");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretByCodePoints) {
    field_->ActivateInputField();
    Type("a😀b");
    EXPECT_EQ(field_->CaretPosition(), 4);
    field_->ProcessKey(InputFieldKey::Left);
    EXPECT_EQ(field_->CaretPosition(), 3);
    field_->ProcessKey(InputFieldKey::Backspace);  // the emoji, both units
    EXPECT_EQ(field_->GetText(), "ab");
    EXPECT_EQ(field_->CaretPosition(), 1);
    field_->ProcessKey(InputFieldKey::Home);
    field_->ProcessKey(InputFieldKey::Delete);
    EXPECT_EQ(field_->GetText(), "b");
    Type("x");
    EXPECT_EQ(field_->GetText(), "xb");
    field_->ProcessKey(InputFieldKey::End);
    Type("y");
    EXPECT_EQ(field_->GetText(), "xby");
    field_->SetCaretPosition(100);
    EXPECT_EQ(field_->CaretPosition(), 3);
}

TEST_F(InputFieldTest, EventsFocusAndPlaceholder) {
    EXPECT_TRUE(placeholder_->IsEnabled());
    EXPECT_FALSE(field_->ProcessTextInput("a"));  // not focused
    field_->ActivateInputField();
    Type("ab");
    EXPECT_FALSE(placeholder_->IsEnabled());
    EXPECT_EQ(text_->GetText(), "ab");
    field_->ProcessKey(InputFieldKey::Enter);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(events_, (std::vector<std::string>{"changed:a", "changed:ab", "submit:ab", "end:ab"}));
    events_.clear();
    field_->SetText("ab");  // no change, no event
    field_->SetTextWithoutNotify("c");
    EXPECT_TRUE(events_.empty());
    field_->SetReadOnly(true);
    field_->ActivateInputField();
    EXPECT_FALSE(field_->ProcessTextInput("z"));
    field_->GetGameObject().SetActive(false);  // losing the object ends editing
    EXPECT_EQ(events_, (std::vector<std::string>{"end:c"}));

    // Multi-line fields take Enter as a line feed; single-line ones drop pasted line feeds.
    field_->GetGameObject().SetActive(true);
    field_->SetReadOnly(false);
    field_->SetLineType(InputField::LineType::MultiLineNewline);
    field_->ActivateInputField();
    field_->ProcessKey(InputFieldKey::Enter);
    EXPECT_EQ(field_->GetText(), "c\n");
    field_->SetLineType(InputField::LineType::SingleLine);
    EXPECT_EQ(field_->GetText(), "c");
}

TEST_F(InputFieldTest, PasswordIsMaskedInTheTextMeshAndNeverLogged) {
    Testing::LogCapture log;
    field_->SetContentType(InputField::ContentType::Password);
    field_->ActivateInputField();
    Type("s3cr<b>😀");
    EXPECT_EQ(field_->GetText(), "s3cr<b>😀");
    EXPECT_EQ(field_->DisplayText(), "********");
    EXPECT_EQ(text_->GetText(), "********");
    EXPECT_FALSE(text_->SupportRichText());
    UpdateUi();
    EXPECT_EQ(text_->CachedTextGenerator().glyphQuads().size(), 8u);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.message.find("s3cr"), std::string::npos) << line.message;
    // A tap after the third mask puts the caret after the third code point.
    field_->MoveCaretToLocalPoint({-150 + 31, 0});
    EXPECT_EQ(field_->CaretPosition(), 3);
    field_->SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(text_->GetText(), "s3cr<b>😀");
}

}  // namespace
}  // namespace Engine
