/*
 * Fills an album dialog with two lists of illustration cards, one for each illustration type it
 * shows. Refresh reads the config records, AlbumCards filters and sorts them, and the resulting
 * models go to a list view, whose holders hand each record to a card's Setup. The card looks up
 * the player's item for the record and draws itself as owned or locked. A card showing a new item
 * reports it to the enclosing list, which collects such items and clears their dirty flags on the
 * next tab switch or on hiding, so the new mark lasts while the tab stays open.
 */
#include "ui/clue/UIIllustrationList.h"

#include <algorithm>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "online/share/ShareApi.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/SignalBus.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustrationModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustration);
ENGINE_INJECTABLE(Brevant::UI::Clue::UIIllustration);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustrationViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustrationListView);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustrationTab);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIIllustrationList);
ENGINE_INJECTABLE(Brevant::UI::Clue::UIIllustrationList);

namespace {
// The value is not read; initialising it runs the lambda at static initialisation, which registers
// the two tab handlers under their string names. Renaming a method leaves its string as it is, and
// whatever looks it up by name depends on that string.
const bool kInvokables = [] {
    using namespace Brevant::UI::Clue;
    Engine::RegisterInvokable<UIIllustrationList>("OnMainTab", &UIIllustrationList::OnMainTab);
    Engine::RegisterInvokable<UIIllustrationList>("OnRoomTab", &UIIllustrationList::OnRoomTab);
    return true;
}();
}  // namespace

namespace Brevant::UI::Clue {

using BusinessLogic::Illustration::ItemIllustration;

// Ownership and shareability gate both buttons, so an illustration shared earlier shows neither
// while sharing is unavailable. Owned, shareable and not yet shared gives the share button with
// "分享解锁大图" and no detail button; once shared, both appear and the label becomes "分享图片".
IllustrationButtons ButtonsFor(bool shareable, bool owned, bool shared) {
    IllustrationButtons b;
    if (!shareable || !owned) return b;
    b.share = true;
    b.detail = shared;
    b.shareText = shared ? "分享图片" : "分享解锁大图";
    return b;
}

// Null records are skipped. The result points at the caller's records rather than copying them, so
// they must outlive the cards.
std::vector<const Config::IllustrationConfig*> AlbumCards(const std::vector<const Config::IllustrationConfig*>& records,
                                                          Defined::IllustrationType type) {
    std::vector<const Config::IllustrationConfig*> cards;
    for (const auto* r : records)
        if (r && r->IllustrationType == type) cards.push_back(r);
    // The less important key is sorted first: the second, stable sort by Order keeps the Id
    // sequence among equal Orders. For (Id 3, Order 1), (Id 1, Order 2), (Id 2, Order 1) the first
    // pass gives Ids 1, 2, 3 and the second 2, 3, 1. Swapping the two sorts would make Id the main
    // key.
    std::stable_sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) { return a->Id < b->Id; });
    std::stable_sort(cards.begin(), cards.end(), [](const auto* a, const auto* b) { return a->Order < b->Order; });
    return cards;
}

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetButton(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}
}  // namespace

// ---- a card ----

void UIIllustration::DescribeType(Engine::TypeBuilder<UIIllustration>& t) {
    t.Field("txtDesc", &UIIllustration::txtDesc)
        .Field("txtShareButton", &UIIllustration::txtShareButton)
        .Field("imgIllustration", &UIIllustration::imgIllustration)
        .Field("uiAddressableImage", &UIIllustration::uiAddressableImage)
        .Field("greyTint", &UIIllustration::greyTint)
        .Field("goDecoOdd", &UIIllustration::goDecoOdd)
        .Field("goDecoEven", &UIIllustration::goDecoEven)
        .Field("goLocked", &UIIllustration::goLocked)
        .Field("goNew", &UIIllustration::goNew)
        .Field("btnShare", &UIIllustration::btnShare)
        .Field("btnShowDetailImage", &UIIllustration::btnShowDetailImage);
}

// The share service may be null; RefreshButtons then treats every illustration as not shareable.
void UIIllustration::Construct(TK::GameBase::IItemGetter& items, Defined::Interfaces::IUIDialogLauncher& launcher,
                               Engine::SignalBus& bus, Support::Share::ShareApi* share) {
    itemGetter = &items;
    dialogLauncher = &launcher;
    signalBus = &bus;
    shareApi = share;
}

void UIIllustration::Awake() {
    if (Engine::Button* b = btnShare.Get()) b->onClick.AddListener(this, &UIIllustration::OnShared);
    if (Engine::Button* b = btnShowDetailImage.Get()) b->onClick.AddListener(this, &UIIllustration::OnShowFullScreenIllustration);
}

