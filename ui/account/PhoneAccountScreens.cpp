/*
 * Turns taps on the phone account dialogs into server requests, and the answers into tips and
 * dialog changes. A submitting handler copies the fields into strings, runs its checks and sends
 * the request; the outcome arrives in a callback that holds a Ref to the dialog and does nothing
 * once the dialog is gone. Success closes the dialog, a refusal leaves it open with a warning. The
 * way back to the login differs: registration reopens it from its own Hide, the reset relies on a
 * quit callback attached by its opener. Construct has to run before the handlers, since it sets
 * the pointers they use.
 */
#include "ui/account/PhoneAccountScreens.h"


#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/IUserApi.h"
#include "platform/core/Utf16.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"

namespace Brevant::UI::Channel {

namespace {

using Defined::TipUiType;
using Defined::UiDialogType;

// A field that is not wired reads as empty, so it fails the caller's number, code or password
// check instead of being dereferenced.
std::string TextOf(const Engine::Ref<Engine::InputField>& field) {
    const Engine::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}

// Returns void, which lets a handler write return Warn(...) to show the tip and stop in one
// statement.
void Warn(MessageBox::TipUi::ITipUi* tips, std::string_view message) {
    if (tips) tips->Show(message, TipUiType::Warning);
}

void Tell(MessageBox::TipUi::ITipUi* tips, std::string_view message) {
    if (tips) tips->Show(message, TipUiType::Normal);
}

// A refusal's text after the screen's own prefix.
void WarnRefused(MessageBox::TipUi::ITipUi* tips, const char* prefix, const std::exception_ptr& error) {
    Warn(tips, std::string(prefix) + Engine::ErrorMessage(error));
}

}  // namespace

// Counts characters, not bytes: eleven Chinese characters take 33 bytes in UTF-8 and still pass.
bool IsValidPhoneNumber(std::string_view phoneNumber) {
    return !phoneNumber.empty() && Engine::Utf16::Length(phoneNumber) == 11;
}

// ---- UIVerifyPhone ----

void UIVerifyPhone::Construct(Support::RemoteRequest::IUserApi& userApi_, MessageBox::TipUi::ITipUi& tipUi_) {
    userApi = &userApi_;
    tipUi = &tipUi_;
}

// Brings label and button in line with the countdown each time the object is shown. After a count
// cut short by hiding, this is what restores them, because Countdown does so only when it reaches
// its end.
void UIVerifyPhone::OnEnable() {
    if (handle.IsRunning()) {
        if (Engine::Button* button = btnVerify.Get()) button->SetInteractable(false);
        return;
    }
    if (Engine::Text* label = text.Get()) label->SetText(txtDefault);
    if (Engine::Button* button = btnVerify.Get()) button->SetInteractable(true);
}

// Neither callback touches the handle, so a refusal changes the tip but not the wait. The running
// check comes first: without it a second press would send another request and start a second
// countdown writing to the same label.
void UIVerifyPhone::Verify(const std::string& phoneNumber) {
    if (handle.IsRunning()) return;
    Engine::Ref<UIVerifyPhone> self(this);
    userApi->PhoneVerify(phoneNumber).Then(
        [self] {
            if (UIVerifyPhone* verify = self.Get()) Tell(verify->tipUi, "已发送验证码，请查收。");
        },
        [self](const std::exception_ptr& error) {
            if (UIVerifyPhone* verify = self.Get()) WarnRefused(verify->tipUi, "发送验证码失败\n", error);
        });
    // At once, whatever the answer.
    if (Engine::Button* button = btnVerify.Get()) button->SetInteractable(false);
    handle = StartRoutine(Countdown(self));
}

// Takes the Ref by value, so the coroutine frame holds its own copy across the waits. With
// interval 60 the label shows 60 at once, 59 a second later and so on down to 1; at 0 the default
// text and the button return. An interval of 0 or less restores them at once.
Engine::Routine UIVerifyPhone::Countdown(Engine::Ref<UIVerifyPhone> self) {
    UIVerifyPhone* verify = self.Get();
    if (!verify) co_return;
    std::int32_t seconds = verify->interval;
    while (true) {
        // Fetched again after each wait, because the component may have been destroyed in the
        // meantime.
        verify = self.Get();
        if (!verify) co_return;
        if (seconds <= 0) {
            if (Engine::Text* label = verify->text.Get()) label->SetText(verify->txtDefault);
            if (Engine::Button* button = verify->btnVerify.Get()) button->SetInteractable(true);
            co_return;
        }
        if (Engine::Text* label = verify->text.Get()) label->SetText(std::to_string(seconds) + "秒后重发");
        co_await Engine::Wait::Seconds(1);
        --seconds;
    }
}

// ---- UILoginByPhone ----

void UILoginByPhone::Construct(MessageBox::TipUi::ITipUi& tipUi_, Defined::Interfaces::IUIDialogLauncher& launcher_,
                               Support::RemoteRequest::IUserApi& userApi_, Support::Channel::SessionData& sessionData_) {
    tipUi = &tipUi_;
    launcher = &launcher_;
    userApi = &userApi_;
    sessionData = &sessionData_;
}

// The pointer form of any_cast gives null for an empty argument or another type, so the quit
// control is hidden unless the argument is a bool holding true.
void UILoginByPhone::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const bool* withQuit = std::any_cast<bool>(&param);
    if (Engine::GameObject* quit = goBtnQuit.Get()) quit->SetActive(withQuit && *withQuit);
    if (Engine::InputField* phone = inPhoneNo.Get()) phone->SetText(sessionData->AccountNameIOS());
    if (Engine::InputField* password = inPassword.Get()) password->SetText("");
}

