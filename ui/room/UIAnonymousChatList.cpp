/*
 * Lists a contact's anonymous chats, and also drives the entrance that opens the list and the
 * notice for a new topic. UIAnonymousChatList::RefreshUI filters the owned chats by contact, wraps
 * each id in an ongoing or finished model, sorts the models and passes them to the list view. The
 * model's type then selects the prefab and views holder, and the holder looks the chat up by id to
 * set up its row. Beginning an ongoing chat clears its dirty flag, and closing the chat room runs
 * RefreshUI again. The view must receive the item getter before it is refreshed, because each
 * holder copies that pointer on creation.
 */
#include "ui/room/UIAnonymousChatList.h"

#include <algorithm>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::Room {

using BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat;

namespace {

constexpr const char* kNoChat = "仔细探索游戏内容，解锁匿聊话题";

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Compares config records by address, not by id. A null chat, config or contact gives false, so a
// null contact matches nothing, not even a chat whose own contact is null. A true result also
// proves chat non-null, which callers rely on before using it.
bool AimsAt(const ItemAnonymousChat* chat, const Config::ContactConfig* contact) {
    const Config::AnonymousChatConfig* config = chat ? chat->Config() : nullptr;
    return config && contact && config->Contact.Get() == contact;
}

// Replaces the first "{0}" only; 3 is the length of that marker. "Unlock: {0}" with "Day 1" finds
// it at 8 and gives "Unlock: Day 1". A format without the marker comes back unchanged and the
// value is not shown.
std::string Format(const std::string& format, const std::string& value) {
    std::string text = format;
    const auto at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, value);
}

}  // namespace

// Stops at the first match. AimsAt has to be tested first, as it is what rules out a null chat
// before IsDirty is called.
bool HasDirtyAnonymousChatOf(AnonymousChatsGetter& chats, const Config::ContactConfig* contact) {
    for (ItemAnonymousChat* chat : chats.Get()) {
        if (AimsAt(chat, contact) && chat->IsDirty()) return true;
    }
    return false;
}

// ---- rows ----

void UIAnonymousChatRow::DescribeType(Engine::TypeBuilder<UIAnonymousChatRow>& t) {
    t.Field("txtName", &UIAnonymousChatRow::txtName)
        .Field("btnBeginChat", &UIAnonymousChatRow::btnBeginChat)
        .Field("txtUnlockDescription", &UIAnonymousChatRow::txtUnlockDescription)
        .Field("strUnlockDescriptionFormat", &UIAnonymousChatRow::strUnlockDescriptionFormat);
}

void UIAnonymousChatRow::Awake() {
    if (Engine::Button* b = btnBeginChat.Get()) b->onClick.AddListener(this, &UIAnonymousChatRow::OnBeginClicked);
}

// The one listener for both kinds of row: it filters out multi-finger taps, then the virtual
// BeginChat picks the behaviour of the actual row.
void UIAnonymousChatRow::OnBeginClicked() {
    if (Engine::Input::TouchCount() >= 2) return;
    BeginChat();
}

// Resolves the id anew on each call, so the row holds no chat pointer between uses. An id of 0
// means Setup has not run yet, and the result is null.
ItemAnonymousChat* UIAnonymousChatRow::Chat() const {
    return items_ && chatId_ ? items_->GetItem<ItemAnonymousChat>(chatId_) : nullptr;
}

// Without a config the name becomes empty and the description is the format with "{0}" removed, so
// text from an earlier chat does not linger on a reused row.
void UIAnonymousChatRow::Setup(ItemAnonymousChat& chat) {
    chatId_ = chat.ItemId();
    const Config::AnonymousChatConfig* config = chat.Config();
    SetText(txtName, config ? config->Name : std::string());
    SetText(txtUnlockDescription, Format(strUnlockDescriptionFormat, config ? config->UnlockDescription : std::string()));
    if (config) GetGameObject().SetName(config->Name);
}

// Only the fields this row adds; the shared ones are described by UIAnonymousChatRow.
void UIOnGoingAnonymousChat::DescribeType(Engine::TypeBuilder<UIOnGoingAnonymousChat>& t) {
    t.Field("clrNameNew", &UIOnGoingAnonymousChat::clrNameNew)
        .Field("clrNameNormal", &UIOnGoingAnonymousChat::clrNameNormal)
        .Field("goNew", &UIOnGoingAnonymousChat::goNew);
}

// Calls the base Construct for the two shared pointers, then wraps the list in a Ref, which the
// quit callback in BeginChat checks before use.
void UIOnGoingAnonymousChat::Construct(Defined::Interfaces::IUIDialogLauncher& launcher,
                                       TK::GameBase::IItemGetter& items, UIAnonymousChatList* list) {
    UIAnonymousChatRow::Construct(launcher, items);
    list_ = Engine::Ref<UIAnonymousChatList>(list);
}

