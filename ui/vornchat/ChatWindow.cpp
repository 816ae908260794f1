/*
 * Shows a chat as a scrolling list of cells. The window fetches messages from the history, has the
 * factory turn each into a model, and passes the models to the list; the list picks a template by
 * model type, and the views holder hands the message to the cell. New messages are appended at the
 * end and older ones inserted at the front, and the scenario field, set before each change,
 * decides whether the list then scrolls to the last item. A cell whose picture changes its size
 * reports back to the list through the model's callback.
 */
#include "ui/vornchat/ChatWindow.h"

#include <algorithm>
#include "platform/core/Format.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "logic/chat/IChatSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/assets/AssetReference.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::VornChat::Chat {

namespace BLChat = BusinessLogic::VornChat::Chat;
using BusinessLogic::VornChat::Contact::ItemContact;

namespace {

template <class Npc, class Player>
std::shared_ptr<UIChatModel> Sided(bool player) {
    if (player) return std::make_shared<Player>();
    return std::make_shared<Npc>();
}

// Sizes a bubble to its text: the unwrapped width plus padding, at most the template's maximum.
void FitBubble(Engine::RectTransform* bubble, const Engine::Text* text, float padding, float maxWidth) {
    // With padding 40 and a maximum of 500, a text 100 wide gives a bubble of 140, and one 600
    // wide gives 500. maxWidth must not be smaller than padding, since std::clamp needs an ordered
    // range. The height is left as it was.
    if (!bubble || !text) return;
    const float width = std::clamp(text->PreferredWidth() + padding, padding, maxWidth);
    Engine::Vector2 size = bubble->SizeDelta();
    size.x = width;
    bubble->SetSizeDelta(size);
}

}  // namespace

// ---- models ----

std::shared_ptr<UIChatModel> UIChatModelFactory::CreateModel(const std::shared_ptr<ChatMessage>& message,
                                                             const Config::ContactConfig* instigator) const {
    if (!message) return nullptr;
    // The side is decided by comparing config pointers, not ids. The first test keeps a message
    // without a speaker on the contact's side even when instigator is null too.
    const bool player = message->Speaker && message->Speaker == instigator;
    std::shared_ptr<UIChatModel> model;
    if (dynamic_cast<const BLChat::ChatEndMessage*>(message.get())) {
        model = std::make_shared<UIChatEndModel>();
    } else if (dynamic_cast<const BLChat::ChatImageMessage*>(message.get())) {
        model = Sided<UIChatImageNpcModel, UIChatImagePlayerModel>(player);
    } else if (const auto* clue = dynamic_cast<const BLChat::ChatImageClueMessage*>(message.get())) {
        // A clue without a picture, or with one whose IsClue is off, gets the plain picture model.
        // UIChatImageMessage::Setup therefore has to accept a ChatImageClueMessage as well.
        model = clue->Pic && clue->Pic->IsClue ? Sided<UIChatImageClueNpcModel, UIChatImageCluePlayerModel>(player)
                                               : Sided<UIChatImageNpcModel, UIChatImagePlayerModel>(player);
    } else if (dynamic_cast<const BLChat::ChatTextMessage*>(message.get())) {
        model = Sided<UIChatTextNpcModel, UIChatTextPlayerModel>(player);
    } else if (dynamic_cast<const BLChat::ChatTextClueMessage*>(message.get())) {
        model = Sided<UIChatTextClueNpcModel, UIChatTextCluePlayerModel>(player);
    } else {
        return nullptr;
    }
    model->SetMessage(message);
    return model;
}

// ---- cells ----

void UIChatMessageAvatar::Setup(std::int32_t contactId) {
    contactId_ = contactId;
    auto* image = imgAvatar.Get();
    const ItemContact* contact = itemGetter ? itemGetter->GetItem<ItemContact>(contactId) : nullptr;
    if (!contact) {
        TK::TKLog::LogWarning("[UIChatMessageAvatar]没有联系人{0}，不显示头像", contactId);
        // Unloaded so that a reused cell does not keep the avatar of the contact it showed before.
        if (image) image->Unload();
        return;
    }
    if (image) image->LoadAsync(Engine::AssetReference(contact->GetAvatarRef()), false);
}

void UIChatMessageAvatar::OnShowDetail() {
    ItemContact* contact = itemGetter ? itemGetter->GetItem<ItemContact>(contactId_) : nullptr;
    if (!contact || dynamic_cast<BusinessLogic::VornChat::Contact::ItemPlayer*>(contact)) return;
    if (MessageBox::PopUi* detail = uiContactDetail.Get()) detail->Show(std::any(contact));
}

