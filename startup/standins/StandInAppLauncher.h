#pragma once

// The channel login screen's stand-in: a panel with a start button, shown when the splash
// ends, pressed by itself when the run is headless.

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace Brevant::Support::SessionUtils {
class ILoginProcessor;
}
namespace Brevant::Support::Channel {
class ChannelApi;
}
namespace Brevant::Defined::Interfaces {
class IUser;
class IUIDialogLauncher;
}  // namespace Brevant::Defined::Interfaces

namespace Brevant::Installers::StandIns {

// Whether the stand-in login screen presses its start button by itself (headless runs).
// And the local service's development code for the stand-in phone login (empty: none).
struct StandInLoginOptions {
    ENGINE_STRUCT(StandInLoginOptions)
    bool pressAutomatically = false;
    std::string developmentCode;
};

class StandInLoginScreen : public Engine::Component {
    ENGINE_TYPE(StandInLoginScreen, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> panel;
    Engine::AuthoredEvent onStart;
    static void DescribeType(Engine::TypeBuilder<StandInLoginScreen>& t) {
        t.Field("panel", &StandInLoginScreen::panel).Field("onStart", &StandInLoginScreen::onStart);
    }
    void Construct(StandInLoginOptions* options, Support::SessionUtils::ILoginProcessor* login,
                   Support::Channel::ChannelApi* channel, Defined::Interfaces::IUser* user,
                   Defined::Interfaces::IUIDialogLauncher* launcher) {
        options_ = options;
        login_ = login;
        channel_ = channel;
        user_ = user;
        launcher_ = launcher;
    }

    // Shows the panel (after the splash); pressed at once when headless.
    void Show();
    // The start button. With the channel: the privacy box until it was agreed to, then the
    // channel login; (true, id) runs onStart, false logs the failure and the next press retries,
    // a minor ends at the minors' rules. Without it, with the online services: one session check
    // of the login processor, onStart once it succeeds. Without either: onStart at once. A press
    // while a login runs is ignored.
    void Press();

private:
    void ChannelLogin();

    StandInLoginOptions* options_ = nullptr;
    Support::SessionUtils::ILoginProcessor* login_ = nullptr;
    Support::Channel::ChannelApi* channel_ = nullptr;
    Defined::Interfaces::IUser* user_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    bool checking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brevant::Installers::StandIns
