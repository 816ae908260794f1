/*
 * Drives the dialogs through the fixture: Shown gives the live object, Type fills a field by its
 * path, and handlers are called directly or through a button or toggle of the template. The fake
 * service records its calls and gives the answer held in next, where an empty value means success.
 * Tables run their rows on one open dialog, which works because a failed check leaves it open; one
 * look at the call list afterwards then shows that no row sent anything. After a dialog has closed
 * and opened again, its object has to be fetched anew.
 */
#include "ui/account/PhoneAccountScreens.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/account/RealNameScreens.h"
#include "ui/account/testing/AccountScreensTest.h"

namespace Brevant::UI::Testing {
namespace {

using Channel::UILoginByPhone;
using Channel::UIRegisterByPhone;
using Channel::UIVerifyPhone;

constexpr const char* kPhone = "13800000001";

TEST(PhoneNumberRuleTest, ExactlyElevenCharactersOfAnyKind) {
    struct Case {
        const char* number;
        bool valid;
    };
    // Ten and twelve characters fall on either side of the limit. Letters pass, and so do eleven
    // Chinese characters, whose 33 bytes would fail a byte count.
    for (const Case& c : {Case{"13800000001", true}, Case{"1380000000", false}, Case{"138000000012", false},
                          Case{"", false}, Case{"1380000abcd", true}, Case{"一二三四五六七八九十一", true}}) {
        EXPECT_EQ(Channel::IsValidPhoneNumber(c.number), c.valid) << "\"" << c.number << "\"";
    }
}

class PhoneAccountScreensTest : public AccountScreensTest {};

// Each check stops the login with its tip and sends nothing; the agreement comes first.
TEST_F(PhoneAccountScreensTest, TheLoginChecksTheAgreementThenTheNumberThenThePassword) {
    struct Case {
        bool agreed;
        const char* phone;
        const char* password;
        const char* tip;
    };
    // The first row breaks all three rules and expects the agreement tip, which fixes that check
    // as the first. The later rows break one rule each.
    const Case cases[] = {
        {false, "", "", "需要首先同意用户协议"},
        {true, "1380000000", "secret", "手机号不合法"},
        {true, "138000000012", "secret", "手机号不合法"},
        {true, "", "secret", "手机号不合法"},
        {true, kPhone, "", "密码不能为空"},
    };
    Open("UILoginByPhone");
    Engine::GameObject* dialog = Shown("UILoginByPhone");
    ASSERT_NE(dialog, nullptr);
    auto& login = *dialog->GetComponent<UILoginByPhone>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // Set in every row, since the first one turns the agreement off on the same dialog.
        login.OnAgreementToggleChanged(c.agreed);
        Type(*dialog, "Phone", c.phone);
        Type(*dialog, "Password", c.password);
        login.OnLogin();
        EXPECT_EQ(tips_.Last(), c.tip);
        EXPECT_EQ(tips_.shown.back().type, Defined::TipUiType::Warning);
    }
    EXPECT_TRUE(userApi_.calls.empty());
    // An 11-character number with letters passes and is sent.
    login.OnAgreementToggleChanged(true);
    Type(*dialog, "Phone", "1380000abcd");
    Type(*dialog, "Password", "secret");
    login.OnLogin();
    ASSERT_EQ(userApi_.calls.size(), 1u);
    EXPECT_EQ(userApi_.calls[0].phone, "1380000abcd");
}

// The agreement toggle of the template drives the check.
TEST_F(PhoneAccountScreensTest, TheAgreementToggleOfTheTemplateTurnsTheCheckOff) {
    Open("UILoginByPhone");
    Engine::GameObject* dialog = Shown("UILoginByPhone");
    ASSERT_NE(dialog, nullptr);
    auto* toggle = dialog->FindByPath("Agreement/Toggle")->GetComponent<Engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    // OnAgreementToggleChanged is not called here: the tip below appears only if the template
    // links the toggle to it.
    toggle->SetIsOn(false);
    Type(*dialog, "Phone", kPhone);
    Type(*dialog, "Password", "secret");
    dialog->GetComponent<UILoginByPhone>()->OnLogin();
    EXPECT_EQ(tips_.Last(), "需要首先同意用户协议");
}

// A login keeps the number for the next opening, never the password; nothing secret is logged.
TEST_F(PhoneAccountScreensTest, ALoginKeepsTheNumberForTheNextOpeningAndTheFieldShowsOnlyTheMask) {
    // Captures from before the opening, so the search at the end covers both the refused and the
    // accepted login.
    Engine::Testing::LogCapture log;
    Open("UILoginByPhone");
    Engine::GameObject* dialog = Shown("UILoginByPhone");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->FindByPath("Links/Quit")->ActiveSelf()) << "no quit control without the argument";
    Type(*dialog, "Phone", kPhone);
    Type(*dialog, "Password", "pa55word");
    // Eight typed characters give eight asterisks.
    EXPECT_EQ(dialog->FindByPath("Password/Text")->GetComponent<Engine::Text>()->GetText(), "********");
    userApi_.next = {false, -1002, "密码错误"};
    dialog->GetComponent<UILoginByPhone>()->OnLogin();
    EXPECT_EQ(tips_.Last(), "登录失败\n密码错误");
    EXPECT_NE(Shown("UILoginByPhone"), nullptr) << "a refusal leaves the dialog open";
    EXPECT_EQ(session_->AccountNameIOS(), "");

