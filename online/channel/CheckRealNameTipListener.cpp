#include "online/channel/CheckRealNameTipListener.h"

#include <string>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support::Channel {

void CheckRealNameTipListener::Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher* launcher,
                                         Defined::Interfaces::IUser* user) {
    launcher_ = launcher;
    user_ = user;
    // Without the online services (their signals undeclared) there are no real-name checks.
    if (launcher_ == nullptr || !signalBus.IsDeclared<Signals::OnUnderAgeSignal>()) return;
    // Subscribed as soon as the component is made.
    underAge_ = signalBus.Connect<Signals::OnUnderAgeSignal>(
        [this] { ShowQuitBox("本游戏不支持实名认证18周岁以下的用户登录体验<br><br>", true); });
    failed_ = signalBus.Connect<Signals::OnCheckRealNameFailedSignal>(
        [this] { ShowQuitBox("当前网络异常，请检查网络状态并重启游戏", false); });
}

void CheckRealNameTipListener::OnDestroy() {
    underAge_ = {};
    failed_ = {};
}

void CheckRealNameTipListener::ShowQuitBox(const char* content, bool withUserId) {
    std::string text = content;
    if (withUserId && user_ != nullptr) text += user_->Id();
    launcher_->PrepareMessageBox(Defined::UiDialogType(kDialog))
        .SetTitle("温馨提示")
        .SetContent(text)
        .SetConfirmButtonText("退出游戏")
        .HideCancelButton()
        .SetConfirmCallback([] { Engine::RequestApplicationQuit("退出游戏"); })
        .Launch();
}

}  // namespace Brevant::Support::Channel

ENGINE_REGISTER_TYPE(Brevant::Support::Channel::CheckRealNameTipListener);
ENGINE_INJECTABLE(Brevant::Support::Channel::CheckRealNameTipListener);