// The subscription follows the enabled state. A card enabled before Construct has no bus and hears
// nothing until it is enabled again.
void UIIllustration::OnEnable() {
    if (!signalBus) return;
    shared = signalBus->Connect<BusinessLogic::Signals::OnIllustrationMarkedAsSharedSignal>(
        [this](const BusinessLogic::Signals::OnIllustrationMarkedAsSharedSignal& s) {
            // A card can be bound to another record later, so the item is compared when the signal
            // arrives. The null test matters because a locked card's item is null too and would
            // match a signal carrying no illustration.
            if (s.Illustration && s.Illustration == itemIllustration) RefreshButtons();
        });
}

void UIIllustration::OnDisable() { shared = {}; }

// Runs each time a holder is bound, possibly on a card that showed another record, so each state
// is set both on and off instead of relying on the prefab's defaults.
void UIIllustration::Setup(const Config::IllustrationConfig* record) {
    config = record;
    if (!config) return;
    // The decoration follows the parity of the configured Order, not the position in the list:
    // neighbours with Orders 1 and 3 both get the odd one.
    const bool odd = config->Order % 2 != 0;
    SetActive(goDecoOdd, odd);
    SetActive(goDecoEven, !odd);
    itemIllustration = itemGetter ? itemGetter->GetItem<ItemIllustration>(config->Id) : nullptr;
    const bool owned = itemIllustration != nullptr;
    const bool isNew = owned && itemIllustration->IsDirty();
    SetActive(goNew, isNew);
    // The dirty flag is only read here. Clearing it at once would drop the new mark when the same
    // card is bound again during scrolling, so the list clears it later.
    if (isNew) {
        if (auto* list = GetGameObject().GetComponentInParent<UIIllustrationList>(true)) list->AddFirstShowIllustration(itemIllustration);
    }
    SetActive(goLocked, !owned);
    if (Engine::Text* text = txtDesc.Get()) text->SetText(owned ? config->Description : config->UnlockCondition);
    if (Engine::Image* image = imgIllustration.Get())
        image->SetColor32(owned ? Engine::Color32{255, 255, 255, 255} : greyTint);
    if (TK::Addressable::UIAddressableImage* loader = uiAddressableImage.Get()) {
        // The reference is checked before loading; an empty or unknown one is logged with the
        // record's Id and no load is started.
        if (!config->ImageRef.empty() && Engine::AssetDatabase::Current().Contains(config->ImageRef)) {
            loader->LoadAsync(Engine::AssetReference(config->ImageRef), false);
        } else {
            TK::TKLog::LogError("[UIIllustration]插画{0}的图片[{1}]不存在", config->Id, config->ImageRef);
        }
    }
    // Has to follow the item lookup above, since the buttons depend on whether the item exists and
    // was shared.
    RefreshButtons();
}

void UIIllustration::RefreshButtons() {
    const IllustrationButtons b = ButtonsFor(shareApi && shareApi->GetShareableState(), itemIllustration != nullptr,
                                             itemIllustration && itemIllustration->HasShared());
    SetButton(btnShare, b.share);
    SetButton(btnShowDetailImage, b.detail);
    // The label is written only while the share button shows; a hidden button keeps its previous
    // text.
    if (Engine::Text* text = txtShareButton.Get(); text && b.share) text->SetText(b.shareText);
}

void UIIllustration::OnShared() {
    // A tap while two or more fingers are down is ignored, as is one on a locked card.
    if (Engine::Input::TouchCount() >= 2 || !config || !itemIllustration || !dialogLauncher) return;
    std::vector<std::any> arguments;
    // std::any stores the pointer with its exact type, so the dialog must cast to a pointer to
    // const IllustrationConfig.
    arguments.emplace_back(config);
    dialogLauncher->Prepare(Defined::UiDialogType("UIShareIllustration")).SetArguments(std::move(arguments)).Launch();
}

// Does not test whether the illustration was shared; it relies on RefreshButtons showing this
// button only after sharing.
void UIIllustration::OnShowFullScreenIllustration() {
    if (Engine::Input::TouchCount() >= 2 || !config || !itemIllustration || !dialogLauncher) return;
    std::vector<std::any> arguments;
    arguments.emplace_back(config);
    dialogLauncher->Prepare(Defined::UiDialogType("UIFullScreenIllustration")).SetArguments(std::move(arguments)).Launch();
}

void UIIllustrationViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) uiIllustration = r->GetGameObject().GetComponentInChildren<UIIllustration>(true);
}

void UIIllustrationViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked, so this holder may only be used with lists of UIIllustrationModel,
    // which is what Refresh builds.
    if (UIIllustration* card = uiIllustration.Get()) card->Setup(static_cast<UIIllustrationModel&>(model).IllustrationConfig);
}

// ---- the tabs ----

void UIIllustrationTab::DescribeType(Engine::TypeBuilder<UIIllustrationTab>& t) {
    t.Field("toggle", &UIIllustrationTab::toggle)
        .Field("illustrationType", &UIIllustrationTab::illustrationType)
        .Field("onToggleChangedEvent", &UIIllustrationTab::onToggleChangedEvent);
}

