/*
 * Runs the messenger's shell: switching tabs, closing its inner dialogs, guarding the quit button
 * and keeping the title bar in step with the tabs. Showing, hiding and links all work by turning a
 * toggle on through TurnOn, so the tab pages themselves are not touched here. Titles travel by
 * notification: a tab component publishes its string when its toggle turns on, and
 * SetVornChatTitle writes that string to the text, so neither side holds a reference to the other.
 * The installer binds the app's own dialog manager and picture cache for injection.
 */
#include "ui/vornchat/VornChatApp.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"

namespace Brevant::UI::VornChat {

using Keys = Defined::BrevantNotifyKeys;

// ---- the app ----

void UIVornChat::Awake() {
    UIApp::Awake();
    if (Engine::Button* quit = btnQuit.Get()) quit->onClick.AddListener(this, &UIVornChat::Quit);
}

void UIVornChat::TurnOn(const Engine::Ref<TK::UI::Toggle::TogglePrefab>& toggle) {
    if (TK::UI::Toggle::TogglePrefab* t = toggle.Get()) t->SetIsOn(true);
}

void UIVornChat::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    TurnOn(toggleChatHistory);
    // The flag is cleared and the old timer stopped before a new one starts. Otherwise, on a
    // second showing 1.5 s after the first, the first timer would lift the quit guard after only
    // 0.5 s.
    skipAddressableLoader = false;
    skipRoutine.Stop();
    skipRoutine = StartRoutine(ISkipAddressableLoader());
}

Engine::Routine UIVornChat::ISkipAddressableLoader() {
    co_await Engine::Wait::Seconds(2);
    skipAddressableLoader = true;
}

void UIVornChat::HandleUri(const Defined::Uri& uri) {
    UIApp::HandleUri(uri);
    ClearAllSubUi();
    if (uri.host == "chat") {
        TurnOn(toggleChatHistory);
    } else if (uri.host == "contact") {
        TurnOn(toggleContact);
    } else if (uri.host == "timeline") {
        TurnOn(toggleTimeline);
    } else if (uri.host == "me") {
        TurnOn(toggleMe);
    }
}

void UIVornChat::ClearAllSubUi() {
    TK::GameBase::UiManager* manager = subUiManager.Get();
    while (manager && manager->GetModalCount() > 0) {
        // The count is compared around each hide because the loop ends only at zero: 2, 1, 0 is
        // normal, but a count that stays at 2 would spin here forever.
        const int before = manager->GetModalCount();
        manager->HideCurrentModalDirectly();
        if (manager->GetModalCount() >= before) break;  // a dialog that refuses to go
    }
}

void UIVornChat::HideCustom(std::function<void()> onDidHide) {
    ClearAllSubUi();
    TurnOn(toggleChatHistory);
    UIApp::HideCustom(std::move(onDidHide));
}

void UIVornChat::Quit() {
    // Any one of three conditions lets the quit through: no loader injected, nothing loading, or
    // the timer run out. The last keeps a stalled download from trapping the player in the app.
    if (!loader || !loader->AnyResourceLoading() || skipAddressableLoader) UIApp::Quit();
}

void UIVornChatInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    if (TK::GameBase::UiManager* manager = subUiManager.Get()) c.Bind<TK::GameBase::UiManager>().FromInstance(manager);
    c.Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
    if (TK::Addressable::AddressableCacheLoader* cache = loader.Get()) {
        c.Bind<TK::Addressable::AddressableCacheLoader>().FromInstance(cache);
    }
}

// ---- the title ----

void SetVornChatTitle::Awake() {
    if (auto* a = notificationAgent.Get()) {
        a->RegisterNotification(Keys::EvtOnSetVornChatTitle, TK::Notification::NotificationCallback(this, &SetVornChatTitle::OnTitle));
    }
}

void SetVornChatTitle::OnTitle(const TK::Notification::Notification& notification) {
    // The publisher sends a string, and the read here must name the same type. When no string
    // comes out, the title is cleared rather than left over from the previous tab.
    const std::string* text = notification.Data.As<const std::string>();
    if (Engine::Text* title = txtTitle.Get()) title->SetText(text ? *text : std::string());
}

void SetVornChatTitleOnTabChanged::OnValueChanged(bool isOn) {
    // Only the tab turning on publishes, so the tab being left cannot overwrite the new title. The
    // payload is the address of this component's own member, not of a temporary.
    if (isOn && sendNotification) sendNotification->Publish(Keys::EvtOnSetVornChatTitle, &title);
}

void SetVornChatTitlePlayerName::Start() {
    // Replaces the authored title before it is published; without a player record the authored one
    // stays.
    if (const Config::PlayerConfig* config = player ? player->Player() : nullptr) title = config->Name;
}

void BackgroundMessageWatcher::Awake() {
    if (auto* a = agent.Get()) {
        a->RegisterNotification(Keys::EvtOnBackgroundMessageArrived,
                                TK::Notification::NotificationCallback(this, &BackgroundMessageWatcher::OnBackgroundMessage));
    }
}

void BackgroundMessageWatcher::OnBackgroundMessage(const TK::Notification::Notification&) {
    if (PlayAudio::PlayEffect* effect = backgroundEffect.Get()) effect->Play();
}

}  // namespace Brevant::UI::VornChat

namespace VCA = Brevant::UI::VornChat;
ENGINE_REGISTER_TYPE(VCA::UIVornChat);
ENGINE_INJECTABLE(VCA::UIVornChat);
ENGINE_REGISTER_TYPE(VCA::UIVornChatInstaller);
ENGINE_REGISTER_TYPE(VCA::SetVornChatTitle);
ENGINE_REGISTER_TYPE(VCA::SetVornChatTitleOnTabChanged);
ENGINE_INJECTABLE(VCA::SetVornChatTitleOnTabChanged);
ENGINE_REGISTER_TYPE(VCA::SetVornChatTitlePlayerName);
ENGINE_INJECTABLE(VCA::SetVornChatTitlePlayerName);
ENGINE_REGISTER_TYPE(VCA::BackgroundMessageWatcher);

namespace {
// The constant exists only so that its initialiser runs at static initialisation and registers the
// handler under the name "OnValueChanged". Renaming the method means checking whatever refers to
// it by that string.
const bool kInvokables = [] {
    Engine::RegisterInvokable<VCA::SetVornChatTitleOnTabChanged>("OnValueChanged", &VCA::SetVornChatTitleOnTabChanged::OnValueChanged);
    return true;
}();
}  // namespace
