#pragma once

#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
class IUser;
}  // namespace Brevant::Defined::Interfaces

namespace Brevant::Support::Channel {

// Answers OnUnderAgeSignal and OnCheckRealNameFailedSignal with a "UICommonMessageTipSmall" box
// whose only button quits the game. It lives on a start-scene object, beside the start scene's
// dialog launcher (which ends with that scene; no login runs elsewhere). Without a launcher or
// the online services (the game without them) it subscribes nothing.
class CheckRealNameTipListener : public Engine::Component {
    ENGINE_TYPE(CheckRealNameTipListener, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<CheckRealNameTipListener>&) {}
    void Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher* launcher,
                   Defined::Interfaces::IUser* user);

    static constexpr const char* kDialog = "UICommonMessageTipSmall";

protected:
    void OnDestroy() override;

private:
    void ShowQuitBox(const char* content, bool withUserId);

    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Defined::Interfaces::IUser* user_ = nullptr;
    Engine::SignalConnection underAge_, failed_;
};

}  // namespace Brevant::Support::Channel