// The cell does not own the message, so the model behind it has to keep it alive while the cell
// shows it.
void UIChatMessage::Setup(const ChatMessage* m, std::function<void(int)> heightChanged) {
    message = m;
    onHeightChanged = std::move(heightChanged);
    if (UIChatMessageAvatar* a = avatar.Get()) a->Setup(m && m->Speaker ? m->Speaker->Id : 0);
}

// ItemIndex() is read at the time of the call, so a reused cell reports its present position. The
// list's OnItemHeightChanged receives it and rebuilds the holder if that item is visible.
void UIChatMessage::RequestSizeChange() {
    if (onHeightChanged) onHeightChanged(ItemIndex());
}

void UIChatTextMessage::Setup(const ChatMessage* m, std::function<void(int)> heightChanged) {
    UIChatMessage::Setup(m, std::move(heightChanged));
    const auto* text = m ? dynamic_cast<const BLChat::ChatTextMessage*>(m) : nullptr;
    Engine::Text* label = txtContent.Get();
    if (!label) return;
    label->SetText(text ? text->Text : std::string());
    FitBubble(bubble.Get(), label, bubblePadding, maxBubbleWidth);
}

void UIChatTextClueMessage::Setup(const ChatMessage* m, std::function<void(int)> heightChanged) {
    UIChatMessage::Setup(m, std::move(heightChanged));
    const auto* clue = m ? dynamic_cast<const BLChat::ChatTextClueMessage*>(m) : nullptr;
    if (Clue::UITextClue* widget = textClueContent.Get()) widget->Setup(clue ? clue->Text : nullptr);
    FitBubble(bubble.Get(), txtMeasure.Get(), bubblePadding, maxBubbleWidth);
}

// Serves both plain pictures and clues that are shown as plain pictures. The shop button appears
// just for a clue picture whose commodity has a JumpToShoppingLinkConfig. Loading may end after
// the cell is gone, hence the Ref in the callback.
void UIChatImageMessage::Setup(const ChatMessage* m, std::function<void(int)> heightChanged) {
    UIChatMessage::Setup(m, std::move(heightChanged));
    auto* image = addressableImage.Get();
    Shop::UIJumpToRealShop* shop = uiJumpToRealShop.Get();
    auto loaded = [self = Engine::Ref<UIChatImageMessage>(this)](bool fromCache) {
        if (UIChatImageMessage* cell = self.Get()) cell->OnImageLoaded(fromCache);
    };
    if (const auto* picture = m ? dynamic_cast<const BLChat::ChatImageMessage*>(m) : nullptr) {
        if (image) image->LoadAsync(Engine::AssetReference(picture->ImageRef), true, loaded);
        if (shop) shop->Hide();
    } else if (const auto* clue = m ? dynamic_cast<const BLChat::ChatImageClueMessage*>(m) : nullptr) {
        if (image && clue->Pic) image->LoadAsync(Engine::AssetReference(clue->Pic->ImageRef), true, loaded);
        const Config::ShopCommodityConfig* commodity = clue->Pic ? clue->Pic->CommodityConfig.Get() : nullptr;
        if (!shop) return;
        if (commodity && commodity->JumpToShoppingLinkConfig) {
            shop->Setup(commodity);
            shop->Show();
        } else {
            shop->Hide();
        }
    }
}

void UIChatImageMessage::OnImageLoaded(bool fromCache) {
    Engine::InvokeAuthoredEvent(onImageLoaded);
    if (!fromCache) RequestSizeChange();
}

void UIChatImageClueMessage::Setup(const ChatMessage* m, std::function<void(int)> heightChanged) {
    UIChatMessage::Setup(m, std::move(heightChanged));
    const auto* clue = m ? dynamic_cast<const BLChat::ChatImageClueMessage*>(m) : nullptr;
    if (Clue::UIImageClue* widget = imgContent.Get()) {
        widget->Setup(clue ? clue->Pic : nullptr, [self = Engine::Ref<UIChatImageClueMessage>(this)](bool loaded, bool fromCache) {
            if (UIChatImageClueMessage* cell = self.Get()) cell->OnImageLoaded(loaded, fromCache);
        });
    }
}