void UIOnGoingAnonymousChat::Setup(ItemAnonymousChat& chat) {
    UIAnonymousChatRow::Setup(chat);
    RefreshUI();
}

// A chat that can't be found counts as read: the mark is hidden and the normal colour is used.
// Setting both on every call clears what a reused row showed before.
void UIOnGoingAnonymousChat::RefreshUI() {
    const ItemAnonymousChat* chat = Chat();
    const bool dirty = chat && chat->IsDirty();
    if (Engine::GameObject* mark = goNew.Get()) mark->SetActive(dirty);
    if (Engine::Text* name = txtName.Get()) name->SetColor(dirty ? clrNameNew : clrNameNormal);
}

void UIOnGoingAnonymousChat::BeginChat() {
    ItemAnonymousChat* chat = Chat();
    if (!chat || !launcher_) return;
    // Cleared before the launch, and RefreshUI then updates this row at once instead of waiting
    // for the room to close.
    chat->SetIsDirty(false);
    RefreshUI();
    // The quit callback captures this local copy rather than the row, because the row may be bound
    // to another chat or gone by the time the room closes.
    const Engine::Ref<UIAnonymousChatList> list = list_;
    launcher_->Prepare(Defined::UiDialogType::UIAnonymousChatRoom)
        .SetArguments({std::any(chat)})
        .AddQuitCallback([list] {
            // Rebuilding from scratch moves a chat that was finished in the room from the ongoing
            // group to the finished one.
            if (UIAnonymousChatList* shown = list.Get()) shown->RefreshUI();
        })
        .Launch();
}

// Leaves the dirty flag alone and adds no quit callback, so nothing is re-sorted afterwards.
void UIFinishedAnonymousChat::BeginChat() {
    ItemAnonymousChat* chat = Chat();
    if (!chat || !launcher_) return;
    launcher_->Prepare(Defined::UiDialogType::UIAnonymousChatRoom).SetArguments({std::any(chat)}).Launch();
}

// ---- the list ----

void UIAnonymousChatBaseViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    // Asks for the shared base row, so this code serves the ongoing and the finished prefab alike.
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<UIAnonymousChatRow>();
}

// The model carries only an id, so the chat is fetched here on each bind. Setup takes a reference
// and is therefore called only when both row and chat exist.
void UIAnonymousChatBaseViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    const auto& m = static_cast<UIAnonymousChatBaseModel&>(model);
    ItemAnonymousChat* chat = items ? items->GetItem<ItemAnonymousChat>(m.ChatId) : nullptr;
    if (UIAnonymousChatRow* view = row.Get(); view && chat) view->Setup(*chat);
}

// Chooses holder and prefab by the model's runtime type. Each path returns a holder carrying its
// item index, even when the row can't be built, so the caller does not get null.
std::unique_ptr<Engine::ViewsHolder> UIAnonymousChatListView::CreateViewsHolder(int itemIndex) {
    UIAnonymousChatBaseModel* model = ModelAt(itemIndex);
    const UIAnonymousChatParams& p = Params();
    const Engine::TypeInfo* type = model ? &model->CachedType() : nullptr;
    std::unique_ptr<UIAnonymousChatBaseViewsHolder> vh;
    const Engine::GameObject* prefab = nullptr;
    const char* field = "";
    if (type && type->IsA<UIOngoingAnonymousChatModel>()) {
        vh = std::make_unique<UIOngoingAnonymousChatViewsHolder>();
        prefab = p.PfbOnGoingAnonymousChat.Get();
        field = "PfbOnGoingAnonymousChat";
    } else if (type && type->IsA<UIFinishedAnonymousChatModel>()) {
        vh = std::make_unique<UIFinishedAnonymousChatViewsHolder>();
        prefab = p.PfbFinishedAnonymousChat.Get();
        field = "PfbFinishedAnonymousChat";
    } else {
        TK::TKLog::LogError("[UIAnonymousChatListView] 未定义的Model{0}", type ? std::string(type->Name()) : std::string("null"));
        // The base holder's CanPresentModelType returns false for every type, so this placeholder
        // does not offer itself for reuse with a real model.
        vh = std::make_unique<UIAnonymousChatBaseViewsHolder>();
        vh->ItemIndex = itemIndex;
        return vh;
    }
    // The getter and the spawn delegate are put in place before Init, which receives the prefab
    // and the parent to build the row from.
    vh->items = items;
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(p.Pool);
    Engine::RectTransform* content = p.content.Get();
    if (!prefab || !content) {
        // A missing prefab or content parent costs one blank row: the holder is returned without
        // Init.
        TK::TKLog::LogError(this, "[UIAnonymousChatListView]没有配置{0}，该行留空", field);
        vh->ItemIndex = itemIndex;
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// The cast holds because CreateViewsHolder makes only UIAnonymousChatBaseViewsHolder and its
// subclasses. The result is also null when the holder has no row.
UIAnonymousChatRow* UIAnonymousChatListView::VisibleRow(int index) const {
    auto* vh = static_cast<UIAnonymousChatBaseViewsHolder*>(GetItemViewsHolderIfVisible(index));
    return vh ? vh->row.Get() : nullptr;
}

// ---- the dialog ----

void UIAnonymousChatList::DescribeType(Engine::TypeBuilder<UIAnonymousChatList>& t) {
    t.Field("uiAnonymousChatListView", &UIAnonymousChatList::uiAnonymousChatListView)
        .Field("btnHide", &UIAnonymousChatList::btnHide);
}

void UIAnonymousChatList::Construct(AnonymousChatsGetter& chats, TK::GameBase::IItemGetter& items) {
    chats_ = &chats;
    items_ = &items;
}

void UIAnonymousChatList::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIAnonymousChatList>(this)] {
        if (UIAnonymousChatList* dialog = self.Get()) dialog->Hide();
    });
}

