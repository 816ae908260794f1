/*
 * Shows a contact's vent props in two tabs, sells the locked ones and plays a scene for the owned
 * ones. Opening the dialog resolves the contact, hands it to the shared CurrentContactGetter,
 * builds one sorted model list per tab and fills the beat grid; holders then bind each model's
 * config to a cell. A tapped cell either opens the shared unlock panel or uses the prop on the
 * contact it reads back from that getter. Ownership and free use are looked up afresh, and signals
 * for a picked prop, a used prop and a new day tell the cells and lists when to look again.
 */
#include "ui/room/UIVent.h"

#include <algorithm>
#include <string>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/room/InteractionRoomApp.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/room/ItemProp.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/assets/AssetReference.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimation.h"
#include "ui/room/UIDressUp.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIPaymentInfo.h"
#include "ui/widgets/FloatingText.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::UI::Room {

using BusinessLogic::VornChat::Contact::ItemContact;

namespace {

// The load is asynchronous and an empty address starts none, so the image then keeps what it had.
void LoadPicture(TK::Addressable::UIAddressableImageV3* image, const std::string& address) {
    if (image && !address.empty()) image->LoadAsync(Engine::AssetReference(address));
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

// ---- the unlock panel ----

void UIPropItemDetail::DescribeType(Engine::TypeBuilder<UIPropItemDetail>& t) {
    t.Field("txtName", &UIPropItemDetail::txtName)
        .Field("txtPropName", &UIPropItemDetail::txtPropName)
        .Field("imgProp", &UIPropItemDetail::imgProp)
        .Field("txtDesc", &UIPropItemDetail::txtDesc)
        .Field("aniShow", &UIPropItemDetail::aniShow)
        .Field("aniHide", &UIPropItemDetail::aniHide)
        .Field("btnHide", &UIPropItemDetail::btnHide)
        .Field("btnConfirm", &UIPropItemDetail::btnConfirm)
        .Field("uiPaymentInfo", &UIPropItemDetail::uiPaymentInfo);
}

void UIPropItemDetail::Awake() {
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener(this, &UIPropItemDetail::Hide);
    if (Engine::Button* b = btnConfirm.Get()) b->onClick.AddListener(this, &UIPropItemDetail::OnConfirm);
}

// May be called while the panel is open: the texts, picture and price change to the new prop, and
// isShowing_ keeps the opening animation from playing again. A null prop is still stored, which
// leaves OnConfirm with nothing to buy.
void UIPropItemDetail::Show(const Config::PropConfig* prop) {
    propConfig_ = prop;
    if (!prop) return;
    if (Engine::Button* b = btnHide.Get()) b->GetGameObject().SetActive(true);
    LoadPicture(imgProp.Get(), prop->Image);
    SetText(txtName, "解锁发泄道具");
    // A panel reopened while it is still closing has isShowing_ false already, so the closing
    // animation is stopped here and the opening one plays; otherwise both would run on the same
    // panel.
    if (UIAnimation::UIAnimation* hide = aniHide.Get(); hide && hide->IsRunning()) hide->StopAnimation(nullptr);
    if (UIAnimation::UIAnimation* show = aniShow.Get(); show && !isShowing_) show->StartAnimation(this, nullptr);
    isShowing_ = true;
    SetText(txtPropName, prop->Name);
    SetText(txtDesc, prop->StrDesc);
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Show(prop->UnlockCommodity.Get(), {});
}

// The button and the price are cleared even if the panel is not showing, but the closing animation
// plays only after a Show, so a second Hide has no visible effect.
void UIPropItemDetail::Hide() {
    if (Engine::Button* b = btnHide.Get()) b->GetGameObject().SetActive(false);
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Clean();
    if (!isShowing_) return;
    if (UIAnimation::UIAnimation* show = aniShow.Get(); show && show->IsRunning()) show->StopAnimation(nullptr);
    if (UIAnimation::UIAnimation* hide = aniHide.Get()) hide->StartAnimation(this, nullptr);
    isShowing_ = false;
}

// The commodity is read from the prop of the latest Show. Hide leaves propConfig_ set, so it is
// the closed panel, not a cleared field, that ends the offer.
void UIPropItemDetail::OnConfirm() {
    if (purchase_ && propConfig_) purchase_->TryToPurchase(propConfig_->UnlockCommodity.Get(), nullptr, true);
    Hide();  // whether or not the purchase went through
}

// ---- a cell ----

void UIVentPropItem::DescribeType(Engine::TypeBuilder<UIVentPropItem>& t) {
    t.Field("txtLockedName", &UIVentPropItem::txtLockedName)
        .Field("txtUnlockedName", &UIVentPropItem::txtUnlockedName)
        .Field("txtConsumeGCoin", &UIVentPropItem::txtConsumeGCoin)
        .Field("imgIcon", &UIVentPropItem::imgIcon)
        .Field("goLocked", &UIVentPropItem::goLocked)
        .Field("goUnlocked", &UIVentPropItem::goUnlocked)
        .Field("goFree", &UIVentPropItem::goFree)
        .Field("goConsumeGCoin", &UIVentPropItem::goConsumeGCoin)
        .Field("uiPaymentInfo", &UIVentPropItem::uiPaymentInfo)
        .Field("btn", &UIVentPropItem::btn);
}

void UIVentPropItem::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, UIPropItemDetail* detail,
                               BusinessLogic::Currency::ICurrencyConsumer& wallet, CurrentContactGetter* contact,
                               UIFloatingTextGenerator* floating,
                               BusinessLogic::InteractiveRoom::InteractionRoomGetter& room,
                               Defined::Interfaces::IUIDialogLauncher& launcher) {
    items_ = &items;
    bus_ = &bus;
    detail_ = detail;
    wallet_ = &wallet;
    contact_ = contact;
    floating_ = floating;
    room_ = &room;
    launcher_ = &launcher;
    // A cell that is already active when its services arrive subscribes now, since Listen does
    // nothing as long as bus_ is null.
    if (IsActiveAndEnabled()) Listen();
}

void UIVentPropItem::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIVentPropItem::OnClick);
}

