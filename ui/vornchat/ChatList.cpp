/*
 * Fills the messenger's chat list and guards the way from a row into a chat room.
 * UIChatHistoryList builds one model per contact, sorts them and hands them to the list view,
 * whose holders pass each model to a UIChatHistoryListItem. A tap goes back through the two
 * callbacks in the model: first the question whether the room may open, then, after any payment,
 * the call that opens it. The isChatRoomDisplaying flag and the notification subscription change
 * together: opening a room sets the flag and unsubscribes, and hiding it undoes both and
 * refreshes.
 */
#include "ui/vornchat/ChatList.h"

#include <algorithm>
#include <string>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/IChatSession.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::VornChat::Chat {

using BusinessLogic::VornChat::Chat::IChatSession;
using Keys = Defined::BrevantNotifyKeys;

// ---- a row ----

void UIChatHistoryListItem::Construct(Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001009> unread,
                                      Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001008> unreplied,
                                      Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001012> hasCluesToFind,
                                      BusinessLogic::Currency::ICurrencyConsumer& consumer, TK::GameBase::IItemGetter& items) {
    // The three nodes have the same pointer type; the number in each Id is what tells them apart
    // for injection.
    unreadMessageState = unread.Get();
    unrepliedMessageState = unreplied.Get();
    hasCluesToFindState = hasCluesToFind.Get();
    currencyConsumer = &consumer;
    itemGetter = &items;
}

// Rows are reused for different contacts. Unsubscribe has to run before contactId changes, because
// it passes that id to the node: going from contact 7 to 9, it must release 7 and then subscribe
// for 9.
void UIChatHistoryListItem::Setup(const UIChatHistoryModel& model) {
    Unsubscribe();
    contactId = model.ContactId;
    actShowChatRoom = model.ActShowChatRoom;
    actCanShowChatRoom = model.ActCanShowChatRoom;
    Subscribe();
    // If the contact or its config is missing, the texts are set to empty, so nothing of the
    // previous contact's name or preview stays on a reused row.
    const ContactItem* contact = itemGetter ? itemGetter->GetItem<ContactItem>(contactId) : nullptr;
    const Config::ContactConfig* config = contact ? contact->Config() : nullptr;
    if (Engine::Text* name = txtName.Get()) name->SetText(config ? config->Name : std::string());
    if (Engine::Text* preview = txtLatestChatPreview.Get()) {
        preview->SetText(contact ? contact->LatestMessagePreview() : std::string());
    }
    if (auto* image = addressableImage.Get(); image && contact) {
        image->LoadAsync(Engine::AssetReference(contact->GetAvatarRef()), false);
    }
    RefreshRedDot();
    RefreshUnreadUI();
}

// Restores the subscription that OnDisable dropped. Before the first Setup the contact id is 0 and
// nothing happens.
void UIChatHistoryListItem::OnEnable() { Subscribe(); }

void UIChatHistoryListItem::Subscribe() {
    // A set hasClues_ means the row is already subscribed, so Setup and OnEnable can both call
    // this without registering twice.
    if (!hasCluesToFindState || !contactId || hasClues_) return;
    // The handler captures a plain this, so Cleanup must end the subscription before the row goes
    // away. Clue changes affect the dot alone, hence no refresh of the unread mark.
    hasClues_ = hasCluesToFindState->Subscribe(contactId, [this](const std::int32_t&, const bool&) { RefreshRedDot(); });
}

void UIChatHistoryListItem::Unsubscribe() {
    if (hasCluesToFindState && hasClues_) hasCluesToFindState->Unsubscribe(contactId, hasClues_);
    hasClues_ = {};
}

// Reached from both the holder's recycling and OnDisable; on a second call Unsubscribe finds
// hasClues_ empty and leaves the node alone.
void UIChatHistoryListItem::Cleanup() {
    Unsubscribe();
    if (auto* image = addressableImage.Get()) image->Unload();
}

bool UIChatHistoryListItem::GetUnreadState() const {
    return (unrepliedMessageState && unrepliedMessageState->Get(contactId, false)) ||
           (unreadMessageState && unreadMessageState->Get(contactId, false));
}

// The dot covers more than the unread mark: a contact with clues left to find but no unread or
// unreplied message shows the dot without the mark.
bool UIChatHistoryListItem::GetRedDotState() const {
    return GetUnreadState() || (hasCluesToFindState && hasCluesToFindState->Get(contactId, false));
}

void UIChatHistoryListItem::RefreshRedDot() {
    if (Engine::Image* dot = imgRedDot.Get()) dot->GetGameObject().SetActive(GetRedDotState());
}

void UIChatHistoryListItem::RefreshUnreadUI() {
    if (Engine::GameObject* mark = goUnread.Get()) mark->SetActive(GetUnreadState());
}

