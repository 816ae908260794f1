/*
 * Runs the settings page, the contact page, and the link buttons and quit component that go with
 * them. Awake hooks the widgets up, OnWillShow pulls the state of the audio controller and the
 * remote settings into them, and the handlers push the player's changes back, open dialogs or open
 * links. Remote settings are fetched through LoadedSettings at the moment of use and not cached,
 * so a section that loads while the page is open already serves the next tap. Handlers check their
 * service pointers, so a missing service turns an action into a tip or into nothing.
 */
#include "ui/settings/UISettingApp.h"

#include <algorithm>
#include <utility>

#include "config/RemoteConfig.h"
#include "config/RemoteLinks.h"
#include "config/RemoteSettingConfig.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Constants.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "framework/logging/TKLog.h"
#include "framework/widgets/TogglePrefab.h"
#include "logic/notice/NoticeCaller.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "online/remoterequest/IUserApi.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/shell/PopUi.h"

// Only the two types with a Construct method are also marked injectable; the link button and
// QuitGame take no services.
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::UISettingApp);
ENGINE_INJECTABLE(Brevant::UI::Settings::UISettingApp);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::UIBtnOpenLink);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::UIService);
ENGINE_INJECTABLE(Brevant::UI::Settings::UIService);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::QuitGame);

namespace Brevant::UI::Settings {

using Defined::TipUiType;
using Defined::UiDialogType;

// The caller gets no result back, so it cannot tell a refused link from an opened one. The second
// argument only labels the log line.
void OpenLink(const std::string& url, const char* what) {
    if (Engine::Status opened = Config::OpenRemoteLink(Engine::UrlOpener::Shared(), url); !opened) {
        TK::TKLog::LogWarning("[Settings]the {0} link is not opened: {1}", what, opened.ErrorText());
    }
}

// A null remote and a section that TryGetSettingConfig does not deliver both come back as null, so
// callers need just one check. The caller does not own the result; the callers here ask again each
// time and do not keep the pointer.
const Config::RemoteSettingConfig* LoadedSettings(const Config::RemoteConfig* remote) {
    const Config::RemoteSettingConfig* settings = nullptr;
    if (!remote || !remote->TryGetSettingConfig(settings)) return nullptr;
    return settings;
}

// ---- the settings app ----

void UISettingApp::DescribeType(Engine::TypeBuilder<UISettingApp>& t) {
    // The strings are names of their own: renaming a C++ member does not change them, and anything
    // that refers to a field by name depends on the string.
    t.Field("toggleMusic", &UISettingApp::toggleMusic)
        .Field("toggleEffect", &UISettingApp::toggleEffect)
        .Field("sliderMusic", &UISettingApp::sliderMusic)
        .Field("sliderEffect", &UISettingApp::sliderEffect)
        .Field("goOneKeyFix", &UISettingApp::goOneKeyFix)
        .Field("goNotice", &UISettingApp::goNotice)
        .Field("goExchangeCdKey", &UISettingApp::goExchangeCdKey)
        .Field("goUnregister", &UISettingApp::goUnregister)
        .Field("goContactUs", &UISettingApp::goContactUs)
        .Field("goUserAgreement", &UISettingApp::goUserAgreement)
        .Field("goPrivacyPolicy", &UISettingApp::goPrivacyPolicy)
        .Field("btnUnregister", &UISettingApp::btnUnregister)
        .Field("uiStaff", &UISettingApp::uiStaff);
}

// userApi_ is the one service taken as a pointer, because it may be null. The fields keep the
// addresses of the others, so those services have to outlive the page.
void UISettingApp::Construct(MessageBox::TipUi::ITipUi& tipUi_, Defined::Interfaces::IUIDialogLauncher& launcher_,
                             AudioManager::IAudioController& audioController_, TK::GameBase::IItemUpdater& itemUpdater_,
                             BusinessLogic::NoticeUtils::NoticeCaller& noticeCaller_, Config::RemoteConfig& remoteConfig_,
                             Support::RemoteRequest::IUserApi* userApi_,
                             BusinessLogic::Schedule::FixUnFinishedSchedule& fix_,
                             BusinessLogic::App::IAppLauncher& appLauncher_) {
    tipUi = &tipUi_;
    launcher = &launcher_;
    audioController = &audioController_;
    itemUpdater = &itemUpdater_;
    noticeCaller = &noticeCaller_;
    remoteConfig = &remoteConfig_;
    userApi = userApi_;
    fixUnFinishedSchedule = &fix_;
    appLauncher = &appLauncher_;
}

// The listeners belong here and not in OnWillShow, which would add another set at each showing and
// run the handlers several times per change. Each lambda holds a Ref and resolves it when the
// event arrives, so an event that comes when the page can no longer be resolved is dropped. A
// widget that is not set is skipped.
void UISettingApp::Awake() {
    UIApp::Awake();
    const Engine::Ref<UISettingApp> self(this);
    if (auto* toggle = toggleMusic.Get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            if (UISettingApp* app = self.Get()) app->OnMusicValueChanged(on);
        });
    }
    if (auto* toggle = toggleEffect.Get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            if (UISettingApp* app = self.Get()) app->OnEffectValueChanged(on);
        });
    }
    if (auto* slider = sliderMusic.Get()) {
        slider->onValueChanged.AddListener([self](float volume) {
            if (UISettingApp* app = self.Get()) app->OnMusicVolumeChanged(volume);
        });
    }
    if (auto* slider = sliderEffect.Get()) {
        slider->onValueChanged.AddListener([self](float volume) {
            if (UISettingApp* app = self.Get()) app->OnEffectVolumeChanged(volume);
        });
    }
    // The button leads to the question in OnTryUnregister and not straight to Unregister, which
    // sends the request.
    if (auto* button = btnUnregister.Get()) {
        button->onClick.AddListener([self] {
            if (UISettingApp* app = self.Get()) app->OnTryUnregister();
        });
    }
}