// Both connections are made and dropped together, so testing picked_ is enough to keep a repeated
// call from subscribing twice. The handlers capture a Ref, which gives null once the cell is
// destroyed.
void UIVentPropItem::Listen() {
    if (!bus_ || picked_.IsConnected()) return;
    const Engine::Ref<UIVentPropItem> self(this);
    picked_ = bus_->Connect<BusinessLogic::Signals::OnPropPickedSignal>(
        [self](const BusinessLogic::Signals::OnPropPickedSignal& s) {
            UIVentPropItem* item = self.Get();
            if (item && item->config_ && s.PropConfig == item->config_) item->RefreshUnlockState();
        });
    // Not filtered by prop, unlike the pick above: the free use belongs to the room, so using one
    // prop can change the free mark on the other cells too.
    used_ = bus_->Connect<BusinessLogic::Signals::OnUseVentPropSignal>(
        [self](const BusinessLogic::Signals::OnUseVentPropSignal&) {
            if (UIVentPropItem* item = self.Get(); item && item->config_) item->RefreshFreeState();
        });
}

// Emptying picked_ also reopens the guard in Listen, so the cell can subscribe again later.
void UIVentPropItem::OnDisable() {
    picked_ = {};
    used_ = {};
}

// Also runs when a recycled cell gets another prop, so both states are worked out anew. With a
// null config the cell keeps its old look but ignores taps and signals.
void UIVentPropItem::Setup(const Config::VentPropConfig* config) {
    config_ = config;
    if (!config) return;
    LoadPicture(imgIcon.Get(), config->Image);
    RefreshUnlockState();
    RefreshFreeState();
}

bool UIVentPropItem::HasUnlock() const { return config_ && items_ && items_->HasItem(config_->Id); }

