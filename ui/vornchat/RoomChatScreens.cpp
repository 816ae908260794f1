/*
 * Runs the special and anonymous chat rooms: a room dialog takes a chat from its argument, and its
 * window lists the messages. OnWillShow sets up the name, typing indicator and window; OnDidShow
 * then starts the session, or handles a chat that has already finished. While the window is
 * enabled, new lines arrive by signal and are appended. The anonymous classes reuse this flow and
 * change only the signal, the argument type, the name and the finish handling. The room keeps ids
 * and looks items up again when needed, and its subscriptions are dropped as it is disabled or
 * hidden.
 */
#include "ui/vornchat/RoomChatScreens.h"

#include <algorithm>

#include "framework/assets/AddressableCacheLoader.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::VornChat::Chat {

namespace BLChat = BusinessLogic::VornChat::Chat;
using BLChat::ChatSessionBase;
using BLChat::IChatSession;
using BusinessLogic::VornChat::Contact::ContactChatState;
using BusinessLogic::VornChat::Contact::ItemContact;

// ---- windows ----

void UIChatSessionWindow::Construct(const UIChatModelFactory& factory, TK::GameBase::IItemGetter& items,
                                    Engine::SignalBus& bus) {
    // Only addresses are kept, so the factory, the getter and the bus must outlive the window.
    modelFactory = &factory;
    itemGetter = &items;
    signalBus = &bus;
}

void UIChatSessionWindow::OnEnable() {
    if (signalBus) newMessages = ConnectNewMessages(*signalBus);
    HideList(listView.Get());
}

// Replaces the connection made by OnEnable with an empty one. The signal handlers capture the bare
// window pointer, so the connection must not outlast the window.
void UIChatSessionWindow::OnDisable() { newMessages = {}; }

void UIChatSessionWindow::Show(ChatSessionBase& chat) {
    // Clears the previous chat first. The fields below must all be filled before Initialize,
    // because its callback runs RefreshUi, which reads messages and instigatorConfig.
    Cleanup();
    chatId = chat.ChatId();
    targetConfig = chat.NoteChatTarget();
    instigatorConfig = chat.NoteChatInstigator();
    messages = chat.GetHistoryMessages();
    if (UIChatListView* list = listView.Get()) {
        list->Initialize([self = Engine::Ref<UIChatSessionWindow>(this)] {
            if (UIChatSessionWindow* window = self.Get()) window->RefreshUi();
        });
        StartRoutine(FadeInList(Engine::Ref<Engine::Component>(list)));
    }
}

void UIChatSessionWindow::RefreshUi() {
    models.clear();
    for (const auto& message : messages) {
        // A message for which the factory gives no model is left out of the list, though it stays
        // in messages.
        if (auto model = modelFactory ? modelFactory->CreateModel(message, instigatorConfig) : nullptr) {
            models.push_back(std::move(model));
        }
    }
    UIChatListView* list = listView.Get();
    if (!list) return;
    // Connected before RefreshItems so that this refresh already scrolls to the last line.
    // Assigning to the same member replaces the handler of an earlier refresh instead of adding a
    // second one.
    refreshed = list->ItemsRefreshed.Connect([self = Engine::Ref<UIChatListView>(list)](int, int) {
        if (UIChatListView* l = self.Get()) l->ScrollToLast();
    });
    list->RefreshItems(UIChatListView::ModelList(models.begin(), models.end()), true, false);
}

// Takes a line only while a chat is shown and its speaker is one of the chat's two contacts,
// compared by config address. A null speaker is refused first, so it cannot match a target that is
// missing and therefore null too.
void UIChatSessionWindow::OnNewMessage(const ChatMessage* raw) {
    if (!raw || !chatId || !raw->Speaker) return;
    if (raw->Speaker != targetConfig && raw->Speaker != instigatorConfig) return;
    // The signal carries a bare pointer, while the list needs shared ownership. shared_from_this
    // works only if a shared_ptr already owns the message, and on a const object it gives a
    // pointer to const, hence the cast.
    std::shared_ptr<ChatMessage> message = std::const_pointer_cast<ChatMessage>(raw->shared_from_this());
    messages.push_back(message);
    if (auto model = modelFactory ? modelFactory->CreateModel(message, instigatorConfig) : nullptr) {
        // The model goes into models as well as the list view, so the line is added without
        // rebuilding the rows.
        models.push_back(model);
        if (UIChatListView* list = listView.Get()) list->AppendMessage(model);
    }
    // The instigator's own lines are listed too but do not raise this event.
    if (raw->Speaker != instigatorConfig) Engine::InvokeAuthoredEvent(OnContactMessageArrived);
}

