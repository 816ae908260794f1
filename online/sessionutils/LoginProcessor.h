#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/remoterequest/IUserApi.h"
#include "platform/di/Initializable.h"
#include "platform/reflection/Type.h"

namespace Engine {
class IKeyValueStore;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
class IUser;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::Support::AntiAddiction {
class AntiAddictionService;
}
namespace Brevant::Support::Share {
class ShareApi;
}

namespace Brevant::Support::SessionUtils {

using SessionFinished = std::function<void(bool ok, const std::string& userId)>;

class ILoginProcessor {
    ENGINE_TYPE(ILoginProcessor)
    virtual ~ILoginProcessor() = default;
    // Privacy consent, refresh-token login (or the phone-login dialog), minors' and block checks.
    virtual void CheckSession(SessionFinished onFinished) = 0;
};

// Carries an account from logged in at the publisher to allowed to play. Made by the start
// scene's container; the REST client reaches it as its listener only while it lives.
class LoginProcessor final : public ILoginProcessor,
                             public RemoteRequest::IUserApiListener,
                             public Engine::IInitializable {
    ENGINE_TYPE(LoginProcessor, ILoginProcessor, RemoteRequest::IUserApiListener, Engine::IInitializable)

    static constexpr const char* kSharePrivacyReported = "SharePrivacyReported";

    // `quit` ends the game (the application's quit request by default).
    LoginProcessor(Defined::Interfaces::IUIDialogLauncher& launcher, Defined::Interfaces::IUser& user,
                   RemoteRequest::IUserApi& userApi, Share::ShareApi& shareApi,
                   AntiAddiction::AntiAddictionService& antiAddictionService, Engine::IKeyValueStore& prefs,
                   std::function<void()> quit = {});
    ~LoginProcessor() override;

    void Initialize() override;
    void CheckSession(SessionFinished onFinished) override;

    void OnUserLogin(const std::string& userId) override;
    void OnRealNameAuth() override;
    void OnRealNameAuth3rdParty() override;

private:
    void Login();
    void OpenPhoneLogin();
    void CheckAntiAddiction();
    void OnAntiAddictionOk();
    void QuitGame();
    void Finish(bool ok, const std::string& userId);
    // Wraps a member call for a dialog or promise callback: nothing once the processor is gone.
    std::function<void()> Guarded(void (LoginProcessor::*method)());

    Defined::Interfaces::IUIDialogLauncher& launcher_;
    Defined::Interfaces::IUser& user_;
    RemoteRequest::IUserApi& userApi_;
    Share::ShareApi& shareApi_;
    AntiAddiction::AntiAddictionService& antiAddictionService_;
    Engine::IKeyValueStore& prefs_;
    std::function<void()> quit_;
    SessionFinished onFinished_;
    bool hasInitialized_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brevant::Support::SessionUtils