void UIAnonymousChatList::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The launcher hands a single argument over as itself; anything else shows an empty list.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it needs
    // the exact type, const included. For a non-empty argument list only the first element counts,
    // and one of another type resets asked to null.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    // A null contact is a valid state: AimsAt rejects each chat and the list comes out empty.
    contact_ = asked ? *asked : nullptr;
    RefreshUI();
}

void UIAnonymousChatList::OnWillHide() {
    UiDialog::OnWillHide();
    // Skipped for a view that was never initialised. An initialised one is emptied before the
    // dialog drops its own models.
    if (UIAnonymousChatListView* view = uiAnonymousChatListView.Get(); view && view->IsInitialized())
        view->RefreshItems({});
    models_.clear();
}

void UIAnonymousChatList::InitModels() {
    models_.clear();
    if (!chats_) return;
    // A copy: the getter's list is shared and never sorted here.
    const std::vector<ItemAnonymousChat*> owned = chats_->Get();
    for (ItemAnonymousChat* chat : owned) {
        if (!AimsAt(chat, contact_)) continue;
        std::shared_ptr<UIAnonymousChatBaseModel> model;
        // The model type is fixed here and later decides the sort group, the prefab and the
        // holder. A chat that finishes afterwards changes group only at the next rebuild.
        if (chat->HasFinished()) model = std::make_shared<UIFinishedAnonymousChatModel>();
        else model = std::make_shared<UIOngoingAnonymousChatModel>();
        model->ChatId = chat->ItemId();
        models_.push_back(std::move(model));
    }
    // Being stable, the sort leaves chats with equal stamps in the order the getter gave them.
    std::stable_sort(models_.begin(), models_.end(),
                     [this](const auto& a, const auto& b) { return SortAnonymousChatModel(*a, *b) < 0; });
}

int UIAnonymousChatList::SortAnonymousChatModel(const UIAnonymousChatBaseModel& x,
                                                const UIAnonymousChatBaseModel& y) const {
    const bool ongoingX = x.CachedType().IsA<UIOngoingAnonymousChatModel>();
    const bool ongoingY = y.CachedType().IsA<UIOngoingAnonymousChatModel>();
    // Past this line both models are of the same kind, so ongoingX alone can select the stamp for
    // the two of them.
    if (ongoingX != ongoingY) return ongoingX ? -1 : 1;
    const ItemAnonymousChat* cx = items_ ? items_->GetItem<ItemAnonymousChat>(x.ChatId) : nullptr;
    const ItemAnonymousChat* cy = items_ ? items_->GetItem<ItemAnonymousChat>(y.ChatId) : nullptr;
    auto stamp = [ongoingX](const ItemAnonymousChat* c) -> std::int64_t {
        // A chat that can't be found gets stamp 0 and so sorts behind those of its group with a
        // positive stamp.
        if (!c) return 0;
        return ongoingX ? c->PickedTimeStamp() : c->FinishedTimeTimeStamp();
    };
    const std::int64_t tx = stamp(cx), ty = stamp(cy);
    // Newest first: with tx = 200 and ty = 100 the result is -1 and x leads. The stamps are
    // compared rather than subtracted because a 64-bit difference may not fit in an int.
    return ty < tx ? -1 : (ty > tx ? 1 : 0);
}

// Runs on each show and again when an ongoing chat's room closes. The models are rebuilt even when
// there is no view to draw them.
void UIAnonymousChatList::RefreshUI() {
    InitModels();
    UIAnonymousChatListView* view = uiAnonymousChatListView.Get();
    if (!view) return;
    // Must come before RefreshItems: CreateViewsHolder copies this pointer into each holder, and a
    // holder without it can't look up its chat.
    view->items = items_;
    view->Init();
    // Passes a copy of the vector, but the shared_ptrs in it point to the same models that models_
    // holds.
    view->RefreshItems(ModelList(models_.begin(), models_.end()));
    if (!models_.empty()) view->ScrollTo(0);
}

