#pragma once

// The settings app (101001009): music and sound switches with their volume sliders, and the
// entries the remote settings offer (agreement and privacy links, staff, cloud upload and
// download, redeem codes, notices, one-key repair, contact us, mail, account deletion, quit).
// Without loaded remote settings the entries keep their template state, and the links open
// nothing.
//
// Links from the remote settings are outside data: they open only through the platform's URL
// opener, which takes absolute http(s) addresses alone (anything else is refused with a
// warning and nothing opens).

#include <any>
#include <string>
#include <vector>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/helpers/ConfigHolder.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Button;
class GameObject;
class Slider;
class Text;
class UrlOpener;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::UI::Toggle {
class TogglePrefab;
}
namespace Brevant::Config {
class RemoteConfig;
struct RemoteSettingConfig;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::AudioManager {
class IAudioController;
}
namespace Brevant::BusinessLogic::NoticeUtils {
class NoticeCaller;
}
namespace Brevant::BusinessLogic::Schedule {
class FixUnFinishedSchedule;
}
namespace Brevant::BusinessLogic::App {
class IAppLauncher;
}
namespace Brevant::Support::RemoteRequest {
class IUserApi;
}

namespace Brevant::UI::Settings {

// Opens an outside link through the URL opener; a refused one is logged as a warning.
void OpenLink(const std::string& url, const char* what);

// The remote "Settings" section, or null while it has not been loaded.
const Config::RemoteSettingConfig* LoadedSettings(const Config::RemoteConfig* remote);

class UISettingApp : public App::UIApp {
    ENGINE_TYPE(UISettingApp, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UISettingApp>& t);
    // The account service is absent offline: deleting the account then fails with its tip.
    void Construct(MessageBox::TipUi::ITipUi& tipUi, Defined::Interfaces::IUIDialogLauncher& launcher,
                   AudioManager::IAudioController& audioController, TK::GameBase::IItemUpdater& itemUpdater,
                   BusinessLogic::NoticeUtils::NoticeCaller& noticeCaller, Config::RemoteConfig& remoteConfig,
                   Support::RemoteRequest::IUserApi* userApi, BusinessLogic::Schedule::FixUnFinishedSchedule& fix,
                   BusinessLogic::App::IAppLauncher& appLauncher);

    // ---- authored ----
    Engine::Ref<TK::UI::Toggle::TogglePrefab> toggleMusic, toggleEffect;
    Engine::Ref<Engine::Slider> sliderMusic, sliderEffect;
    Engine::Ref<Engine::GameObject> goOneKeyFix, goNotice, goExchangeCdKey, goUnregister, goContactUs, goUserAgreement,
        goPrivacyPolicy;
    Engine::Ref<Engine::Button> btnUnregister;
    Engine::Ref<MessageBox::PopUi> uiStaff;

    void OnWillShow(const std::any& param) override;

    void OnMusicValueChanged(bool on);
    void OnEffectValueChanged(bool on);
    void OnMusicVolumeChanged(float volume);
    void OnEffectVolumeChanged(float volume);

    void OnShowStaff();
    void OnOpenUserAgreementURL();
    void OnOpenPrivacyPolicyURL();
    void OnUploadArchive();
    void OnExchangeRewards();
    void OnShowNotice();
    void OnQuitGame();
    void TryToFixBug();
    void OnContactUs();
    void OnOpenMail();
    void OnTryUnregister();

protected:
    void Awake() override;

private:
    void Unregister();

    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher = nullptr;
    AudioManager::IAudioController* audioController = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    BusinessLogic::NoticeUtils::NoticeCaller* noticeCaller = nullptr;
    Config::RemoteConfig* remoteConfig = nullptr;
    Support::RemoteRequest::IUserApi* userApi = nullptr;
    BusinessLogic::Schedule::FixUnFinishedSchedule* fixUnFinishedSchedule = nullptr;
    BusinessLogic::App::IAppLauncher* appLauncher = nullptr;
};

// A button that opens a web link: the one Setup gave, else its default.
class UIBtnOpenLink : public Engine::Component {
    ENGINE_TYPE(UIBtnOpenLink, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIBtnOpenLink>& t);

    // Kept as an id and looked up at the tap: a copied template keeps ids only.
    Configs::Helpers::ConfigHolder defaultConfig;
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Button> btn;

    void Setup(const std::string& title, const std::string& link);
    void OnClick();
    const std::string& Url() const { return url; }

protected:
    void Awake() override;

private:
    std::string url;
};

// The contact page: the official Weibo and the players' groups from the remote settings.
class UIService : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIService, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIService>& t);
    void Construct(Config::RemoteConfig& remote) { remoteConfig = &remote; }

    Configs::Helpers::ConfigHolder weiboLink;
    std::vector<Engine::Ref<UIBtnOpenLink>> openQqGroupLinks;

    void OnWillShow(const std::any& param) override;
    void OnOpenWeibo();

private:
    Config::RemoteConfig* remoteConfig = nullptr;
};

// A template's way to quit the game (the quit box's confirm).
class QuitGame : public Engine::Component {
    ENGINE_TYPE(QuitGame, Engine::Component)
public:
    void Quit();
};

}  // namespace Brevant::UI::Settings