void UILoginByPhone::OnLogin() {
    const std::string phone = TextOf(inPhoneNo);
    const std::string password = TextOf(inPassword);
    if (!agreementConfirmed) return Warn(tipUi, "需要首先同意用户协议");
    if (!IsValidPhoneNumber(phone)) return Warn(tipUi, "手机号不合法");
    if (password.empty()) return Warn(tipUi, "密码不能为空");
    TK::TKLog::LogInfo("[UILoginByPhone]手机号登录: {0}", phone);
    Engine::Ref<UILoginByPhone> self(this);
    userApi->LoginByPhone(phone, password)
        .Then(
            [self, phone](const std::string&) {
                UILoginByPhone* dialog = self.Get();
                if (!dialog) return;
                Tell(dialog->tipUi, "登录成功");
                // Stores the number that was sent, captured by value; the field may have been
                // edited while the request was under way.
                dialog->sessionData->SetAccountNameIOS(phone);
                dialog->Hide(std::any());
            },
            [self](const std::exception_ptr& error) {
                if (UILoginByPhone* dialog = self.Get()) WarnRefused(dialog->tipUi, "登录失败\n", error);
            });
}

void UILoginByPhone::OnForgetPassword() {
    TK::TKLog::LogInfo("打开重置密码ui");
    Hide(std::any());
    // The callback runs when the reset dialog quits, and this dialog may be gone by then, so it
    // captures the launcher pointer and not this.
    Defined::Interfaces::IUIDialogLauncher* dialogs = launcher;
    dialogs->Prepare(UiDialogType::UIResetPassword)
        .AddQuitCallback([dialogs] { dialogs->Launch(UiDialogType::UILoginByPhone); })
        .Launch();
}

// Adds no quit callback, because UIRegisterByPhone::Hide opens the login by itself; a callback
// here would also bring it back after a successful registration.
void UILoginByPhone::OnRegister() {
    TK::TKLog::LogInfo("打开手机注册ui");
    Hide(std::any());
    launcher->Launch(UiDialogType::UIRegisterByPhone);
}

// ---- UIRegisterByPhone ----

void UIRegisterByPhone::Construct(MessageBox::TipUi::ITipUi& tipUi_, Support::RemoteRequest::IUserApi& userApi_,
                                  Defined::Interfaces::IUIDialogLauncher& launcher_) {
    tipUi = &tipUi_;
    userApi = &userApi_;
    launcher = &launcher_;
}

void UIRegisterByPhone::OnRegister() {
    const std::string phone = TextOf(inPhoneNo);
    const std::string code = TextOf(inVerifyCode);
    const std::string password = TextOf(inPassword);
    if (!agreementConfirmed) return Warn(tipUi, "需要首先同意用户协议");
    if (!IsValidPhoneNumber(phone)) return Warn(tipUi, "手机号不合法");
    if (code.empty()) return Warn(tipUi, "请填入校验码");
    if (password.empty()) return Warn(tipUi, "密码不能为空");
    TK::TKLog::LogInfo("[UIRegisterByPhone]手机号注册: {0}", phone);
    Engine::Ref<UIRegisterByPhone> self(this);
    // The client has stored the session and reported the login by the time this resolves.
    userApi->RegisterByPhone(phone, password, code)
        .Then(
            [self](const std::string&) {
                // The value has to be a std::string: Hide casts to that exact type, and a plain
                // const char* in the any would count as a cancel and reopen the login.
                if (UIRegisterByPhone* dialog = self.Get()) dialog->Hide(std::any(std::string(kDone)));
            },
            [self](const std::exception_ptr& error) {
                if (UIRegisterByPhone* dialog = self.Get()) WarnRefused(dialog->tipUi, "注册失败\n", error);
            });
}