void UIChatImageClueMessage::OnImageLoaded(bool loaded, bool fromCache) {
    Engine::InvokeAuthoredEvent(onImageLoaded);
    // A fresh picture changes the cell's size; a cached or failed one does not.
    if (loaded && !fromCache) RequestSizeChange();
}

// ---- the list ----

void UIChatViewsHolder::CollectViews() {
    // The cell component is looked up once when the views are collected; UpdateViews then reuses
    // it for each binding.
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) ui = Engine::Ref<UIChatMessage>(r->GetGameObject().GetComponent<UIChatMessage>());
}

void UIChatViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& base) {
    OsaBaseViewsHolder::UpdateViews(base);
    auto& model = static_cast<UIChatModel&>(base);
    UIChatMessage* cell = ui.Get();
    if (Engine::RectTransform* r = Root(); r && cell) {
        r->GetGameObject().SetName(Engine::Format("{0}_{1}", cell->GetType().Name(), ItemIndex));
    }
    // The list must have set OnHeightChanged on the model by now, because the cell receives the
    // callback here.
    if (cell) cell->Setup(model.Message(), model.OnHeightChanged);
    // An image clue is set up again each time it shows: its widget may have been unlocked meanwhile.
    if (model.Message() && dynamic_cast<const BLChat::ChatImageClueMessage*>(model.Message())) model.IsDirty = true;
}

// The first match wins, so a model type derived from another one listed here would have to be
// tested before its base. A null result makes CreateViewsHolder log an error and return a holder
// without a cell.
const Engine::GameObject* UIChatListView::TemplateFor(const Engine::TypeInfo& m) const {
    const UIChatParams& p = Params();
    if (m.IsA<UIChatEndModel>()) return p.PfbEnd.Get();
    if (m.IsA<UIChatImageClueNpcModel>()) return p.PfbImageClueNpc.Get();
    if (m.IsA<UIChatImageNpcModel>()) return p.PfbImageNpc.Get();
    if (m.IsA<UIChatTextClueNpcModel>()) return p.PfbTextClueNpc.Get();
    if (m.IsA<UIChatTextNpcModel>()) return p.PfbTextNpc.Get();
    if (m.IsA<UIChatImageCluePlayerModel>()) return p.PfbImageCluePlayer.Get();
    if (m.IsA<UIChatImagePlayerModel>()) return p.PfbImagePlayer.Get();
    if (m.IsA<UIChatTextCluePlayerModel>()) return p.PfbTextCluePlayer.Get();
    if (m.IsA<UIChatTextPlayerModel>()) return p.PfbTextPlayer.Get();
    return nullptr;
}