    userApi_.next = {};
    // Nothing is typed again: the refusal left both fields as they were.
    dialog->GetComponent<UILoginByPhone>()->OnLogin();
    Settle();
    EXPECT_EQ(tips_.Last(), "登录成功");
    EXPECT_EQ(tips_.shown.back().type, Defined::TipUiType::Normal);
    EXPECT_EQ(Shown("UILoginByPhone"), nullptr);
    EXPECT_EQ(session_->AccountNameIOS(), kPhone);
    EXPECT_EQ(session_->AccountPassIOS(), "");

    // Launched by hand to pass the bool that the first opening went without; OnWillShow reads it
    // to show the quit control.
    Launcher().Prepare(Defined::UiDialogType::UILoginByPhone).SetArguments({std::any(true)}).Launch();
    Settle();
    dialog = Shown("UILoginByPhone");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindByPath("Phone")->GetComponent<Engine::InputField>()->GetText(), kPhone);
    EXPECT_EQ(dialog->FindByPath("Password")->GetComponent<Engine::InputField>()->GetText(), "");
    EXPECT_TRUE(dialog->FindByPath("Links/Quit")->ActiveSelf()) << "true shows the quit control";
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("pa55word"), std::string::npos) << line.message;
}

// Registration: the same checks with the code; closed any other way it goes back to the login,
// registered it does not.
TEST_F(PhoneAccountScreensTest, RegistrationChecksInOrderAndOnlyARegistrationDoesNotReopenTheLogin) {
    Open("UIRegisterByPhone");
    Engine::GameObject* dialog = Shown("UIRegisterByPhone");
    ASSERT_NE(dialog, nullptr);
    auto& registration = *dialog->GetComponent<UIRegisterByPhone>();
    struct Case {
        bool agreed;
        const char* phone;
        const char* code;
        const char* password;
        const char* tip;
    };
    // The first row is wrong in all four points and still gets the agreement tip; each later row
    // is stopped one check further on.
    const Case cases[] = {
        {false, "1", "", "", "需要首先同意用户协议"},
        {true, "1380000000", "123456", "pw", "手机号不合法"},
        {true, kPhone, "", "pw", "请填入校验码"},
        {true, kPhone, "123456", "", "密码不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        registration.OnAgreementToggleChanged(c.agreed);
        Type(*dialog, "Phone", c.phone);
        Type(*dialog, "CodeRow/Code", c.code);
        Type(*dialog, "Password", c.password);
        registration.OnRegister();
        EXPECT_EQ(tips_.Last(), c.tip);
    }
    EXPECT_TRUE(userApi_.calls.empty());
    userApi_.next = {false, -1003, "验证码错误"};
    // Number and code are still those of the last row, so the password is all that was missing.
    Type(*dialog, "Password", "pw");
    registration.OnRegister();
    EXPECT_EQ(tips_.Last(), "注册失败\n验证码错误");

    // The back button: the login comes back.
    dialog->FindByPath("Buttons/Back")->GetComponent<Engine::Button>()->Press();
    // The press closes the dialog without the done value, which is what makes Hide launch the
    // login.
    Settle();
    EXPECT_EQ(Shown("UIRegisterByPhone"), nullptr);
    EXPECT_NE(Shown("UILoginByPhone"), nullptr);

    Shown("UILoginByPhone")->GetComponent<UILoginByPhone>()->OnRegister();
    Settle();
    EXPECT_EQ(Shown("UILoginByPhone"), nullptr);
    dialog = Shown("UIRegisterByPhone");
    ASSERT_NE(dialog, nullptr);
    userApi_.next = {};
    Type(*dialog, "Phone", kPhone);
    Type(*dialog, "CodeRow/Code", "123456");
    Type(*dialog, "Password", "pw");
    dialog->GetComponent<UIRegisterByPhone>()->OnRegister();
    Settle();
    EXPECT_EQ(Shown("UIRegisterByPhone"), nullptr);
    EXPECT_EQ(Shown("UILoginByPhone"), nullptr) << "registered: no login";
}

// The reset: number, code, password; done, the login comes back through its quit callback.
TEST_F(PhoneAccountScreensTest, AResetChecksInOrderAndLeadsBackToTheLogin) {
    // The reset is reached through OnForgetPassword and not opened directly, because that handler
    // attaches the quit callback that brings the login back.
    Open("UILoginByPhone");
    Shown("UILoginByPhone")->GetComponent<UILoginByPhone>()->OnForgetPassword();
    Settle();
    Engine::GameObject* dialog = Shown("UIResetPassword");
    ASSERT_NE(dialog, nullptr);
    auto& reset = *dialog->GetComponent<Channel::UIResetPassword>();
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        const char* tip;
    };
    for (const Case& c : {Case{"123", "1", "pw", "手机号不合法"}, Case{kPhone, "", "pw", "请填入校验码"},
                          Case{kPhone, "1", "", "密码不能为空"}}) {
        Type(*dialog, "Phone", c.phone);
        Type(*dialog, "CodeRow/Code", c.code);
        Type(*dialog, "Password", c.password);
        reset.OnReset();
        EXPECT_EQ(tips_.Last(), c.tip);
    }
    EXPECT_TRUE(userApi_.calls.empty());
    // Number and code remain from the last row. This test leaves next untouched, so the fake
    // answers with success.
    Type(*dialog, "Password", "new-pw");
    reset.OnReset();
    Settle();
    EXPECT_EQ(tips_.Last(), "重置成功，请重新登录");
    EXPECT_EQ(Shown("UIResetPassword"), nullptr);
    EXPECT_NE(Shown("UILoginByPhone"), nullptr);
}