// Needs a valid number but not the agreement. A press during a countdown ends in Verify without a
// request.
void UIRegisterByPhone::OnVerify() {
    const std::string phone = TextOf(inPhoneNo);
    if (!IsValidPhoneNumber(phone)) return Warn(tipUi, "手机号不合法");
    if (UIVerifyPhone* verify = uiVerifyPhone.Get()) verify->Verify(phone);
}

// An empty value, another type or any text but kDone counts as leaving without registering, and
// the login is launched before this dialog closes.
void UIRegisterByPhone::Hide(const std::any& returnValue) {
    const std::string* text = std::any_cast<std::string>(&returnValue);
    if (!text || *text != kDone) launcher->Launch(UiDialogType::UILoginByPhone);
    UiDialog::Hide(returnValue);
}

// ---- UIResetPassword ----

void UIResetPassword::Construct(MessageBox::TipUi::ITipUi& tipUi_, Support::RemoteRequest::IUserApi& userApi_) {
    tipUi = &tipUi_;
    userApi = &userApi_;
}

// Runs without an agreement check, and closes with an empty value on success: going back to the
// login is left to the callback that OnForgetPassword attached.
void UIResetPassword::OnReset() {
    const std::string phone = TextOf(inPhoneNo);
    const std::string code = TextOf(inVerifyCode);
    const std::string password = TextOf(inPassword);
    if (!IsValidPhoneNumber(phone)) return Warn(tipUi, "手机号不合法");
    if (code.empty()) return Warn(tipUi, "请填入校验码");
    if (password.empty()) return Warn(tipUi, "密码不能为空");
    TK::TKLog::LogInfo("[UIResetPassword]重置密码: {0}", phone);
    Engine::Ref<UIResetPassword> self(this);
    userApi->ResetPassword(phone, password, code)
        .Then(
            [self] {
                UIResetPassword* dialog = self.Get();
                if (!dialog) return;
                Tell(dialog->tipUi, "重置成功，请重新登录");
                dialog->Hide(std::any());
            },
            [self](const std::exception_ptr& error) {
                if (UIResetPassword* dialog = self.Get()) WarnRefused(dialog->tipUi, "重置失败\n", error);
            });
}

void UIResetPassword::OnVerify() {
    const std::string phone = TextOf(inPhoneNo);
    if (!IsValidPhoneNumber(phone)) return Warn(tipUi, "手机号不合法");
    if (UIVerifyPhone* verify = uiVerifyPhone.Get()) verify->Verify(phone);
}

// ---- UIBtnLoginByPhone ----

void UIBtnLoginByPhone::Awake() {
    GetGameObject().SetActive(false);
}

void UIBtnLoginByPhone::ShowLoginUi() {
    // std::any(true) holds exactly a bool, the type UILoginByPhone::OnWillShow asks for; an int 1
    // would leave the quit control hidden.
    launcher_->Prepare(UiDialogType::UILoginByPhone).SetArguments({std::any(true)}).Launch();
}

}  // namespace Brevant::UI::Channel

ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIVerifyPhone);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIVerifyPhone);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UILoginByPhone);
ENGINE_INJECTABLE(Brevant::UI::Channel::UILoginByPhone);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIRegisterByPhone);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIRegisterByPhone);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIResetPassword);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIResetPassword);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIBtnLoginByPhone);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIBtnLoginByPhone);

namespace {
// The lambda runs during static initialization, and the bool exists just to give it a place to
// run. The strings do not follow a renamed method, so anything that names a handler by text must
// change with them.
const bool kInvokables = [] {
    using namespace Brevant::UI::Channel;
    Engine::RegisterInvokable<UILoginByPhone>("OnLogin", &UILoginByPhone::OnLogin);
    Engine::RegisterInvokable<UILoginByPhone>("OnRegister", &UILoginByPhone::OnRegister);
    Engine::RegisterInvokable<UILoginByPhone>("OnForgetPassword", &UILoginByPhone::OnForgetPassword);
    Engine::RegisterInvokable<UILoginByPhone>("OnAgreementToggleChanged", &UILoginByPhone::OnAgreementToggleChanged);
    Engine::RegisterInvokable<UIRegisterByPhone>("OnRegister", &UIRegisterByPhone::OnRegister);
    Engine::RegisterInvokable<UIRegisterByPhone>("OnVerify", &UIRegisterByPhone::OnVerify);
    Engine::RegisterInvokable<UIRegisterByPhone>("OnAgreementToggleChanged",
                                                 &UIRegisterByPhone::OnAgreementToggleChanged);
    Engine::RegisterInvokable<UIResetPassword>("OnReset", &UIResetPassword::OnReset);
    Engine::RegisterInvokable<UIResetPassword>("OnVerify", &UIResetPassword::OnVerify);
    Engine::RegisterInvokable<UIBtnLoginByPhone>("ShowLoginUi", &UIBtnLoginByPhone::ShowLoginUi);
    return true;
}();
}  // namespace
