#pragma once

// The real-name dialogs the login processor opens for an account without a confirmed real
// name; they differ only in the service that confirms the identity. Checks in order, the first
// failure a warning tip: name "请输入真实姓名", ID number "请输入身份证号", its form
// "身份证号校验失败，请确认输入无误". The number goes out upper-cased (a check letter "x" as
// "X"); neither the name nor the number is ever logged. Confirmed: both kept in the session
// (the number in its protected store), "实名认证成功", the dialog hides; refused: the prefix
// and the service's text, and the dialog stays for another try.

#include <string>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/di/Promise.h"
#include "platform/ui/text/InputField.h"

namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::Defined::Interfaces {
class IIdCardVerify;
}
namespace Brevant::Support::RemoteRequest {
class IAntiAddictionApi;
}
namespace Brevant::Support::Channel {
class SessionData;
}

namespace Brevant::UI::Channel {

// The publisher's anti-addiction service.
class UIRealNameAuth : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIRealNameAuth, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIRealNameAuth>& t) {
        t.Field("inName", &UIRealNameAuth::inName).Field("inIdNum", &UIRealNameAuth::inIdNum);
    }
    void Construct(MessageBox::TipUi::ITipUi& tipUi, Defined::Interfaces::IIdCardVerify& idCardVerify,
                   Support::RemoteRequest::IAntiAddictionApi& api, Support::Channel::SessionData& sessionData);

    Engine::Ref<Engine::InputField> inName;
    Engine::Ref<Engine::InputField> inIdNum;

    void OnVerify();

protected:
    virtual Engine::Promise<void> Submit(const std::string& name, const std::string& idNumber);
    virtual const char* FailurePrefix() const { return "实名认证失败\n"; }
    virtual const char* LogName() const { return "[UIRealNameAuth]"; }

    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Defined::Interfaces::IIdCardVerify* idCardVerify = nullptr;
    Support::RemoteRequest::IAntiAddictionApi* api = nullptr;
    Support::Channel::SessionData* sessionData = nullptr;
};

// The partner real-name service.
class UIRealNameAuth3rdParty : public UIRealNameAuth {
    ENGINE_TYPE(UIRealNameAuth3rdParty, UIRealNameAuth)
protected:
    Engine::Promise<void> Submit(const std::string& name, const std::string& idNumber) override;
    const char* FailurePrefix() const override { return "第三方实名认证失败\n"; }
    const char* LogName() const override { return "[UIRealNameAuth3rdParty]"; }
};

}  // namespace Brevant::UI::Channel