// Without a room the answer is false, so the cell shows the price and a tap has to pay it.
bool UIVentPropItem::IsFree() const {
    const BusinessLogic::InteractiveRoom::ItemInteractionRoom* room = room_ ? room_->Get() : nullptr;
    return room && room->CanFreeUseVentProp();
}

// Writes the name only into the label of the side about to be shown, as the other side is switched
// off below. The payment info follows the same choice: an owned prop hides it, a locked one shows
// the unlock commodity.
void UIVentPropItem::RefreshUnlockState() {
    if (!config_) return;
    const bool owned = HasUnlock();
    if (owned) {
        SetText(txtUnlockedName, config_->Name);
        SetText(txtConsumeGCoin, std::to_string(config_->UsePrice.Num));
    } else {
        SetText(txtLockedName, config_->Name);
    }
    SetActive(goUnlocked, owned);
    SetActive(goLocked, !owned);
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) {
        if (owned) price->Hide();
        else price->Show(config_->UnlockCommodity.Get(), {});
    }
}

void UIVentPropItem::RefreshFreeState() {
    const bool free = IsFree();
    SetActive(goFree, free);
    SetActive(goConsumeGCoin, !free);
}

// A null config_ mutes the cell: OnClick and both signal handlers check it, so a recycled cell
// does not react for the prop it showed before. The next Setup brings it back.
void UIVentPropItem::Clean() {
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Clean();
    config_ = nullptr;
}

// The order matters: ownership, then the prop item and contact, then the scene, then the payment.
// Each check that fails returns before the wallet is touched.
void UIVentPropItem::OnClick() {
    if (!config_ || !items_) return;
    if (!HasUnlock()) {
        if (detail_) detail_->Show(config_);
        return;
    }
    auto* prop = items_->GetItem<BusinessLogic::VentProp::ItemVentProp>(config_->Id);
    ItemContact* contact = contact_ ? contact_->Get() : nullptr;
    if (!prop || !contact) {
        TK::TKLog::LogError("[UIVent]道具{0}没有可发泄的联系人", config_->Id);
        return;
    }
    // Drawn before anything is paid: a prop without a scene costs nothing and changes nothing.
    const Content::DialogueTreeRef tree = config_->GetRandomDialogueTree();
    if (!tree.IsSet()) {
        TK::TKLog::LogError("[UIVent]发泄道具{0}没有配置剧情(DialogueTrees)", config_->Id);
        return;
    }
    if (!IsFree()) {
        // A refused payment ends the tap here, before the scene starts and before the prop is
        // used. The purchase signal below therefore reports only uses that were really paid, with
        // a quantity of 1; a free use skips both.
        if (!wallet_ || !wallet_->TryToConsume(&config_->UsePrice, std::to_string(config_->Id), true)) return;
        if (bus_)
            bus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(&config_->UsePrice, "VentPropItem",
                                                                     std::to_string(config_->Id), 1));
    }
    if (launcher_) {
        std::vector<std::any> arguments;
        arguments.emplace_back(tree);
        // Built now and copied into the callback, so the text stays right even if the cell has
        // been bound to another prop when the scene closes. With InteractionPointNum 5 the text is
        // "+5".
        const std::string gained = "+" + std::to_string(config_->InteractionPointNum);
        UIFloatingTextGenerator* floating = floating_;
        launcher_->Prepare(Defined::UiDialogType("UINotRecordSceneChat"))
            .SetArguments(std::move(arguments))
            .AddQuitCallback([floating, gained] {
                if (floating) floating->Generate(gained);
            })
            .Launch();
    }
    prop->Use(*contact);
}

// ---- the grids ----

void UIVentPropViewsHolder::CollectViews() {
    // The component is looked up once per holder and kept; later binds and recycling go through
    // this Ref.
    if (Engine::RectTransform* r = Root()) ui = r->GetGameObject().GetComponent<UIVentPropItem>();
}