std::unique_ptr<Engine::ViewsHolder> UIChatListView::CreateViewsHolder(int itemIndex) {
    UIChatModel* model = ModelAt(itemIndex);
    const Engine::GameObject* prefab = model ? TemplateFor(model->CachedType()) : nullptr;
    Engine::RectTransform* content = Params().content.Get();
    auto vh = std::make_unique<UIChatViewsHolder>(model ? model->CachedType() : Engine::TypeOf<UIChatModel>());
    // Has to be set before Init, which spawns the cell from the template through it. The error
    // path below returns without Init, so that holder has no root.
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(Params().Pool);
    if (!prefab || !content) {
        TK::TKLog::LogError(this, "[UIChatListView]No cell template for item {0}", itemIndex);
        vh->ItemIndex = itemIndex;
        return vh;
    }
    model->OnHeightChanged = [self = Engine::Ref<UIChatListView>(this)](int index) {
        if (UIChatListView* list = self.Get()) list->OnItemHeightChanged(index);
    };
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

void UIChatListView::UpdateViewsHolder(Engine::ViewsHolder& vh) {
    if (UIChatModel* model = ModelAt(vh.ItemIndex)) {
        // A holder can be reused for another item, whose model may not have the callback yet. It
        // is set before the base update, which binds the model to the cell.
        model->OnHeightChanged = [self = Engine::Ref<UIChatListView>(this)](int index) {
            if (UIChatListView* list = self.Get()) list->OnItemHeightChanged(index);
        };
    }
    OsaBaseListView::UpdateViewsHolder(vh);
}

void UIChatListView::RebuildLayoutDueToScrollViewSizeChange() {
    OsaBaseListView::RebuildLayoutDueToScrollViewSizeChange();
    ScrollToLast();
}

void UIChatListView::ResetItems(int count, bool endEdge, bool keepVelocity) {
    OsaBaseListView::ResetItems(count, endEdge, keepVelocity);
    RaiseItemsUpdated();
}

// Listeners get the counts before and after: appending to 12 items reports 12 and 13. The window
// answers ItemsRefreshed by scrolling to the new line.
void UIChatListView::AppendMessage(std::shared_ptr<UIChatModel> model) {
    const int previous = GetItemsCount();
    AppendItem(std::move(model), true, false);
    ItemsRefreshed(previous, GetItemsCount());
    RaiseItemsUpdated();
}

void UIChatListView::InsertMessages(const std::vector<std::shared_ptr<UIChatModel>>& models, int index) {
    const int previous = GetItemsCount();
    ModelList list(models.begin(), models.end());
    InsertItems(list, index, true);
    ItemsRefreshed(previous, GetItemsCount());
    RaiseItemsUpdated();
}

// Nothing was added, yet the update events are raised so that listeners learn the pull is over.
// ItemsRefreshed is left out, so the window does not scroll.
void UIChatListView::OnNoMoreItemsLoaded() { RaiseItemsUpdated(); }

void UIChatListView::RaiseItemsUpdated() {
    ItemsUpdated();
    Engine::InvokeAuthoredEvent(OnItemsUpdated);
}

void UIChatListView::OnItemHeightChanged(int itemIndex) {
    // An item scrolled out of view has no holder to rebuild and is skipped.
    Engine::ViewsHolder* vh = GetItemViewsHolderIfVisible(itemIndex);
    if (!vh) return;
    ForceRebuildViewsHolder(*vh);
}

// ---- the window ----

void UIChatWindow::Construct(const BLChat::ChatHistory::Factory& historyFactory, const UIChatModelFactory& factory,
                             MessageBox::TipUi::ITipUi& tips) {
    chatHistoryFactory = &historyFactory;
    modelFactory = &factory;
    tipUi = &tips;
}

void UIChatWindow::Awake() {
    if (Engine::PullToRefresh* pull = pullToRefresh.Get()) {
        pulled = pull->RefreshRequested.Connect([this] { OnWillLoadMoreMessages(); });
    }
    if (auto* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived,
                                    TK::Notification::NotificationCallback(this, &UIChatWindow::OnNotificationArrived));
    }
}

// The list starts transparent; Show brings it back through FadeInList.
void UIChatWindow::OnEnable() { HideList(listView.Get()); }

// Created on first use for the current contact. Cleanup releases it, so the next contact gets a
// history of its own.
BLChat::ChatHistory* UIChatWindow::History() {
    if (!chatHistory && contactId && chatHistoryFactory) chatHistory = chatHistoryFactory->Create(contactId);
    return chatHistory.get();
}

// Showing the same contact again changes nothing, so a fresh load needs Cleanup first. Without a
// session instigatorConfig stays null, and the factory then puts each line on the contact's side.
void UIChatWindow::Show(ItemContact& contact) {
    if (contactId == contact.ItemId()) return;
    Cleanup();
    contactId = contact.ItemId();
    BLChat::IChatSession* latest = contact.LatestChatSession();
    chatSessionId = latest ? latest->ChatId() : 0;
    const BusinessLogic::VornChat::Contact::ItemContact* instigator = latest ? latest->ChatInstigator() : nullptr;
    instigatorConfig = instigator ? instigator->Config() : nullptr;
    messages.clear();
    if (BLChat::ChatHistory* history = History()) history->GetMore(0, 1, messages);
    if (UIChatListView* list = listView.Get()) {
        list->Initialize([self = Engine::Ref<UIChatWindow>(this)] {
            if (UIChatWindow* window = self.Get()) window->RefreshUi();
        });
        StartRoutine(FadeInList(Engine::Ref<Engine::Component>(list)));
    }
}

// The scenario and the connection are in place before RefreshItems, so that a refresh raised by it
// is heard and scrolls to the last message. Messages without a cell are left out of the models.
void UIChatWindow::RefreshUi() {
    models.clear();
    for (const auto& message : messages) {
        if (auto model = modelFactory->CreateModel(message, instigatorConfig)) models.push_back(std::move(model));
    }
    scenario = RefreshScenario::Initialize;
    UIChatListView* list = listView.Get();
    if (!list) return;
    refreshed = list->ItemsRefreshed.Connect([this](int previous, int count) { OnUiRefreshed(previous, count); });
    list->RefreshItems(UIChatListView::ModelList(models.begin(), models.end()), true, false);
}