// 60, 59, ..., 1, then 获取验证码; one request however often it is pressed; a failed request
// counts too; hidden mid-count, the button works again when shown.
TEST_F(PhoneAccountScreensTest, TheSendCodeButtonCountsDownOnceAndEndsWhenHidden) {
    Open("UIRegisterByPhone");
    Engine::GameObject* dialog = Shown("UIRegisterByPhone");
    ASSERT_NE(dialog, nullptr);
    auto& registration = *dialog->GetComponent<UIRegisterByPhone>();
    auto& verify = *dialog->FindByPath("CodeRow/Verify")->GetComponent<UIVerifyPhone>();
    auto& button = *dialog->FindByPath("CodeRow/Verify")->GetComponent<Engine::Button>();
    auto label = [&] { return dialog->FindByPath("CodeRow/Verify/Label")->GetComponent<Engine::Text>()->GetText(); };
    EXPECT_EQ(label(), "获取验证码");

    Type(*dialog, "Phone", "138");
    registration.OnVerify();
    EXPECT_EQ(tips_.Last(), "手机号不合法");
    // A number that fails the check does not reach Verify, so no wait begins.
    EXPECT_FALSE(verify.CountingDown());

    Type(*dialog, "Phone", kPhone);
    userApi_.next = {false, -1, "发送太频繁"};
    registration.OnVerify();
    // The fake answers before OnVerify returns, so this tip is there without a frame.
    EXPECT_EQ(tips_.Last(), "发送验证码失败\n发送太频繁");
    EXPECT_TRUE(verify.CountingDown()) << "a failed request still counts";
    EXPECT_FALSE(button.Interactable());
    std::vector<std::string> labels{label()};
    // Each round presses first and then moves on 4 times 0.25, one second. In the last round the
    // press still meets a running count; pressed after the frames, it would find the count over
    // and send a second request.
    for (int second = 0; second < 60; ++second) {
        registration.OnVerify();  // pressed again while counting: nothing
        Frames(4, 0.25);
        if (labels.back() != label()) labels.push_back(label());
    }
    // Sixty numbers and the default text: index i holds 60 - i seconds, so index 59 holds 1 and
    // index 60 the default.
    ASSERT_EQ(labels.size(), 61u);
    EXPECT_EQ(labels.front(), "60秒后重发");
    EXPECT_EQ(labels[1], "59秒后重发");
    EXPECT_EQ(labels[59], "1秒后重发");
    EXPECT_EQ(labels.back(), "获取验证码");
    EXPECT_TRUE(button.Interactable());
    // The first press made this request; the sixty presses in the loop added none.
    EXPECT_EQ(userApi_.calls.size(), 1u);

    userApi_.next = {};
    registration.OnVerify();
    EXPECT_EQ(tips_.Last(), "已发送验证码，请查收。");
    Frames(8, 0.25);
    // 8 times 0.25 is 2 seconds, and 60 - 2 = 58.
    EXPECT_EQ(label(), "58秒后重发");
    // Hiding the row ends the routine while the button is disabled; showing it runs OnEnable,
    // which finds no running count and restores label and button.
    dialog->FindByPath("CodeRow")->SetActive(false);
    dialog->FindByPath("CodeRow")->SetActive(true);
    EXPECT_EQ(label(), "获取验证码");
    EXPECT_TRUE(button.Interactable());
    registration.OnVerify();
    // Three in all: the refused request, the one whose count was cut short and this one.
    EXPECT_EQ(userApi_.calls.size(), 3u) << "hidden mid-count, the button works again";
}