// The unchecked cast holds because both grids are filled from lists of UIVentPropModel; another
// model type in them would break it.
void UIVentPropViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    if (UIVentPropItem* item = ui.Get()) item->Setup(static_cast<UIVentPropModel&>(model).Config);
}

void UIVentPropViewsHolder::OnBeforeRecycledOrDisabled() {
    if (UIVentPropItem* item = ui.Get()) item->Clean();
}

// Gives null for an index whose cell is scrolled out of view, so callers must check the result.
UIVentPropItem* UIVentPropGrid::VisibleItem(int index) const {
    UIVentPropViewsHolder* holder = GetCellViewsHolderIfVisible(index);
    return holder ? holder->ui.Get() : nullptr;
}

// ---- the dialog ----

void UIVent::DescribeType(Engine::TypeBuilder<UIVent>& t) {
    t.Field("btnHide", &UIVent::btnHide)
        .Field("uiBeatPropGrid", &UIVent::uiBeatPropGrid)
        .Field("uiThreatenPropGrid", &UIVent::uiThreatenPropGrid)
        .Field("btnBeat", &UIVent::btnBeat)
        .Field("BtnThreaten", &UIVent::BtnThreaten)
        .Field("uiContactProperty", &UIVent::uiContactProperty)
        .Field("txtName", &UIVent::txtName)
        .Field("dressUpRoot", &UIVent::dressUpRoot)
        .Field("contactRelatedPrefabFactory", &UIVent::contactRelatedPrefabFactory);
}

void UIVent::Construct(Config::Helper::ConfigCollectionFactory& records, Engine::SignalBus& bus,
                       TK::GameBase::IItemGetter& items, CurrentContactGetter* contact) {
    records_ = &records;
    bus_ = &bus;
    items_ = &items;
    contact_ = contact;
}

void UIVent::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnBeat.Get()) b->onClick.AddListener(this, &UIVent::ShowBeatProp);
    if (Engine::Button* b = BtnThreaten.Get()) b->onClick.AddListener(this, &UIVent::ShowThreatenProp);
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIVent>(this)] {
        if (UIVent* dialog = self.Get()) dialog->Hide();
    });
}

void UIVent::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The launcher hands a single argument over as itself.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    contactConfig_ = asked ? *asked : nullptr;
    // A contact that is not owned is logged but does not stop the show: the name stays empty,
    // while the props are still listed because BuildModels needs only the config.
    ItemContact* item = contactConfig_ && items_ ? items_->GetItem<ItemContact>(contactConfig_->Id) : nullptr;
    if (!item) TK::TKLog::LogError("[UIVent]未拥有联系人{0}", contactConfig_ ? contactConfig_->Id : 0);
    if (UIContactPropertyDynamic* property = uiContactProperty.Get(); property && item) property->Setup(*item);
    // Handed on even when null, so that cells do not go on using the contact of an earlier show.
    // OnClick then logs an error and charges nothing.
    if (contact_) contact_->Setup(item);
    SetText(txtName, item && item->Config() ? item->Config()->Name + "的虚拟空间" : std::string());

    BuildModels();
    // Every show starts on the beat tab, whichever was open at the last close.
    beatPropShowing_ = threatenPropShowing_ = false;
    // Must follow BuildModels, since it fills the grid from beatModels_. With both flags cleared
    // it cannot return early, so a reopened dialog gets the new contact's props.
    ShowBeatProp();

    if (ContactRelatedPrefabFactory* factory = contactRelatedPrefabFactory.Get(); factory && contactConfig_) {
        // The earlier figure goes first, so showing again without a hide in between does not leave
        // two figures under dressUpRoot.
        factory->DespawnAll();
        if (Engine::GameObject* figure = factory->Spawn(contactConfig_, dressUpRoot.Get())) {
            if (UIDressUp* dressUp = figure->GetComponent<UIDressUp>()) dressUp->Setup(contactConfig_);
        }
    }
    if (bus_) {
        const Engine::Ref<UIVent> self(this);
        // Subscribed after the lists are built and dropped in OnWillHide, so the handlers work on
        // the models of the current show.
        picked_ = bus_->Connect<BusinessLogic::Signals::OnPropPickedSignal>(
            [self](const BusinessLogic::Signals::OnPropPickedSignal& s) {
                if (UIVent* dialog = self.Get()) dialog->OnPropPicked(s.PropConfig);
            });
        newDay_ = bus_->Connect<BusinessLogic::Signals::OnNewDayArrivedSignal>(
            [self](const BusinessLogic::Signals::OnNewDayArrivedSignal&) {
                if (UIVent* dialog = self.Get()) dialog->OnNewDayArrived();
            });
    }
}

