#pragma once

// The phone account's dialogs: log in with number and password, register with a code sent to
// the number, reset the password; the send-code button with its countdown; and the button that
// opens the phone login (hidden in this build). Server calls go through IUserApi; the player
// hears of everything through tips ("warning" and "normal" tips below).
//
// Checks run in the order written, the first failure a warning tip and the end:
//   login     agreement "需要首先同意用户协议", number "手机号不合法", password "密码不能为空"
//   register  agreement, number, code "请填入校验码", password
//   reset     number, code, password
// A number passes when it is exactly 11 characters (letters too: the service judges them).
// Passwords and codes stay in their fields: never logged, never stored; the attempt's log line
// names the number only.

#include <any>
#include <string>
#include <string_view>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::Support::RemoteRequest {
class IUserApi;
}
namespace Brevant::Support::Channel {
class SessionData;
}

namespace Brevant::UI::Channel {

// Not empty and exactly 11 characters (UTF-8 code points).
bool IsValidPhoneNumber(std::string_view phoneNumber);

class UIVerifyPhone : public Engine::Component {
    ENGINE_TYPE(UIVerifyPhone, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIVerifyPhone>& t) {
        t.Field("text", &UIVerifyPhone::text)
            .Field("btnVerify", &UIVerifyPhone::btnVerify)
            .Field("interval", &UIVerifyPhone::interval)
            .Field("txtDefault", &UIVerifyPhone::txtDefault);
    }
    void Construct(Support::RemoteRequest::IUserApi& userApi, MessageBox::TipUi::ITipUi& tipUi);

    // ---- authored ----
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> btnVerify;
    std::int32_t interval = 60;
    std::string txtDefault = "获取验证码";

    // Asks for a code and starts the countdown at once (a failed request still counts). While a
    // countdown runs, does nothing. The countdown lives only while the object is shown: hidden
    // mid-count, it ends, and shown again the button works.
    void Verify(const std::string& phoneNumber);
    bool CountingDown() const { return handle.IsRunning(); }

protected:
    void OnEnable() override;

private:
    static Engine::Routine Countdown(Engine::Ref<UIVerifyPhone> self);

    Support::RemoteRequest::IUserApi* userApi = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Engine::RoutineHandle handle;
};

// Launch argument: an optional bool, true shows the quit control (goBtnQuit).
class UILoginByPhone : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UILoginByPhone, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UILoginByPhone>& t) {
        t.Field("inPhoneNo", &UILoginByPhone::inPhoneNo)
            .Field("inPassword", &UILoginByPhone::inPassword)
            .Field("goBtnQuit", &UILoginByPhone::goBtnQuit);
    }
    void Construct(MessageBox::TipUi::ITipUi& tipUi, Defined::Interfaces::IUIDialogLauncher& launcher,
                   Support::RemoteRequest::IUserApi& userApi, Support::Channel::SessionData& sessionData);

    Engine::Ref<Engine::InputField> inPhoneNo;
    Engine::Ref<Engine::InputField> inPassword;
    Engine::Ref<Engine::GameObject> goBtnQuit;
    bool agreementConfirmed = true;

    void OnWillShow(const std::any& param) override;
    void OnAgreementToggleChanged(bool value) { agreementConfirmed = value; }
    void OnLogin();
    void OnRegister();
    void OnForgetPassword();

private:
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    Support::RemoteRequest::IUserApi* userApi = nullptr;
    Support::Channel::SessionData* sessionData = nullptr;
};

class UIRegisterByPhone : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIRegisterByPhone, TK::GameBase::UiDialog)
public:
    static constexpr const char* kDone = "Ok";
    static void DescribeType(Engine::TypeBuilder<UIRegisterByPhone>& t) {
        t.Field("inPhoneNo", &UIRegisterByPhone::inPhoneNo)
            .Field("inVerifyCode", &UIRegisterByPhone::inVerifyCode)
            .Field("inPassword", &UIRegisterByPhone::inPassword)
            .Field("uiVerifyPhone", &UIRegisterByPhone::uiVerifyPhone);
    }
    void Construct(MessageBox::TipUi::ITipUi& tipUi, Support::RemoteRequest::IUserApi& userApi,
                   Defined::Interfaces::IUIDialogLauncher& launcher);

    Engine::Ref<Engine::InputField> inPhoneNo;
    Engine::Ref<Engine::InputField> inVerifyCode;
    Engine::Ref<Engine::InputField> inPassword;
    Engine::Ref<UIVerifyPhone> uiVerifyPhone;
    bool agreementConfirmed = true;

    void OnAgreementToggleChanged(bool value) { agreementConfirmed = value; }
    void OnRegister();
    void OnVerify();
    // Closed any other way than by a registration ("Ok"), it goes back to the phone login.
    using UiDialog::Hide;
    void Hide(const std::any& returnValue) override;

private:
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Support::RemoteRequest::IUserApi* userApi = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
};

class UIResetPassword : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIResetPassword, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIResetPassword>& t) {
        t.Field("inPhoneNo", &UIResetPassword::inPhoneNo)
            .Field("inVerifyCode", &UIResetPassword::inVerifyCode)
            .Field("inPassword", &UIResetPassword::inPassword)
            .Field("uiVerifyPhone", &UIResetPassword::uiVerifyPhone);
    }
    void Construct(MessageBox::TipUi::ITipUi& tipUi, Support::RemoteRequest::IUserApi& userApi);

    Engine::Ref<Engine::InputField> inPhoneNo;
    Engine::Ref<Engine::InputField> inVerifyCode;
    Engine::Ref<Engine::InputField> inPassword;
    Engine::Ref<UIVerifyPhone> uiVerifyPhone;

    void OnReset();
    void OnVerify();

private:
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Support::RemoteRequest::IUserApi* userApi = nullptr;
};

// Hides its own object when made (this build offers no phone login button); ShowLoginUi opens
// the phone login with its quit control.
class UIBtnLoginByPhone : public Engine::Component {
    ENGINE_TYPE(UIBtnLoginByPhone, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIBtnLoginByPhone>&) {}
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { launcher_ = &launcher; }
    void ShowLoginUi();

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
};

}  // namespace Brevant::UI::Channel