// Real name: name, then number, then its form; the number goes and stays upper-cased;
// refused, the dialog stays.
TEST_F(PhoneAccountScreensTest, RealNameChecksInOrderAndKeepsTheUpperCasedNumber) {
    struct Dialog {
        const char* name;
        const char* service;
        const char* prefix;
        const char* typed;
        const char* sent;
        int age;
    };
    // Both dialogs go through the same steps and differ in service and prefix. The first number is
    // typed with a small x and expected with a capital X; the second has digits alone and goes out
    // unchanged.
    for (const Dialog& d : {Dialog{"UIRealNameAuth", "RealNameAuth ", "实名认证失败\n", "11010519491231002x", "11010519491231002X", 76},
                            Dialog{"UIRealNameAuth3rdParty", "RealNameAuth3rdParty ", "第三方实名认证失败\n",
                                   "440304199001011233", "440304199001011233", 36}}) {
        const char* name = d.name;
        SCOPED_TRACE(name);
        Open(name);
        Engine::GameObject* dialog = Shown(name);
        ASSERT_NE(dialog, nullptr);
        auto& auth = *dialog->GetComponent<Channel::UIRealNameAuth>();
        struct Case {
            const char* name;
            const char* id;
            const char* tip;
        };
        // The third number has 17 characters where the accepted ones have 18; it gets as far as
        // the form check because name and number are both filled in.
        for (const Case& c : {Case{"", "", "请输入真实姓名"}, Case{"张三", "", "请输入身份证号"},
                              Case{"张三", "11010519491231002", "身份证号校验失败，请确认输入无误"}}) {
            // Emptied for each row, so that a count of 1 speaks for this row alone.
            tips_.shown.clear();
            Type(*dialog, "Name", c.name);
            Type(*dialog, "IdNumber", c.id);
            auth.OnVerify();
            ASSERT_EQ(tips_.shown.size(), 1u) << "one tip only";
            EXPECT_EQ(tips_.Last(), c.tip);
        }
        EXPECT_TRUE(realNameApi_.calls.empty());

        realNameApi_.next = {false, -1, "认证中，请重试"};
        Type(*dialog, "Name", "张三");
        Type(*dialog, "IdNumber", d.typed);
        auth.OnVerify();
        EXPECT_EQ(tips_.Last(), std::string(d.prefix) + "认证中，请重试");
        EXPECT_NE(Shown(name), nullptr);
        // Compared with this dialog's number and not with an empty text: in the second round the
        // session still holds the number stored by the first.
        EXPECT_NE(session_->IdCardNo(), d.sent) << "nothing stored unless confirmed";

        realNameApi_.next = {};
        // A second try with the fields as they stand, since the refusal kept the dialog open.
        auth.OnVerify();
        Settle();
        EXPECT_EQ(tips_.Last(), "实名认证成功");
        EXPECT_EQ(Shown(name), nullptr);
        EXPECT_EQ(realNameApi_.calls.back(), std::string(d.service) + d.sent);
        EXPECT_EQ(session_->IdCardNo(), d.sent);
        EXPECT_EQ(session_->RealName(), "张三");
        EXPECT_EQ(session_->Age(), d.age);
        // Without this, the second round's check that no row sent anything would find the calls of
        // the first.
        realNameApi_.calls.clear();
    }
}

}  // namespace
}  // namespace Brevant::UI::Testing