// The order matters: permission, payment, marking, opening, and last the unread state. Each early
// return therefore leaves money and marks as they were.
void UIChatHistoryListItem::OnEnterChatRoom() {
    ContactItem* contact = itemGetter ? itemGetter->GetItem<ContactItem>(contactId) : nullptr;
    if (!contact) {
        TK::TKLog::LogError("[UIChatHistoryListItem]联系人{0}不存在，不打开聊天室", contactId);
        return;
    }
    // A row without this callback refuses to open, just as if the answer had been no.
    if (!actCanShowChatRoom || !actCanShowChatRoom(*contact)) return;
    // Payment concerns an ongoing session that is not yet checked. With no such session, or one
    // already checked, the room opens without a charge.
    if (IChatSession* session = contact->OnGoingSession(); session && !session->HasChecked()) {
        const Config::PriceInfo price = session->Price();
        // A refused payment ends the tap here, before the room opens or the unread state is
        // cleared.
        if (currencyConsumer && !currencyConsumer->TryToConsume(&price, std::to_string(session->ChatId()), true)) return;
        // A chat that ended in the background is never marked checked by the room: mark it here,
        // so that it is paid once.
        if (session->HasFinished()) {
            if (auto* chat = dynamic_cast<BusinessLogic::VornChat::Chat::ItemChat*>(session)) chat->MarkChecked();
        }
    }
    if (actShowChatRoom) actShowChatRoom(*contact);
    // Clears the unread state but not the unreplied one, so a contact still waiting for a reply
    // keeps its mark and dot. The row subscribes to neither node, which is why both refreshes are
    // called by hand.
    if (unreadMessageState) unreadMessageState->Set(contactId, false);
    RefreshRedDot();
    RefreshUnreadUI();
}

// ---- the holder ----

void UIChatHistoryViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) {
        // Without a root or a row component ui stays empty, and the other methods of this holder
        // then skip the row.
        ui = Engine::Ref<UIChatHistoryListItem>(r->GetGameObject().GetComponentInChildren<UIChatHistoryListItem>());
    }
}

void UIChatHistoryViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked and CanPresentModelType accepts every type, so this relies on the list
    // view being instantiated with UIChatHistoryModel.
    if (UIChatHistoryListItem* row = ui.Get()) row->Setup(static_cast<UIChatHistoryModel&>(model));
}

void UIChatHistoryViewsHolder::OnBeforeRecycleOrDisable(int newItemIndex) {
    // The row lets go of its subscription and image before the base class recycles the holder.
    if (UIChatHistoryListItem* row = ui.Get()) row->Cleanup();
    OsaBaseViewsHolder::OnBeforeRecycleOrDisable(newItemIndex);
}

// ---- the list ----

void UIChatHistoryList::Construct(TK::GameBase::ItemsGetter<ContactItem>& contacts) { contactsGetter = &contacts; }

// Runs from Awake and again when a room closes. The keys here must match those in Unsubscribe,
// which removes by key and not by callback.
void UIChatHistoryList::Subscribe() {
    auto* agent = receiver.Get();
    if (!agent) return;
    agent->RegisterNotification(Keys::EvtOnBeginChatWithPlayer,
                                TK::Notification::NotificationCallback(this, &UIChatHistoryList::OnBeginChat));
    agent->RegisterNotification(Keys::EvtOnNewChatMessageArrived,
                                TK::Notification::NotificationCallback(this, &UIChatHistoryList::OnNewMessageArrived));
    agent->RegisterNotification(Keys::EvtOnNeedToReply,
                                TK::Notification::NotificationCallback(this, &UIChatHistoryList::OnNewMessageArrived));
}

void UIChatHistoryList::Unsubscribe() {
    auto* agent = receiver.Get();
    if (!agent) return;
    agent->UnregisterNotification(Keys::EvtOnBeginChatWithPlayer);
    agent->UnregisterNotification(Keys::EvtOnNewChatMessageArrived);
    agent->UnregisterNotification(Keys::EvtOnNeedToReply);
}

void UIChatHistoryList::OnEnable() {
    UIChatHistoryListView* list = listView.Get();
    if (!list) return;
    // RefreshUi is passed as the callback and not called directly, so the list view decides when
    // it can take items. New messages take the same path through OnEnable.
    list->Initialize([self = Engine::Ref<UIChatHistoryList>(this)] {
        if (UIChatHistoryList* l = self.Get()) l->RefreshUi();
    });
}

void UIChatHistoryList::OnNewMessageArrived(const TK::Notification::Notification&) { OnEnable(); }

// Rebuilds the models without sorting them or passing them to the view; RefreshUi does both.
void UIChatHistoryList::OnBeginChat(const TK::Notification::Notification&) { RefreshContactModels(); }

void UIChatHistoryList::RefreshContactModels() {
    // Cleared before the getter is checked, so a missing getter gives an empty list and not the
    // old models.
    models.clear();
    if (!contactsGetter) return;
    for (ContactItem* contact : contactsGetter->Get()) {
        if (!contact || !contact->HasChattedWithPlayer()) continue;
        auto model = std::make_shared<UIChatHistoryModel>();
        model->ContactId = contact->ItemId();
        auto self = Engine::Ref<UIChatHistoryList>(this);
        // The models are shared with the list view and may outlive this component, so the
        // callbacks hold a Ref to it. If it is gone, opening does nothing and the permission
        // question is answered with false.
        model->ActShowChatRoom = [self](ContactItem& c) {
            if (UIChatHistoryList* l = self.Get()) l->ShowChatRoom(c);
        };
        model->ActCanShowChatRoom = [self](ContactItem& c) {
            UIChatHistoryList* l = self.Get();
            return l && l->CanShowChatRoom(c);
        };
        model->IsDirty = true;
        models.push_back(std::move(model));
    }
}