void UIAnonymousChatInstaller::InstallBindings() {
    // With no dialog assigned nothing is bound.
    if (UIAnonymousChatList* list = uiAnonymousChatList.Get())
        GetContainer().Bind<UIAnonymousChatList>().FromInstance(list);
}

// ---- the entrance ----

void UIAnonymousChatEntrance::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                                        AnonymousChatsGetter& chats, MessageBox::TipUi::ITipUi& tips) {
    UIEntranceShowUI::Construct(bus, launcher);
    chats_ = &chats;
    tips_ = &tips;
}

void UIAnonymousChatEntrance::Setup(const Config::ContactConfig* contact) {
    // The base goes first because the red dot is worked out from contactConfig_.
    UIEntranceShowUI::Setup(contact);
    RefreshRedDot();
}

// True for any owned chat aimed at the contact, whether read, unread, ongoing or finished. This
// decides if a tap opens the list, while the red dot depends on unread chats alone.
bool UIAnonymousChatEntrance::HasUnlockedAnonymousChat() const {
    if (!chats_) return false;
    for (ItemAnonymousChat* chat : chats_->Get()) {
        if (AimsAt(chat, contactConfig_)) return true;
    }
    return false;
}

bool UIAnonymousChatEntrance::HasDirtyAnonymousChat() const {
    return chats_ && HasDirtyAnonymousChatOf(*chats_, contactConfig_);
}

void UIAnonymousChatEntrance::RefreshRedDot() {
    if (Engine::GameObject* dot = goRedDot.Get()) dot->SetActive(HasDirtyAnonymousChat());
}

void UIAnonymousChatEntrance::OnEnable() {
    // Signals are received only while enabled, so the dot is brought up to date here for whatever
    // changed in between.
    RefreshRedDot();
    if (!bus_) return;
    picked_ = bus_->Connect<BusinessLogic::Signals::OnAnonymousChatPickedSignal>(
        [self = Engine::Ref<UIAnonymousChatEntrance>(this)](const BusinessLogic::Signals::OnAnonymousChatPickedSignal& s) {
            UIAnonymousChatEntrance* entrance = self.Get();
            if (!entrance) return;
            entrance->RefreshRedDot();
            // The owned list may take the new chat in only after this signal.
            if (AimsAt(s.ItemAnonymousChat, entrance->ContactConfig()) && s.ItemAnonymousChat->IsDirty()) {
                if (Engine::GameObject* dot = entrance->goRedDot.Get()) dot->SetActive(true);
            }
        });
}

// Replaces the stored connection with an empty one, the counterpart of the Connect in OnEnable.
void UIAnonymousChatEntrance::OnDisable() { picked_ = {}; }

void UIAnonymousChatEntrance::OnClick() {
    if (Engine::Input::TouchCount() >= 2 || !contactConfig_) return;
    // Checked at tap time rather than cached, so a chat gained since the last Setup already opens
    // the list.
    if (HasUnlockedAnonymousChat()) {
        UIEntranceShowUI::OnClick();
        return;
    }
    if (tips_) tips_->Show(kNoChat, Defined::TipUiType::Normal);
}

// ---- the unlock notice ----

void UIUnlockAnonymousChat::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIUnlockAnonymousChat>(this)] {
        if (UIUnlockAnonymousChat* dialog = self.Get()) dialog->Hide();
    });
}

void UIUnlockAnonymousChat::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Accepts the record either directly or as the first element of an argument list, with the
    // same exact-type rule as in UIAnonymousChatList::OnWillShow.
    const Config::AnonymousChatConfig* const* topic = std::any_cast<const Config::AnonymousChatConfig*>(&param);
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        topic = std::any_cast<const Config::AnonymousChatConfig*>(&list->front());
    // A missing or null record gives an empty text without the brackets; a topic named "A" shows
    // as "【A】".
    SetText(txtName, topic && *topic ? "【" + (*topic)->Name + "】" : std::string());
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatBaseModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOngoingAnonymousChatModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedAnonymousChatModel);
// The shared row is registered as a type only; its two subclasses, each with its own Construct,
// are the injectable ones.
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatRow);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOnGoingAnonymousChat);
ENGINE_INJECTABLE(Brevant::UI::Room::UIOnGoingAnonymousChat);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedAnonymousChat);
ENGINE_INJECTABLE(Brevant::UI::Room::UIFinishedAnonymousChat);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatBaseViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOngoingAnonymousChatViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedAnonymousChatViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatListView);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatList);
ENGINE_INJECTABLE(Brevant::UI::Room::UIAnonymousChatList);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatInstaller);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAnonymousChatEntrance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIAnonymousChatEntrance);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIUnlockAnonymousChat);
