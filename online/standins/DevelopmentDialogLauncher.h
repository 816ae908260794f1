#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/dialogs/IUIDialogLauncher.h"

namespace Engine {
class MainThreadQueue;
}
namespace Brevant::Support::Channel {
class SessionData;
}
namespace Brevant::Support::RemoteRequest {
class IUserApi;
}

namespace Brevant::Support::StandIns {

// The start scene's dialogs until the phone shell exists. Every box is named in the log and
// confirmed on the next drain of the queue (as a player would press it); a dialog closes the
// same way. "UILoginByPhone" logs in with a development account of the local service: it asks
// for a code, then registers a new number (kept as AccountNameIOS; its random password is
// never stored) or, for the kept number, resets the password and logs in. Without the
// service's code it is not shown: its setting's Shown() is false and no callback runs.
class DevelopmentDialogLauncher final : public Defined::Interfaces::IUIDialogLauncher {
public:
    // `developmentCode` empty: no phone login is possible (logged).
    DevelopmentDialogLauncher(Engine::MainThreadQueue& queue, RemoteRequest::IUserApi& userApi,
                              Channel::SessionData& session, std::string developmentCode);
    ~DevelopmentDialogLauncher() override;

    void Launch(const Defined::UiDialogType& type) override;
    Defined::Interfaces::IUIDialogLaunchSetting& Prepare(const Defined::UiDialogType& type) override;
    Defined::Interfaces::IUIMessageBoxLaunchSetting& PrepareMessageBox(const Defined::UiDialogType& type) override;
    void Hide(const Defined::UiDialogType&) override {}

    // Names of the dialogs shown, in order.
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    class Setting;
    // Whether the dialog came up.
    bool Show(Setting& setting);
    void PhoneLogin();

    Engine::MainThreadQueue& queue_;
    RemoteRequest::IUserApi& userApi_;
    Channel::SessionData& session_;
    std::string developmentCode_;
    std::vector<std::unique_ptr<Setting>> settings_;
    std::vector<std::string> shown_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brevant::Support::StandIns