void UIIllustrationTab::Awake() {
    if (TK::UI::Toggle::ToggleBase* t = toggle.Get()) t->onValueChanged.AddListener(this, &UIIllustrationTab::OnValueChanged);
}

// Switching tabs turns one toggle off and another on; only the one turned on reports its type,
// while the event fires for both changes.
void UIIllustrationTab::OnValueChanged(bool value) {
    if (value && ActOnSelectIllustrationType) ActOnSelectIllustrationType(illustrationType);
    onToggleChangedEvent.Invoke(value);
}

// ---- the album ----

void UIIllustrationList::DescribeType(Engine::TypeBuilder<UIIllustrationList>& t) {
    t.Field("btnHide", &UIIllustrationList::btnHide)
        .Field("mainlineToggle", &UIIllustrationList::mainlineToggle)
        .Field("mainLineListView", &UIIllustrationList::mainLineListView)
        .Field("interactionRoomListView", &UIIllustrationList::interactionRoomListView);
}

void UIIllustrationList::Awake() {
    UiDialog::Awake();
    // The dialog is looked up through the reference at each click, and the click does nothing if
    // it is gone.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIIllustrationList>(this)] {
        if (UIIllustrationList* list = self.Get()) list->Hide();
    });
}

void UIIllustrationList::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // Emptied without touching the flags: ShowMainList starts by marking whatever is still
    // collected as seen.
    firstShowIllustrations.clear();
    if (TK::UI::Toggle::ToggleBase* t = mainlineToggle.Get()) t->SetIsOn(true);
    // Called directly, so the main list is filled even if the toggle was already on and reports no
    // change.
    ShowMainList();
}

void UIIllustrationList::OnWillHide() {
    SetFirstShowIllustrationDirtyFalse();
    UiDialog::OnWillHide();
}

namespace {
// The object stays active, so its cards remain enabled and keep listening for the shared signal
// while out of sight.
void Show(const Engine::Ref<UIIllustrationListView>& view, bool shown) {
    // Scaled to nothing, the hidden list keeps its place.
    if (UIIllustrationListView* v = view.Get()) v->GetGameObject().GetTransform().SetLocalScale(shown ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0});
}
}  // namespace

void UIIllustrationList::ShowMainList() {
    // Comes before the refresh, because binding cards collects new items again; flushing
    // afterwards could clear the flags of items that have only just appeared.
    SetFirstShowIllustrationDirtyFalse();
    Show(interactionRoomListView, false);
    Show(mainLineListView, true);
    RefreshMainLineList();
}

void UIIllustrationList::ShowInteractionRoomList() {
    SetFirstShowIllustrationDirtyFalse();
    Show(mainLineListView, false);
    Show(interactionRoomListView, true);
    RefreshInteractionRoomList();
}

// Rebuilds the models from scratch; without a config factory the list is shown empty.
void UIIllustrationList::Refresh(ModelList& models, Defined::IllustrationType type, UIIllustrationListView* view) {
    models.clear();
    std::vector<const Config::IllustrationConfig*> records;
    if (configFactory) {
        auto* all = configFactory->CreateConfigCollection<Config::IllustrationConfig>();
        for (const Config::IllustrationConfig* c : *all) records.push_back(c);
        // Only the collection is disposed of here. The record pointers go on into the models, so
        // the records themselves must outlive it.
        all->Dispose();
    }
    for (const Config::IllustrationConfig* card : AlbumCards(records, type)) {
        auto model = std::make_shared<UIIllustrationModel>();
        model->IllustrationConfig = card;
        models.push_back(std::move(model));
    }
    if (view) view->RefreshItems(models);
}

void UIIllustrationList::RefreshMainLineList() {
    Refresh(mainModels, Defined::IllustrationType::MainLine, mainLineListView.Get());
}

void UIIllustrationList::RefreshInteractionRoomList() {
    Refresh(interactionRoomModels, Defined::IllustrationType::InteractionRoom, interactionRoomListView.Get());
}

// A card bound repeatedly reports the same item again, so duplicates are dropped. The pointers are
// not owned and must stay valid until the next flush.
void UIIllustrationList::AddFirstShowIllustration(ItemIllustration* item) {
    if (item && std::find(firstShowIllustrations.begin(), firstShowIllustrations.end(), item) == firstShowIllustrations.end())
        firstShowIllustrations.push_back(item);
}

// Marks already on screen do not change here; a card loses its mark the next time Setup runs.
void UIIllustrationList::SetFirstShowIllustrationDirtyFalse() {
    for (ItemIllustration* item : firstShowIllustrations) item->SetIsDirty(false);
    firstShowIllustrations.clear();
}

}  // namespace Brevant::UI::Clue