void UIChatSessionWindow::Cleanup() {
    // Dropped before the list is emptied below, so that refresh does not trigger the scroll to the
    // last line.
    refreshed = {};
    // Zero means no chat, which makes OnNewMessage ignore lines until the next Show.
    chatId = 0;
    targetConfig = nullptr;
    instigatorConfig = nullptr;
    models.clear();
    messages.clear();
    if (UIChatListView* list = listView.Get()) list->RefreshItems({}, false, false);
}

void UIChatSessionWindow::LocateMessage(const ChatMessage* message, std::function<void()> onLocated) {
    // Messages are matched by address, not by content: a copy with the same text is not found.
    const auto it = std::find_if(messages.begin(), messages.end(), [&](const auto& m) { return m.get() == message; });
    UIChatListView* list = listView.Get();
    if (it == messages.end() || !list) {
        TK::TKLog::LogWarning("[UISpecialChatWindow]窗口中没有要定位的消息，不滚动");
        return;
    }
    const int index = static_cast<int>(it - messages.begin());
    // The callback sits in a shared holder, so all copies of done see the same one. It is taken
    // out before it is called: a second call, or one made from within the callback, finds it empty
    // and does nothing. An empty onLocated is harmless for the same reason.
    auto once = std::make_shared<std::function<void()>>(std::move(onLocated));
    auto done = [once] {
        if (auto call = std::exchange(*once, {})) call();
    };
    if (!list->SmoothScrollTo(index, 2, 0.5f, 0.5f, {}, done, false)) {
        // A scroll already under way: jump there instead, so the caller is still told.
        list->ScrollTo(index, 0.5f, 0.5f);
        // On this path the callback runs before LocateMessage returns.
        done();
    }
}

Engine::SignalConnection UISpecialChatWindow::ConnectNewMessages(Engine::SignalBus& bus) {
    return bus.Connect<BusinessLogic::Signals::OnNewSpecialChatMessageArrivedSignal>(
        [this](const BusinessLogic::Signals::OnNewSpecialChatMessageArrivedSignal& s) { OnNewMessage(s.ChatMessage); });
}

Engine::SignalConnection UIAnonymousChatWindow::ConnectNewMessages(Engine::SignalBus& bus) {
    return bus.Connect<BusinessLogic::Signals::OnNewAnonymousChatMessageArrivedSignal>(
        [this](const BusinessLogic::Signals::OnNewAnonymousChatMessageArrivedSignal& s) { OnNewMessage(s.ChatMessage); });
}

// ---- rooms ----

ChatSessionBase* UISpecialChatRoom::ChatOf(const std::any& param) const {
    // any_cast needs the exact pointer type: a ChatSessionBase* or a const pointer to the same
    // chat gives null here, and OnWillShow then logs an error.
    if (auto* const* chat = std::any_cast<BusinessLogic::VornChat::SpecialChat::ItemSpecialChat*>(&param)) return *chat;
    return nullptr;
}

ChatSessionBase* UIAnonymousChatRoom::ChatOf(const std::any& param) const {
    if (auto* const* chat = std::any_cast<BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat*>(&param)) return *chat;
    return nullptr;
}

// Replaces the first {0} only, three characters long: "From {0}" with "Ana" gives "From Ana". A
// format without {0} is shown as it stands, without the contact's name.
std::string UIAnonymousChatRoom::NameOf(const std::string& contactName) const {
    std::string text = strContactNameFormat;
    const auto at = text.find("{0}");
    if (at == std::string::npos) return text;
    return text.replace(at, 3, contactName);
}

// Looked up by id at each call instead of keeping a pointer, so callers must expect null, both
// before Setup and when the getter no longer finds the chat.
ChatSessionBase* UISpecialChatRoom::Chat() const {
    return chatId && itemGetter ? itemGetter->GetItem<ChatSessionBase>(chatId) : nullptr;
}

ItemContact* UISpecialChatRoom::contact() const {
    return contactId && itemGetter ? itemGetter->GetItem<ItemContact>(contactId) : nullptr;
}

void UISpecialChatRoom::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (ChatSessionBase* chat = ChatOf(param)) {
        Setup(*chat);
    } else {
        TK::TKLog::LogError("[{0}]打开需要一个聊天", GetType().Name());
    }
}

void UISpecialChatRoom::Setup(ChatSessionBase& chat) {
    chatId = chat.ChatId();
    const Config::ContactConfig* target = chat.NoteChatTarget();
    // Zero stands for no target; contact() then returns null without asking the getter.
    contactId = target ? target->Id : 0;
    ItemContact* shown = contactId && itemGetter ? itemGetter->GetItem<ItemContact>(contactId) : nullptr;
    if (!shown) {
        TK::TKLog::LogWarning("[{0}]聊天{1}的联系人{2}不存在：只显示名字", GetType().Name(), chatId, contactId);
    }
    if (Engine::Text* name = txtContactName.Get()) name->SetText(NameOf(target ? target->Name : std::string()));
    // The present state is read once here, because the event connected below reports only later
    // changes.
    UpdateChatStateUi(shown && shown->ChatState() == ContactChatState::Inputting);
    if (shown) {
        chatState = shown->OnChatStateChangedEvent.Connect(
            [this](ItemContact&, ContactChatState state) { UpdateChatStateUi(state == ContactChatState::Inputting); });
    }
    if (UIChatSessionWindow* window = uiChatWindow.Get()) window->Show(chat);
}

