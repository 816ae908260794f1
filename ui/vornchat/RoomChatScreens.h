#pragma once

// The rooms of a special chat (a schedule's chat with one contact) and of an anonymous chat,
// opened by dialog name ("UISpecialChatRoom", "UIAnonymousChatRoom") with the chat item. They
// reuse the chat room's bridge, choice panel, list, models and cells, show the chat's whole
// history at once and take new lines from the chat kind's signal. Neither kind is delivered in
// the background, so the rooms stop and start nothing.
//
// The chat target may be missing (an anonymous chat's target is not always owned): the room
// shows the config's name, no avatar and no typing indicator, with one warning; never a crash.
// Locate refused because a smooth scroll is already under way jumps to the message instead (the
// same offset and pivot) and calls back once; a message the window does not hold is a warning.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/ChatWindow.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Addressable {
class AddressableCacheLoader;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatSessionBase;
}

namespace Brevant::UI::VornChat::Chat {

// The window of a chat's own room; the anonymous window is the same without the clue seam.
class UIChatSessionWindow : public Engine::Component {
    ENGINE_TYPE(UIChatSessionWindow, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatSessionWindow>& t) {
        t.Field("listView", &UIChatSessionWindow::listView)
            .Field("OnContactMessageArrived", &UIChatSessionWindow::OnContactMessageArrived);
    }
    void Construct(const UIChatModelFactory& factory, TK::GameBase::IItemGetter& items, Engine::SignalBus& bus);

    Engine::Ref<UIChatListView> listView;
    Engine::AuthoredEvent OnContactMessageArrived;

    void Show(BusinessLogic::VornChat::Chat::ChatSessionBase& chat);
    void Cleanup();
    const MessageList& Messages() const { return messages; }
    void LocateMessage(const ChatMessage* message, std::function<void()> onLocated);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Connects the chat kind's new-message signal to OnNewMessage.
    virtual Engine::SignalConnection ConnectNewMessages(Engine::SignalBus& bus) = 0;
    void OnNewMessage(const ChatMessage* message);

private:
    void RefreshUi();

    const UIChatModelFactory* modelFactory = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    std::int32_t chatId = 0;
    const Config::ContactConfig* targetConfig = nullptr;
    const Config::ContactConfig* instigatorConfig = nullptr;
    MessageList messages;
    std::vector<std::shared_ptr<UIChatModel>> models;
    Engine::SignalConnection newMessages;
    Engine::EventConnection refreshed;
};

class UISpecialChatWindow final : public UIChatSessionWindow, public Clue::IChatMessageLocatorDelegate {
    ENGINE_TYPE(UISpecialChatWindow, UIChatSessionWindow)
public:
    const MessageList& GetChatMessages() const override { return UIChatSessionWindow::Messages(); }
    void Locate(const ChatMessage* message, std::function<void()> onLocated) override {
        LocateMessage(message, std::move(onLocated));
    }

protected:
    Engine::SignalConnection ConnectNewMessages(Engine::SignalBus& bus) override;
};

class UIAnonymousChatWindow final : public UIChatSessionWindow {
    ENGINE_TYPE(UIAnonymousChatWindow, UIChatSessionWindow)
public:
    const MessageList& GetChatMessages() const { return Messages(); }
    void Locate(const ChatMessage* message, std::function<void()> onLocated) { LocateMessage(message, std::move(onLocated)); }

protected:
    Engine::SignalConnection ConnectNewMessages(Engine::SignalBus& bus) override;
};

// The special room; the anonymous room derives and differs where noted.
class UISpecialChatRoom : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UISpecialChatRoom, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UISpecialChatRoom>& t) {
        t.Field("uiChatSession", &UISpecialChatRoom::uiChatSession)
            .Field("uiChatWindow", &UISpecialChatRoom::uiChatWindow)
            .Field("txtContactName", &UISpecialChatRoom::txtContactName)
            .Field("goInputting", &UISpecialChatRoom::goInputting)
            .Field("uiClueDirector", &UISpecialChatRoom::uiClueDirector);
    }
    void Construct(TK::GameBase::IItemGetter& items) { itemGetter = &items; }

    Engine::Ref<UIChatSession> uiChatSession;
    Engine::Ref<UIChatSessionWindow> uiChatWindow;
    Engine::Ref<Engine::Text> txtContactName;
    Engine::Ref<Engine::GameObject> goInputting;
    Engine::Ref<Clue::UIClueDirector> uiClueDirector;  // none in the anonymous room

    void OnWillShow(const std::any& param) override;
    void OnDidShow(const std::any& param) override;
    void OnDidHide() override;

    BusinessLogic::VornChat::Chat::ChatSessionBase* Chat() const;
    BusinessLogic::VornChat::Contact::ItemContact* contact() const;

protected:
    void OnDisable() override;
    // The chat item of this room's kind in the argument, or null.
    virtual BusinessLogic::VornChat::Chat::ChatSessionBase* ChatOf(const std::any& param) const;
    virtual std::string NameOf(const std::string& contactName) const { return contactName; }
    // A finished chat: the special room runs the clue check, the anonymous room nothing.
    virtual void OnFinishedChat(BusinessLogic::VornChat::Chat::IChatSession& session);
    virtual void OnSessionFinished(BusinessLogic::VornChat::Chat::IChatSession& session);
    void CheckHasCluesToFind(BusinessLogic::VornChat::Chat::IChatSession& session);

private:
    void Setup(BusinessLogic::VornChat::Chat::ChatSessionBase& chat);
    void BeginChatSession(BusinessLogic::VornChat::Chat::IChatSession& session);
    void DropFinishedSubscription();
    void UpdateChatStateUi(bool inputting);

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t chatId = 0;
    std::int32_t contactId = 0;
    int finishedSubscription = 0;
    Engine::EventConnection chatState;
};

class UIAnonymousChatRoom final : public UISpecialChatRoom {
    ENGINE_TYPE(UIAnonymousChatRoom, UISpecialChatRoom)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatRoom>& t) {
        t.Field("strContactNameFormat", &UIAnonymousChatRoom::strContactNameFormat);
    }
    std::string strContactNameFormat = "{0}";

protected:
    BusinessLogic::VornChat::Chat::ChatSessionBase* ChatOf(const std::any& param) const override;
    std::string NameOf(const std::string& contactName) const override;
    void OnFinishedChat(BusinessLogic::VornChat::Chat::IChatSession&) override {}
    void OnSessionFinished(BusinessLogic::VornChat::Chat::IChatSession&) override {}
};

// The anonymous room's own picture cache.
class UIAnonymousChatRoomInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIAnonymousChatRoomInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatRoomInstaller>& t) {
        t.Field("addressableCacheLoader", &UIAnonymousChatRoomInstaller::addressableCacheLoader);
    }
    Engine::Ref<TK::Addressable::AddressableCacheLoader> addressableCacheLoader;
    void InstallBindings() override;
};

}  // namespace Brevant::UI::VornChat::Chat