void UIChatWindow::OnUiRefreshed(int, int) {
    // After a pull the older messages go in at the top, and scrolling to the end would take the
    // player away from them.
    if (scenario == RefreshScenario::PullToRefresh) return;
    if (UIChatListView* list = listView.Get()) list->ScrollToLast();
}

void UIChatWindow::OnNotificationArrived(const TK::Notification::Notification& notification) {
    auto* raw = notification.Data.As<ChatMessage>();
    if (!raw || !contactId) return;
    const Config::ContactConfig* speaker = raw->Speaker;
    if (!speaker) return;
    const bool player = dynamic_cast<const Config::PlayerConfig*>(speaker) != nullptr;
    // Takes lines by the shown contact or by the player. With contact 7 shown, a line by contact 9
    // is dropped.
    if (speaker->Id != contactId && !player) return;
    // The notification gives a bare pointer, and the window needs shared ownership to keep the
    // message. It must already be held by a shared_ptr, or shared_from_this throws.
    std::shared_ptr<ChatMessage> message = raw->shared_from_this();
    scenario = RefreshScenario::NewMessageArrived;
    messages.push_back(message);
    if (auto model = modelFactory->CreateModel(message, instigatorConfig)) {
        models.push_back(model);
        if (UIChatListView* list = listView.Get()) list->AppendMessage(model);
    }
    if (!player) Engine::InvokeAuthoredEvent(OnContactMessageArrived);
}

void UIChatWindow::OnWillLoadMoreMessages() {
    // A pull during a running load is ignored, so a second one cannot start while the first is
    // still waiting to update the list.
    if (!contactId || loadRoutine.IsRunning()) return;
    loadRoutine = StartRoutine(ILoadMore());
}

Engine::Routine UIChatWindow::ILoadMore() {
    MessageList older;
    older.reserve(32);
    // The number of messages already held is the offset into the history: with 12 held, loading 10
    // more makes the next pull start at 22.
    if (BLChat::ChatHistory* history = History()) history->GetMore(static_cast<int>(messages.size()), refreshCount, older);
    if (older.empty()) {
        co_await Engine::Wait::Seconds(1);
        if (UIChatListView* list = listView.Get()) list->OnNoMoreItemsLoaded();
        co_return;
    }
    // The window's vectors take the older messages now, but the list gets them after the wait. A
    // message arriving in between is appended at the end, so inserting at index 0 still fits.
    messages.insert(messages.begin(), older.begin(), older.end());
    std::vector<std::shared_ptr<UIChatModel>> made;
    made.reserve(32);
    for (const auto& message : older) {
        if (auto model = modelFactory->CreateModel(message, instigatorConfig)) made.push_back(std::move(model));
    }
    models.insert(models.begin(), made.begin(), made.end());
    co_await Engine::Wait::Seconds(2);
    if (tipUi) tipUi->Show(Engine::Format("加载{0}条新消息", older.size()), Defined::TipUiType::Normal);
    // Set after the wait, because a message arriving during it sets the scenario to
    // NewMessageArrived.
    scenario = RefreshScenario::PullToRefresh;
    if (UIChatListView* list = listView.Get()) list->InsertMessages(made, 0);
}

// The routines stop first so that neither resumes on cleared data. The refresh connection goes
// before the list is emptied, so the empty refresh does not scroll. With contactId back at 0, Show
// accepts the same contact again.
void UIChatWindow::Cleanup() {
    loadRoutine.Stop();
    locateRoutine.Stop();
    refreshed = {};
    contactId = 0;
    chatSessionId = 0;
    instigatorConfig = nullptr;
    chatHistory.reset();
    models.clear();
    messages.clear();
    if (UIChatListView* list = listView.Get()) list->RefreshItems({}, false, false);
}