// Setup has already stored chatId in OnWillShow, and Chat() depends on it. A finished chat gets no
// session, so its finish handling runs directly instead of waiting for the event.
void UISpecialChatRoom::OnDidShow(const std::any& param) {
    UiDialog::OnDidShow(param);
    ChatSessionBase* chat = Chat();
    if (!chat) return;
    if (chat->HasFinished()) {
        OnFinishedChat(*chat);
    } else {
        BeginChatSession(*chat);
    }
}

void UISpecialChatRoom::OnFinishedChat(IChatSession& session) { CheckHasCluesToFind(session); }

void UISpecialChatRoom::BeginChatSession(IChatSession& session) {
    if (UIChatSession* bridge = uiChatSession.Get()) bridge->BeginSession(session);
    // Only one subscription id is stored, so an earlier subscription is dropped before its id is
    // overwritten.
    DropFinishedSubscription();
    finishedSubscription = session.SubscribeSessionFinishedEvent([self = Engine::Ref<UISpecialChatRoom>(this)](IChatSession& s) {
        if (UISpecialChatRoom* room = self.Get()) {
            // Dropped before the handler runs; this resets the id to 0, so the later call from
            // OnDidHide has nothing left to unsubscribe.
            room->DropFinishedSubscription();
            room->OnSessionFinished(s);
        }
    });
}

void UISpecialChatRoom::OnSessionFinished(IChatSession& session) { CheckHasCluesToFind(session); }

// Reached both for a chat already finished on opening and for one that finishes while shown. The
// anonymous room overrides both callers with empty bodies, so it never gets here.
void UISpecialChatRoom::CheckHasCluesToFind(IChatSession& session) {
    if (Clue::UIClueDirector* director = uiClueDirector.Get()) (void)director->Check(session.GetCluePack());
}

void UISpecialChatRoom::DropFinishedSubscription() {
    if (finishedSubscription) {
        if (ChatSessionBase* chat = Chat()) chat->UnsubscribeSessionFinishedEvent(finishedSubscription);
    }
    // Reset even if the chat could not be found, so a stale id is not used again.
    finishedSubscription = 0;
}

void UISpecialChatRoom::UpdateChatStateUi(bool inputting) {
    if (Engine::GameObject* indicator = goInputting.Get()) indicator->SetActive(inputting);
}

void UISpecialChatRoom::OnDisable() {
    if (UIChatSession* bridge = uiChatSession.Get()) bridge->EndSession();
    // Ends the typing updates, whose handler captures the bare room pointer. The indicator is then
    // switched off by hand, since no further event will do it.
    chatState = {};
    UpdateChatStateUi(false);
    UiDialog::OnDisable();
}

void UISpecialChatRoom::OnDidHide() {
    if (UIChatSessionWindow* window = uiChatWindow.Get()) window->Cleanup();
    DropFinishedSubscription();
    UiDialog::OnDidHide();
}

void UIAnonymousChatRoomInstaller::InstallBindings() {
    if (TK::Addressable::AddressableCacheLoader* cache = addressableCacheLoader.Get()) {
        // Binds the existing scene instance in this installer's container; with no loader set, no
        // binding is made here.
        GetContainer().Bind<TK::Addressable::AddressableCacheLoader>().FromInstance(cache);
    }
}

}  // namespace Brevant::UI::VornChat::Chat

namespace VC = Brevant::UI::VornChat::Chat;
ENGINE_REGISTER_TYPE(VC::UIChatSessionWindow);
ENGINE_REGISTER_TYPE(VC::UISpecialChatWindow);
// The window base class is registered but not marked injectable: it is abstract, and its two
// concrete windows inherit Construct and carry the mark.
ENGINE_INJECTABLE(VC::UISpecialChatWindow);
ENGINE_REGISTER_TYPE(VC::UIAnonymousChatWindow);
ENGINE_INJECTABLE(VC::UIAnonymousChatWindow);
ENGINE_REGISTER_TYPE(VC::UISpecialChatRoom);
ENGINE_INJECTABLE(VC::UISpecialChatRoom);
ENGINE_REGISTER_TYPE(VC::UIAnonymousChatRoom);
ENGINE_INJECTABLE(VC::UIAnonymousChatRoom);
ENGINE_REGISTER_TYPE(VC::UIAnonymousChatRoomInstaller);
