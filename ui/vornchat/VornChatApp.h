#pragma once

// The messenger app: four tabs (chats, contacts, timeline, about me), a quit button and a
// dialog manager of its own for the dialogs that open inside it (chat rooms, contact details),
// bound for the template's subtree by UIVornChatInstaller. Each showing and each hiding puts
// it back on the chat tab with no sub-dialog open; a link closes the sub-dialogs and picks the
// tab by its host ("chat", "contact", "timeline", "me"; any other host keeps the tab). Quit is
// ignored while the app's pictures still load, for 2 s (game time) after each showing.
//
// The title bar follows the tabs: each tab's toggle publishes its title (EvtOnSetVornChatTitle)
// when it turns on; the about-me tab's title is the player's name. BackgroundMessageWatcher
// plays its effect for every message delivered while its chat room is closed.

#include <functional>
#include <string>

#include "definitions/dialogs/Uri.h"
#include "framework/assets/AddressableCacheLoader.h"
#include "framework/dialogs/UiManager.h"
#include "framework/widgets/TogglePrefab.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/PlayAudio.h"
#include "ui/shell/UIApp.h"
#include "logic/notificationagents/NotificationAgents.h"

namespace TK::Notification {
class ISendNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}

namespace Brevant::UI::VornChat {

class UIVornChat : public App::UIApp {
    ENGINE_TYPE(UIVornChat, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIVornChat>& t) {
        t.Field("toggleChatHistory", &UIVornChat::toggleChatHistory)
            .Field("toggleContact", &UIVornChat::toggleContact)
            .Field("toggleTimeline", &UIVornChat::toggleTimeline)
            .Field("toggleMe", &UIVornChat::toggleMe)
            .Field("btnQuit", &UIVornChat::btnQuit)
            .Field("subUiManager", &UIVornChat::subUiManager);
    }
    void Construct(TK::Addressable::AddressableCacheLoader& cacheLoader) { loader = &cacheLoader; }

    // Robots reach the chat and timeline tabs by these names.
    Engine::Ref<TK::UI::Toggle::TogglePrefab> toggleChatHistory;
    Engine::Ref<TK::UI::Toggle::TogglePrefab> toggleContact;
    Engine::Ref<TK::UI::Toggle::TogglePrefab> toggleTimeline;
    Engine::Ref<TK::UI::Toggle::TogglePrefab> toggleMe;
    Engine::Ref<Engine::Button> btnQuit;
    Engine::Ref<TK::GameBase::UiManager> subUiManager;

    void OnWillShow(const std::any& param) override;
    void HandleUri(const Defined::Uri& uri) override;
    bool NeedCustomHide() override { return true; }
    void HideCustom(std::function<void()> onDidHide) override;
    void Quit() override;
    void ClearAllSubUi();
    bool SkipAddressableLoader() const { return skipAddressableLoader; }

protected:
    void Awake() override;

private:
    Engine::Routine ISkipAddressableLoader();
    void TurnOn(const Engine::Ref<TK::UI::Toggle::TogglePrefab>& toggle);

    TK::Addressable::AddressableCacheLoader* loader = nullptr;
    bool skipAddressableLoader = false;
    Engine::RoutineHandle skipRoutine;
};

// The dialogs shown inside the messenger go to its own manager; its pictures to its own cache.
class UIVornChatInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIVornChatInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIVornChatInstaller>& t) {
        t.Field("subUiManager", &UIVornChatInstaller::subUiManager).Field("loader", &UIVornChatInstaller::loader);
    }
    Engine::Ref<TK::GameBase::UiManager> subUiManager;
    Engine::Ref<TK::Addressable::AddressableCacheLoader> loader;
    void InstallBindings() override;
};

class SetVornChatTitle : public Engine::Component {
    ENGINE_TYPE(SetVornChatTitle, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SetVornChatTitle>& t) {
        t.Field("notificationAgent", &SetVornChatTitle::notificationAgent).Field("txtTitle", &SetVornChatTitle::txtTitle);
    }
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::Ref<Engine::Text> txtTitle;

protected:
    void Awake() override;

private:
    void OnTitle(const TK::Notification::Notification& notification);
};

class SetVornChatTitleOnTabChanged : public Engine::Component {
    ENGINE_TYPE(SetVornChatTitleOnTabChanged, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SetVornChatTitleOnTabChanged>& t) {
        t.Field("title", &SetVornChatTitleOnTabChanged::title);
    }
    void Construct(TK::Notification::ISendNotification& sender) { sendNotification = &sender; }
    std::string title;
    // Wired to the tab toggle's value-changed event.
    void OnValueChanged(bool isOn);

protected:
    TK::Notification::ISendNotification* sendNotification = nullptr;
};

class SetVornChatTitlePlayerName final : public SetVornChatTitleOnTabChanged {
    ENGINE_TYPE(SetVornChatTitlePlayerName, SetVornChatTitleOnTabChanged)
public:
    void Construct(TK::Notification::ISendNotification& sender, BusinessLogic::VornChat::Chat::ChatEnvironment& environment) {
        sendNotification = &sender;
        player = &environment;
    }

protected:
    void Start() override;

private:
    BusinessLogic::VornChat::Chat::ChatEnvironment* player = nullptr;
};

class BackgroundMessageWatcher : public Engine::Component {
    ENGINE_TYPE(BackgroundMessageWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<BackgroundMessageWatcher>& t) {
        t.Field("agent", &BackgroundMessageWatcher::agent).Field("backgroundEffect", &BackgroundMessageWatcher::backgroundEffect);
    }
    Engine::Ref<Support::Notification::NotificationAgent> agent;
    Engine::Ref<PlayAudio::PlayEffect> backgroundEffect;

protected:
    void Awake() override;

private:
    void OnBackgroundMessage(const TK::Notification::Notification& notification);
};

}  // namespace Brevant::UI::VornChat