void UISettingApp::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    // Without a shown config the id falls back to SettingAppId, so the item below can still be
    // found.
    const std::int32_t id = ShownConfig() ? ShownConfig()->Id : Constants::SettingAppId;
    if (itemUpdater) {
        // Showing the page clears the dirty mark on its item. IsDirty is tested first, so an
        // unmarked item gets no SetIsDirty call.
        if (TK::GameBase::ItemBase* item = itemUpdater->GetOrAddItem<TK::GameBase::ItemBase>(id); item && item->IsDirty()) {
            item->SetIsDirty(false);
        }
    }
    if (audioController) {
        // The controller speaks of muted, the toggles of on, hence the negation. A muted channel
        // gives a toggle that is off and a slider that still shows its volume but cannot be
        // dragged.
        const bool music = !audioController->IsMusicMuted(), effect = !audioController->IsEffectMuted();
        // The WithoutNotify setters matter: a notifying change would run the listeners from Awake
        // and send the values just read straight back to the controller.
        if (auto* toggle = toggleMusic.Get()) toggle->SetIsOnWithoutNotify(music);
        if (auto* toggle = toggleEffect.Get()) toggle->SetIsOnWithoutNotify(effect);
        if (auto* slider = sliderMusic.Get()) {
            slider->SetValueWithoutNotify(audioController->MusicVolume());
            slider->SetInteractable(music);
        }
        if (auto* slider = sliderEffect.Get()) {
            slider->SetValueWithoutNotify(audioController->EffectVolume());
            slider->SetInteractable(effect);
        }
    }
    // This comes last because the early return must not skip the audio widgets above, which do not
    // depend on the remote settings.
    const Config::RemoteSettingConfig* settings = LoadedSettings(remoteConfig);
    if (!settings) return;
    // The flag is applied in both directions, so an entry hidden at one showing comes back at a
    // later one if its flag has been turned on.
    auto follow = [](const Engine::Ref<Engine::GameObject>& entry, bool on) {
        if (Engine::GameObject* go = entry.Get()) go->SetActive(on);
    };
    follow(goOneKeyFix, settings->OneKeyFixEnabled);
    follow(goNotice, settings->NoticeEnabled);
    follow(goExchangeCdKey, settings->ExchangeCdKeyEnabled);
    follow(goContactUs, settings->ContactUsEnabled);
    // One flag governs both legal entries; the privacy policy and the user agreement cannot be
    // shown separately.
    follow(goPrivacyPolicy, settings->AgreementEnabled);
    follow(goUserAgreement, settings->AgreementEnabled);
    follow(goUnregister, settings->UnregisterEnabled);
}

void UISettingApp::OnMusicValueChanged(bool on) {
    if (!audioController) return;
    if (on) audioController->UnmuteMusic();
    else audioController->MuteMusic();
    // The slider follows the state read back from the controller, not the argument, so it stays in
    // step with the controller even if the request did not change the mute.
    if (auto* slider = sliderMusic.Get()) slider->SetInteractable(!audioController->IsMusicMuted());
}

void UISettingApp::OnEffectValueChanged(bool on) {
    if (!audioController) return;
    if (on) audioController->UnmuteEffect();
    else audioController->MuteEffect();
    if (auto* slider = sliderEffect.Get()) slider->SetInteractable(!audioController->IsEffectMuted());
}

// The volume is passed on without a mute check. It is the slider's interactable state, kept by
// OnWillShow and OnMusicValueChanged, that stops the player from dragging it while the music is
// muted.
void UISettingApp::OnMusicVolumeChanged(float volume) {
    if (audioController) audioController->SetMusicVolume(volume);
}