// The signals are dropped before the models are cleared, so no handler refreshes a grid from the
// emptied lists. The base class comes last, the reverse of OnWillShow.
void UIVent::OnWillHide() {
    picked_ = {};
    newDay_ = {};
    if (ContactRelatedPrefabFactory* factory = contactRelatedPrefabFactory.Get()) factory->DespawnAll();
    ReturnModels();
    UiDialog::OnWillHide();
}

void UIVent::ReturnModels() {
    beatModels_.clear();
    threatenModels_.clear();
}

// Starts from empty lists, so repeated shows do not pile up rows. Records of other contacts are
// skipped, and a record of an unknown type is logged and left out of both tabs.
void UIVent::BuildModels() {
    ReturnModels();
    if (!records_ || !contactConfig_) return;
    auto* props = records_->CreateConfigCollection<Config::VentPropConfig>();
    for (const Config::VentPropConfig* prop : *props) {
        if (prop->BelongContact.Get() != contactConfig_) continue;
        auto model = std::make_shared<UIVentPropModel>();
        model->Config = prop;
        switch (prop->VentPropType) {
            case Defined::VentPropType::Threaten: threatenModels_.push_back(std::move(model)); break;
            case Defined::VentPropType::Beat: beatModels_.push_back(std::move(model)); break;
            default:
                TK::TKLog::LogError("[UIVent]未定义的类型{0}", static_cast<int>(prop->VentPropType));
                break;
        }
    }
    // Only the collection ends here. The models keep pointers to its records, so the records
    // themselves have to outlive it.
    props->Dispose();
    Sort(beatModels_);
    Sort(threatenModels_);
}

// Owned props come first, then the lower Order. An owned prop with Order 5 goes before a locked
// one with Order 1, giving -1, while two owned props with Orders 7 and 2 give 1, so the second
// leads. A missing config counts as not owned with Order 0. Comparing instead of subtracting keeps
// extreme Orders from overflowing.
int UIVent::SortModels(const UIVentPropModel& x, const UIVentPropModel& y) const {
    const bool ownX = items_ && x.Config && items_->HasItem(x.Config->Id);
    const bool ownY = items_ && y.Config && items_->HasItem(y.Config->Id);
    if (ownX != ownY) return ownX ? -1 : 1;
    const int orderX = x.Config ? x.Config->Order : 0, orderY = y.Config ? y.Config->Order : 0;
    return orderX < orderY ? -1 : (orderX > orderY ? 1 : 0);
}

// Stable, so props that compare equal keep their places: the collection's order at first, and
// their current order when a pick sorts the list again.
void UIVent::Sort(ModelList& models) const {
    std::stable_sort(models.begin(), models.end(),
                     [this](const auto& a, const auto& b) { return SortModels(*a, *b) < 0; });
}

// Runs at every tab change, not just the first. The jump to the top is skipped for an empty list,
// which has no item 0.
void UIVent::Fill(UIVentPropGrid* grid, const ModelList& models) {
    if (!grid) return;
    grid->Init();
    grid->RefreshItems(models);
    if (!models.empty()) grid->ScrollTo(0);
}