void UIChatHistoryList::RefreshUi() {
    RefreshContactModels();
    auto* items = contactsGetter;
    // Looks the contact up by id on each comparison and gives 0 if it is not found, which sorts it
    // behind contacts with positive timestamps. A null getter is not dereferenced here, since it
    // leaves models empty and the sort then has nothing to compare.
    auto stamp = [items](const UIChatHistoryModel& m) -> std::int64_t {
        for (ContactItem* c : items->Get()) {
            if (c && c->ItemId() == m.ContactId) return c->LatestMessageTimestamp();
        }
        return 0;
    };
    // The swapped operands sort in descending order: timestamps 100, 300, 200 become 300, 200,
    // 100. Being stable, the sort keeps contacts with equal timestamps in the getter's order.
    std::stable_sort(models.begin(), models.end(), [&](const auto& x, const auto& y) { return stamp(*y) < stamp(*x); });
    if (Engine::GameObject* empty = goEmpty.Get()) empty->SetActive(models.empty());
    if (UIChatHistoryListView* list = listView.Get()) {
        list->RefreshItems(UIChatHistoryListView::ModelList(models.begin(), models.end()), false, false);
    }
}

// Has no side effects apart from logging, so a row can ask before it spends anything. An already
// open room is refused silently, while the other refusals log the contact or chat id.
bool UIChatHistoryList::CanShowChatRoom(ContactItem& contact) const {
    if (isChatRoomDisplaying) return false;
    auto* dialog = dynamic_cast<MessageBox::PopUiDialog*>(uiChat.Get());
    // The prefab check applies to a PopUiDialog; another kind of PopUi needs only to be set.
    if (!uiChat.Get() || (dialog && !dialog->uiPrefab.Get())) {
        TK::TKLog::LogError("[UIChatHistoryList]没有聊天室模板，不打开{0}的聊天室", contact.ItemId());
        return false;
    }
    if (!contact.Config()) {
        TK::TKLog::LogError("[UIChatHistoryList]联系人{0}没有配置，不打开聊天室", contact.ItemId());
        return false;
    }
    // A finished chat may open without its dialogue loaded, and so may a contact with no ongoing
    // session.
    if (IChatSession* session = contact.OnGoingSession(); session && !session->HasFinished() && !session->GetDialogue()) {
        TK::TKLog::LogError("[UIChatHistoryList]聊天{0}的对话树没有加载，不打开聊天室", session->ChatId());
        return false;
    }
    return true;
}

void UIChatHistoryList::ShowChatRoom(ContactItem& contact) {
    // Checked again because this method is public and can be called without CanShowChatRoom.
    if (isChatRoomDisplaying) return;
    MessageBox::PopUi* pop = uiChat.Get();
    if (!pop) return;
    // The flag and the unsubscribing come before Show. If the room were hidden during that call,
    // OnChatRoomHidden would run first, and setting the flag afterwards would leave it on and
    // block later rooms.
    isChatRoomDisplaying = true;
    Unsubscribe();
    // The any holds a ContactItem*, and the receiving side has to cast to exactly that pointer
    // type.
    pop->Show(std::any(&contact), [self = Engine::Ref<UIChatHistoryList>(this)] {
        if (UIChatHistoryList* l = self.Get()) l->OnChatRoomHidden();
    });
}

// Messages that arrived while the room was open caused no refresh here, so the whole list is
// rebuilt and sorted again after listening resumes.
void UIChatHistoryList::OnChatRoomHidden() {
    isChatRoomDisplaying = false;
    Subscribe();
    RefreshUi();
}

}  // namespace Brevant::UI::VornChat::Chat

namespace VC = Brevant::UI::VornChat::Chat;
ENGINE_REGISTER_TYPE(VC::UIChatHistoryModel);
ENGINE_REGISTER_TYPE(VC::UIChatHistoryListItem);
ENGINE_INJECTABLE(VC::UIChatHistoryListItem);
ENGINE_REGISTER_TYPE(VC::UIChatHistoryListView);
ENGINE_REGISTER_TYPE(VC::UIChatHistoryList);
ENGINE_INJECTABLE(VC::UIChatHistoryList);

namespace {
// Registers the tap handler under the string by which it is looked up; the string has to stay the
// same if the method is renamed.
const bool kInvokables = [] {
    Engine::RegisterInvokable<VC::UIChatHistoryListItem>("OnEnterChatRoom", &VC::UIChatHistoryListItem::OnEnterChatRoom);
    return true;
}();
}  // namespace