void UISettingApp::OnEffectVolumeChanged(float volume) {
    if (audioController) audioController->SetEffectVolume(volume);
}

void UISettingApp::OnShowStaff() {
    if (MessageBox::PopUi* staff = uiStaff.Get()) staff->Show();
}

// Until the settings are loaded a tap does nothing and logs nothing, since OpenLink is not
// reached.
void UISettingApp::OnOpenUserAgreementURL() {
    if (const auto* settings = LoadedSettings(remoteConfig)) OpenLink(settings->UserAgreementLink, "user agreement");
}

void UISettingApp::OnOpenPrivacyPolicyURL() {
    if (const auto* settings = LoadedSettings(remoteConfig)) OpenLink(settings->PrivacyPolicyLink, "privacy policy");
}

void UISettingApp::OnUploadArchive() {
    if (launcher) launcher->PrepareMessageBox(UiDialogType::UIUploadArchive).Launch();
}

void UISettingApp::OnExchangeRewards() {
    if (launcher) launcher->Launch(UiDialogType::UIExchangeRewards);
}

void UISettingApp::OnShowNotice() {
    // A true result means the notice caller has taken over. A false one, or no caller at all,
    // falls through to the tip, so that the player still gets an answer.
    if (noticeCaller && noticeCaller->TryToShow()) return;
    if (tipUi) tipUi->Show("暂无公告", TipUiType::Normal);
}

void UISettingApp::OnQuitGame() {
    // The box's own confirm quits.
    if (launcher) launcher->PrepareMessageBox(UiDialogType::UIQuitGameTip).Launch();
}

// The tip goes up before the repair starts, so it announces the attempt and says nothing about its
// outcome.
void UISettingApp::TryToFixBug() {
    if (tipUi) tipUi->Show("尝试修复，如有问题请加群联系客服", TipUiType::Normal);
    if (fixUnFinishedSchedule) fixUnFinishedSchedule->TryToFixAll();
}

// The remote settings can pick the dialog by name. A non-empty ContactUsDialogType is turned into
// a dialog type as it stands, so it has to name a dialog the launcher knows. Settings that are not
// loaded and an empty name both lead to UIContactUs.
void UISettingApp::OnContactUs() {
    if (!launcher) return;
    const Config::RemoteSettingConfig* settings = LoadedSettings(remoteConfig);
    if (settings && !settings->ContactUsDialogType.empty()) {
        launcher->Launch(UiDialogType(settings->ContactUsDialogType));
    } else {
        launcher->Launch(UiDialogType::UIContactUs);
    }
}

void UISettingApp::OnOpenMail() {
    if (appLauncher) appLauncher->Launch(Constants::MailAppId);
}

// Only asks; nothing is sent until the box's confirm callback runs Unregister. The callback runs
// later, when the page may be gone, so it holds a Ref and not the bare pointer.
void UISettingApp::OnTryUnregister() {
    if (!launcher) return;
    const Engine::Ref<UISettingApp> self(this);
    launcher->PrepareMessageBox(UiDialogType::UIConfirmToUnregister)
        .SetConfirmCallback([self] {
            if (UISettingApp* app = self.Get()) app->Unregister();
        })
        .Launch();
}

// Sends the deletion request and answers according to the reply. Without an account service it
// warns at once and sends nothing.
void UISettingApp::Unregister() {
    MessageBox::TipUi::ITipUi* tips = tipUi;
    if (!userApi) {
        TK::TKLog::LogWarning("[UISettingApp]注销失败: no account service");
        if (tips) tips->Show("注销失败，请重试:\n账号服务不可用", TipUiType::Warning);
        return;
    }
    // Both callbacks share this handle because the reply may arrive after the page has been
    // destroyed.
    const Engine::Ref<UISettingApp> self(this);
    userApi->Unregister().Done(
        [self](bool done) {
            UISettingApp* app = self.Get();
            if (!done) {
                TK::TKLog::LogWarning("注销失败");
                return;
            }
            // Once the account is deleted the game quits on either path. With a page and a tip
            // service the quit is handed to the tip as its callback; without them it is requested
            // directly, or the player would go on playing with a deleted account.
            if (app && app->tipUi) {
                app->tipUi->Show("注销成功，即将退出游戏", TipUiType::Normal,
                                 [] { Engine::RequestApplicationQuit("the account was deleted"); });
            } else {
                Engine::RequestApplicationQuit("the account was deleted");
            }
        },
        [self](const std::exception_ptr& error) {
            // An error leaves the game running with its text in the tip, so the player can try
            // again. If the page is gone there is nowhere to show it.
            UISettingApp* app = self.Get();
            if (app && app->tipUi)
                app->tipUi->Show("注销失败，请重试:\n" + Engine::ErrorMessage(error), TipUiType::Warning);
        });
}