// The early return keeps a tap on the open tab from refilling the grid and throwing the player
// back to the top. The other grid is scaled to zero rather than deactivated, so its cells stay
// enabled and keep their signal connections.
void UIVent::ShowBeatProp() {
    if (beatPropShowing_) return;
    beatPropShowing_ = true;
    threatenPropShowing_ = false;
    if (UIVentPropGrid* g = uiBeatPropGrid.Get()) g->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
    if (UIVentPropGrid* g = uiThreatenPropGrid.Get()) g->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    Fill(uiBeatPropGrid.Get(), beatModels_);
}

// Mirrors ShowBeatProp; the two flags must change together, because OnNewDayArrived uses them to
// find the visible grid.
void UIVent::ShowThreatenProp() {
    if (threatenPropShowing_) return;
    threatenPropShowing_ = true;
    beatPropShowing_ = false;
    if (UIVentPropGrid* g = uiThreatenPropGrid.Get()) g->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
    if (UIVentPropGrid* g = uiBeatPropGrid.Get()) g->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    Fill(uiThreatenPropGrid.Get(), threatenModels_);
}

// The cast filters out props of other kinds, and a null prop as well. A pick changes ownership and
// so the order: a locked prop in fourth place behind two owned ones moves up among the owned. The
// grid is refreshed without Fill, so there is no jump to the top here, and a hidden tab is updated
// too.
void UIVent::OnPropPicked(const Config::PropConfig* prop) {
    const auto* vent = dynamic_cast<const Config::VentPropConfig*>(prop);
    if (!vent || vent->BelongContact.Get() != contactConfig_) return;
    if (vent->VentPropType == Defined::VentPropType::Threaten) {
        Sort(threatenModels_);
        if (UIVentPropGrid* g = uiThreatenPropGrid.Get()) g->RefreshItems(threatenModels_);
    } else if (vent->VentPropType == Defined::VentPropType::Beat) {
        Sort(beatModels_);
        if (UIVentPropGrid* g = uiBeatPropGrid.Get()) g->RefreshItems(beatModels_);
    }
}

// The hidden tab needs nothing here, since opening it runs Fill and binds its cells again. The
// order stays as it is, because a new day changes neither ownership nor Order.
void UIVent::OnNewDayArrived() {
    // The visible tab's cells bind again, so their free marks come back.
    if (beatPropShowing_) {
        if (UIVentPropGrid* g = uiBeatPropGrid.Get()) g->RefreshItems(beatModels_);
    } else if (threatenPropShowing_) {
        if (UIVentPropGrid* g = uiThreatenPropGrid.Get()) g->RefreshItems(threatenModels_);
    }
}

// ---- the installer ----

void UIVentInstaller::DescribeType(Engine::TypeBuilder<UIVentInstaller>& t) {
    t.Field("uiPropItemDetail", &UIVentInstaller::uiPropItemDetail)
        .Field("uiFloatingTextGenerator", &UIVentInstaller::uiFloatingTextGenerator);
}

// The installer owns the contact getter and creates it once, so a repeated install binds the same
// object. The container receives a plain pointer, so the installer must outlive whoever was given
// it. The dialog writes this instance and the cells read it, which is why they must share one
// binding.
void UIVentInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    if (!contact_) contact_ = std::make_unique<CurrentContactGetter>();
    c.Bind<CurrentContactGetter>().FromInstance(contact_.get());
    if (UIPropItemDetail* detail = uiPropItemDetail.Get()) c.Bind<UIPropItemDetail>().FromInstance(detail);
    if (UIFloatingTextGenerator* floating = uiFloatingTextGenerator.Get())
        c.Bind<UIFloatingTextGenerator>().FromInstance(floating);
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::CurrentContactGetter);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIPropItemDetail);
// Types that take services from the container are marked injectable as well as registered; the
// model, holder, grid and installer are registered only.
ENGINE_INJECTABLE(Brevant::UI::Room::UIPropItemDetail);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVentPropItem);
ENGINE_INJECTABLE(Brevant::UI::Room::UIVentPropItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVentPropModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVentPropViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVentPropGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVent);
ENGINE_INJECTABLE(Brevant::UI::Room::UIVent);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIVentInstaller);
