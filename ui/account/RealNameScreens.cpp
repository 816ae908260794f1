/*
 * Checks the typed name and ID number, sends them to a real-name service and reports the answer as
 * a tip. OnVerify holds the whole flow; the derived dialog replaces only Submit and the two texts,
 * so a change to the checks or to the answer handling reaches both dialogs. Construct has to run
 * before a press, since it supplies the services the flow uses.
 */
#include "ui/account/RealNameScreens.h"

#include <algorithm>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/interfaces/IIdCardVerify.h"
#include "framework/logging/TKLog.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/IAntiAddictionApi.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/scene/AuthoredEvent.h"

namespace Brevant::UI::Channel {

void UIRealNameAuth::Construct(MessageBox::TipUi::ITipUi& tipUi_, Defined::Interfaces::IIdCardVerify& idCardVerify_,
                                   Support::RemoteRequest::IAntiAddictionApi& api_,
                                   Support::Channel::SessionData& sessionData_) {
    // Kept as plain pointers and not owned, so the services must outlive the dialog; OnVerify uses
    // them without a null check.
    tipUi = &tipUi_;
    idCardVerify = &idCardVerify_;
    api = &api_;
    sessionData = &sessionData_;
}

void UIRealNameAuth::OnVerify() {
    // An unset field reads as empty text and ends in the same warning as a blank one.
    const std::string name = inName.Get() ? inName.Get()->GetText() : std::string();
    std::string idNumber = inIdNum.Get() ? inIdNum.Get()->GetText() : std::string();
    auto warn = [this](const char* text) { tipUi->Show(text, Defined::TipUiType::Warning); };
    if (name.empty()) return warn("请输入真实姓名");
    if (idNumber.empty()) return warn("请输入身份证号");
    if (!idCardVerify->Verify(idNumber)) return warn("身份证号校验失败，请确认输入无误");
    // Changes only a to z, whatever the locale: 'x' (120) - 'a' (97) + 'A' (65) gives 88, 'X'.
    // Verify has already seen the number as typed.
    std::transform(idNumber.begin(), idNumber.end(), idNumber.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); });
    TK::TKLog::LogInfo("{0}提交实名认证", LogName());
    // The answer can arrive after the dialog is gone; Get() then gives null and the callbacks do
    // nothing.
    Engine::Ref<UIRealNameAuth> self(this);
    Submit(name, idNumber)
        .Then(
            [self, name, idNumber] {
                UIRealNameAuth* dialog = self.Get();
                if (!dialog) return;
                // The service call kept the same values already; kept again, as confirmed here.
                dialog->sessionData->SetRealName(name);
                // A failed save is only logged: the service has confirmed the person, so the
                // success tip and the hiding still follow.
                if (Engine::Status kept = dialog->sessionData->SetIdCardNo(idNumber); !kept) {
                    TK::TKLog::LogError("{0}身份证号未能保存: {1}", dialog->LogName(), kept.ErrorText());
                }
                dialog->tipUi->Show("实名认证成功", Defined::TipUiType::Normal);
                dialog->Hide(std::any());
            },
            [self](const std::exception_ptr& error) {
                if (UIRealNameAuth* dialog = self.Get()) {
                    dialog->tipUi->Show(std::string(dialog->FailurePrefix()) + Engine::ErrorMessage(error),
                                        Defined::TipUiType::Warning);
                }
            });
}

Engine::Promise<void> UIRealNameAuth::Submit(const std::string& name, const std::string& idNumber) {
    return api->RealNameAuth(name, idNumber);
}

Engine::Promise<void> UIRealNameAuth3rdParty::Submit(const std::string& name, const std::string& idNumber) {
    return api->RealNameAuth3rdParty(name, idNumber);
}

}  // namespace Brevant::UI::Channel

ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIRealNameAuth);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIRealNameAuth);
ENGINE_REGISTER_TYPE(Brevant::UI::Channel::UIRealNameAuth3rdParty);
ENGINE_INJECTABLE(Brevant::UI::Channel::UIRealNameAuth3rdParty);

namespace {
// The lambda runs during static initialisation and registers the handler under its name; the bool
// only gives that call a place to happen.
const bool kInvokables = [] {
    using Brevant::UI::Channel::UIRealNameAuth;
    Engine::RegisterInvokable<UIRealNameAuth>("OnVerify", &UIRealNameAuth::OnVerify);
    return true;
}();
}  // namespace