// Finds the message by pointer, so an equal copy does not match. If it is not in the window,
// onLocated is not called.
void UIChatWindow::Locate(const ChatMessage* message, std::function<void()> onLocated) {
    const auto it = std::find_if(messages.begin(), messages.end(), [&](const auto& m) { return m.get() == message; });
    UIChatListView* list = listView.Get();
    if (it == messages.end() || !list) {
        TK::TKLog::LogWarning("[UIChatWindow]窗口中没有要定位的消息，不滚动");
        return;
    }
    const int index = static_cast<int>(it - messages.begin());
    // The same message asked again while its locate runs joins it: starting over would put its end
    // off each time (hints that come faster than a locate would never see one end).
    if (locating && !locating->empty() && locatingIndex == index) {
        locating->push_back(std::move(onLocated));
        return;
    }
    // Each locate gets its own list of callbacks, and done shares it. The end of an earlier scroll
    // thus reaches its own waiters and not those of a later target.
    locating = std::make_shared<std::vector<std::function<void()>>>();
    locating->push_back(std::move(onLocated));
    locatingIndex = index;
    auto done = [waiting = locating] {
        // Both scrolls call done, but the exchange empties the list first: the one that ends first
        // runs the callbacks, and the other finds none.
        for (auto& callback : std::exchange(*waiting, {})) {
            if (callback) callback();
        }
    };
    list->SmoothScrollTo(index, 2, 0.5f, 0.5f, {}, done, true);
    locateRoutine = StartRoutine(ILocateAgain(index, done));
}

// Scrolls to the same index a second time, after pictures loaded on the way may have changed the
// cells' heights.
Engine::Routine UIChatWindow::ILocateAgain(int index, std::function<void()> onDone) {
    co_await Engine::Wait::Seconds(2);
    if (UIChatListView* list = listView.Get()) list->SmoothScrollTo(index, 2, 0.5f, 0.5f, {}, std::move(onDone), true);
}

// Counterpart of HideList: waits a frame, then fades to full alpha over half a second. The list
// may be gone after the wait, so the Ref is checked.
Engine::Routine FadeInList(Engine::Ref<Engine::Component> list) {
    co_await Engine::Wait::NextFrame();
    if (Engine::Component* c = list.Get()) {
        Engine::UiTween::Fade(Engine::CanvasGroup::GetOrAdd(c->GetGameObject()), 1, 0.5f).SetLink(*c);
    }
}

void HideList(Engine::Component* list) {
    if (list) Engine::CanvasGroup::GetOrAdd(list->GetGameObject()).SetAlpha(0);
}

}  // namespace Brevant::UI::VornChat::Chat

namespace VC = Brevant::UI::VornChat::Chat;
ENGINE_REGISTER_TYPE(VC::UIChatModel);
ENGINE_REGISTER_TYPE(VC::UIChatEndModel);
ENGINE_REGISTER_TYPE(VC::UIChatImageClueNpcModel);
ENGINE_REGISTER_TYPE(VC::UIChatImageNpcModel);
ENGINE_REGISTER_TYPE(VC::UIChatTextClueNpcModel);
ENGINE_REGISTER_TYPE(VC::UIChatTextNpcModel);
ENGINE_REGISTER_TYPE(VC::UIChatImageCluePlayerModel);
ENGINE_REGISTER_TYPE(VC::UIChatImagePlayerModel);
ENGINE_REGISTER_TYPE(VC::UIChatTextCluePlayerModel);
ENGINE_REGISTER_TYPE(VC::UIChatTextPlayerModel);
ENGINE_REGISTER_TYPE(VC::UIChatModelFactory);
ENGINE_REGISTER_TYPE(VC::UIChatMessageAvatar);
ENGINE_INJECTABLE(VC::UIChatMessageAvatar);
ENGINE_REGISTER_TYPE(VC::UIChatMessage);
ENGINE_REGISTER_TYPE(VC::UIChatTextMessage);
ENGINE_REGISTER_TYPE(VC::UIChatTextClueMessage);
ENGINE_REGISTER_TYPE(VC::UIChatImageMessage);
ENGINE_REGISTER_TYPE(VC::UIChatImageClueMessage);
ENGINE_REGISTER_TYPE(VC::UIChatEndMessage);
ENGINE_REGISTER_TYPE(VC::UIChatParams);
ENGINE_REGISTER_TYPE(VC::UIChatListView);
ENGINE_REGISTER_TYPE(VC::UIChatWindow);
ENGINE_INJECTABLE(VC::UIChatWindow);

namespace {
// The value itself carries nothing; initializing it runs the two registrations when the program
// loads. The methods are registered under these strings, so renaming a method does not rename its
// entry.
const bool kInvokables = [] {
    Engine::RegisterInvokable<VC::UIChatWindow>("OnWillLoadMoreMessages", &VC::UIChatWindow::OnWillLoadMoreMessages);
    Engine::RegisterInvokable<VC::UIChatMessageAvatar>("OnShowDetail", &VC::UIChatMessageAvatar::OnShowDetail);
    return true;
}();
}  // namespace
