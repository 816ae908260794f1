#pragma once

// Makes sure every user has the mail app: at each login the app is granted when it is not
// owned, and granting it fetches the mails.

#include "platform/di/Initializable.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Tovarek::Signal {
struct OnUserLoginSignal;
}

namespace Brevant::BusinessLogic::MailUtils {

class MailAppUnlocker final : public Engine::IInitializable {
    ENGINE_TYPE(MailAppUnlocker, Engine::IInitializable)
public:
    MailAppUnlocker() = default;
    ~MailAppUnlocker() override;
    void Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& updater);

    // Subscribes to the login.
    void Initialize() override;

private:
    void OnUserLogin(const Tovarek::Signal::OnUserLoginSignal& signal);

    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

}  // namespace Brevant::BusinessLogic::MailUtils