// ---- links ----

void UIBtnOpenLink::DescribeType(Engine::TypeBuilder<UIBtnOpenLink>& t) {
    t.Field("defaultConfig", &UIBtnOpenLink::defaultConfig)
        .Field("txtTitle", &UIBtnOpenLink::txtTitle)
        .Field("btn", &UIBtnOpenLink::btn);
}

void UIBtnOpenLink::Awake() {
    if (Engine::Button* button = btn.Get()) button->onClick.AddListener(this, &UIBtnOpenLink::OnClick);
}

// Each call replaces both link and title. An empty link still changes the title but sends OnClick
// back to the default record.
void UIBtnOpenLink::Setup(const std::string& title, const std::string& link) {
    url = link;
    if (Engine::Text* label = txtTitle.Get()) label->SetText(title);
}

// The default record is looked up only when no link was set. If that lookup finds nothing either,
// the tap has no effect.
void UIBtnOpenLink::OnClick() {
    if (!url.empty()) {
        OpenLink(url, "group");
    } else if (const Config::JumpToShoppingLinkConfig* config = defaultConfig.Get<Config::JumpToShoppingLinkConfig>()) {
        OpenLink(config->URL, "group");
    }
}

void UIService::DescribeType(Engine::TypeBuilder<UIService>& t) {
    t.Field("weiboLink", &UIService::weiboLink).Field("openQqGroupLinks", &UIService::openQqGroupLinks);
}

void UIService::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const Config::RemoteSettingConfig* settings = LoadedSettings(remoteConfig);
    // With nothing to hand out, the buttons keep the titles and links they already have.
    if (!settings || settings->QqGroupConfigs.empty()) return;
    // Groups and buttons are paired by index up to the shorter list. Five groups and three buttons
    // show the first three groups; two groups and three buttons leave the third button as it was.
    const std::size_t count = std::min(settings->QqGroupConfigs.size(), openQqGroupLinks.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An unset button still uses up its index: its group is skipped and does not move on to
        // the next button.
        if (UIBtnOpenLink* button = openQqGroupLinks[i].Get())
            button->Setup(settings->QqGroupConfigs[i].Title, settings->QqGroupConfigs[i].Link);
    }
}

void UIService::OnOpenWeibo() {
    if (const Config::JumpToShoppingLinkConfig* config = weiboLink.Get<Config::JumpToShoppingLinkConfig>()) OpenLink(config->URL, "Weibo");
}

// Asks nothing first, so the player has to be asked before this is called.
void QuitGame::Quit() { Engine::RequestApplicationQuit("the player quit from the settings"); }

}  // namespace Brevant::UI::Settings

namespace {
// The constant exists for its initialiser, which registers these methods by name during static
// initialisation; its value is not used. The volume and switch handlers and OnTryUnregister are
// not listed because Awake connects them in code. A new handler that is to be called by name needs
// a line here.
const bool kInvokables = [] {
    namespace S = Brevant::UI::Settings;
    Engine::RegisterInvokable<S::UISettingApp>("OnShowStaff", &S::UISettingApp::OnShowStaff);
    Engine::RegisterInvokable<S::UISettingApp>("OnOpenUserAgreementURL", &S::UISettingApp::OnOpenUserAgreementURL);
    Engine::RegisterInvokable<S::UISettingApp>("OnOpenPrivacyPolicyURL", &S::UISettingApp::OnOpenPrivacyPolicyURL);
    Engine::RegisterInvokable<S::UISettingApp>("OnUploadArchive", &S::UISettingApp::OnUploadArchive);
    Engine::RegisterInvokable<S::UISettingApp>("OnExchangeRewards", &S::UISettingApp::OnExchangeRewards);
    Engine::RegisterInvokable<S::UISettingApp>("OnShowNotice", &S::UISettingApp::OnShowNotice);
    Engine::RegisterInvokable<S::UISettingApp>("OnQuitGame", &S::UISettingApp::OnQuitGame);
    Engine::RegisterInvokable<S::UISettingApp>("TryToFixBug", &S::UISettingApp::TryToFixBug);
    Engine::RegisterInvokable<S::UISettingApp>("OnContactUs", &S::UISettingApp::OnContactUs);
    Engine::RegisterInvokable<S::UISettingApp>("OnOpenMail", &S::UISettingApp::OnOpenMail);
    // UISettingApp does not declare Quit itself, so this names an inherited method, not the one of
    // QuitGame registered below.
    Engine::RegisterInvokable<S::UISettingApp>("Quit", &S::UISettingApp::Quit);
    Engine::RegisterInvokable<S::UIService>("OnOpenWeibo", &S::UIService::OnOpenWeibo);
    Engine::RegisterInvokable<S::QuitGame>("Quit", &S::QuitGame::Quit);
    return true;
}();
}  // namespace
