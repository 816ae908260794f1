/*
 * Shows the memories of one contact, or of all, in a grid grouped by year, and plays an owned
 * memory on tap, charging for the first watch. A tab reports its contact id to UIMemoir, which
 * filters the configs into categoryModelList and gives it to the grid; the grid turns it into row
 * cells, and each cell enters a locked or unlocked state. Checked and picked notifications flow
 * back to the unlocked cells, the tabs and the progress texts. The grid keeps a pointer to the
 * category list, so that list must stay alive and be set again after a change.
 */
#include "ui/schedule/UIMemoir.h"

#include <algorithm>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/currency/ICurrency.h"
#include "logic/env/IGameEnv.h"
#include "logic/memory/ItemMemory.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/effects/TriggerActions.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UIPriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoryItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIMemoryItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UILockedMemoryItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIUnlockedMemoryItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIUnlockedMemoryItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoryCellGroupCategory);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoryCellViewHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoirGridParams);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoryGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoirContactTab);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIMemoirContactTab);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIMemoir);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIMemoir);

namespace {
const bool kInvokables = [] {
    using namespace Brevant::UI::Schedule;
    Engine::RegisterInvokable<UIMemoir>("OnClose", &UIMemoir::OnClose);
    Engine::RegisterInvokable<UIMemoir>("OnOpenAlbum", &UIMemoir::OnOpenAlbum);
    Engine::RegisterInvokable<UIUnlockedMemoryItem>("Open", &UIUnlockedMemoryItem::Open);
    return true;
}();
}  // namespace

namespace Brevant::UI::Schedule {

using Keys = Defined::BrevantNotifyKeys;
using BusinessLogic::Memory::ItemMemory;

namespace {
// Gives null both for a context of another type and for a stored null config, so the states need a
// single test.
const Config::MemoryConfig* ConfigOf(const std::any& context) {
    if (const auto* config = std::any_cast<const Config::MemoryConfig*>(&context)) return *config;
    return nullptr;
}
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// A missing picture is named once and the cell goes on without it.
void LoadPicture(const Engine::Ref<TK::Addressable::UIAddressableImage>& image, const Config::MemoryConfig& config,
                 const char* owner) {
    // An unset image reference is a quiet no-op: nothing is loaded and nothing logged.
    TK::Addressable::UIAddressableImage* target = image.Get();
    if (!target) return;
    if (!config.ImageRef.empty() && Engine::AssetDatabase::Current().Contains(config.ImageRef)) {
        target->LoadAsync(Engine::AssetReference(config.ImageRef), false);
    } else {
        TK::TKLog::LogError("[{0}]回忆{1}的图片[{2}]不存在", owner, config.Id, config.ImageRef);
    }
}
// The payload is read as ItemBase first and then narrowed, so a notification about another kind of
// item, or one without an item, gives null and callers can ignore it.
ItemMemory* MemoryOf(const TK::Notification::Notification& notification) {
    auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    return item ? item->ToType<ItemMemory>() : nullptr;
}
}  // namespace

// ---- the cell ----

void UIMemoryItem::DescribeType(Engine::TypeBuilder<UIMemoryItem>& t) {
    t.Field("goDecoration1", &UIMemoryItem::goDecoration1)
        .Field("goDecoration2", &UIMemoryItem::goDecoration2)
        .Field("canvasGroup", &UIMemoryItem::canvasGroup)
        .Field("goHasEndAttached", &UIMemoryItem::goHasEndAttached);
}

// The index decides which of the two decorations is on, and exactly one of them is asked to show
// each time. A null config is valid and is how the grid empties a cell.
void UIMemoryItem::Setup(const Config::MemoryConfig* config, std::int32_t index) {
    memoryConfig = config;
    const bool first = ShowsFirstDecoration(index);
    SetActive(goDecoration1, first);
    SetActive(goDecoration2, !first);
    RefreshUi();
}

void UIMemoryItem::RefreshUi() {
    // The reset precedes the null check, so an emptied cell ends in the default state and does not
    // keep the look of the memory it held before.
    ResetToDefaultState();
    if (!memoryConfig) return;
    const bool owned = itemGetter && itemGetter->HasItem(memoryConfig->Id);
    TransitToState(owned ? "Unlocked" : "Locked", true);
    // The marker depends on the schedule and not on ownership, so it can appear on locked and
    // unlocked cells alike.
    if (Engine::GameObject* marker = goHasEndAttached.Get()) {
        if (ShowEndAttached()) {
            marker->SetActive(true);
            PulseEndMarker(*marker);
        } else {
            // The kill goes by an id made from the marker object, so tweens filed under other
            // markers run on, and a reused cell does not keep animating what it is about to hide.
            Engine::TweenManager::Default().Kill(Engine::TweenId(marker));
            marker->SetActive(false);
        }
    }
}

// True while an ending attached to this memory is still ahead: the config must have EndAttached
// and a valid master schedule, and that schedule must not be finished.
bool UIMemoryItem::ShowEndAttached() const {
    if (!memoryConfig || !memoryConfig->EndAttached || !memoryConfig->MasterSchedule.IsValid()) return false;
    const auto* schedule =
        itemGetter ? itemGetter->GetItem<BusinessLogic::Schedule::ItemSchedule>(memoryConfig->MasterSchedule.ItemId) : nullptr;
    // A schedule the player does not hold counts as unfinished. So no item gives true, an item in
    // another state gives true, and one in Finished gives false.
    return !schedule || schedule->ScheduleState() != Defined::ScheduleState::Finished;
}

// Works through the canvas group and leaves the object active, so a blank cell keeps its place in
// the row while it neither shows nor takes touches.
void UIMemoryItem::SetVisibleAndInteractable(bool value) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(value ? 1.f : 0.f);
        group->SetInteractable(value);
        group->SetBlocksRaycasts(value);
    }
}

void UILockedMemoryItem::DescribeType(Engine::TypeBuilder<UILockedMemoryItem>& t) {
    t.Field("settings", &UILockedMemoryItem::settings)
        .Field("addressableImage", &UILockedMemoryItem::addressableImage)
        .Field("txtUnlockDescription", &UILockedMemoryItem::txtUnlockDescription);
}

void UILockedMemoryItem::OnEnter(const std::any& context) {
    for (const auto& setting : settings) setting.Apply();
    const Config::MemoryConfig* config = ConfigOf(context);
    // Without a config the settings stay applied, but the description and picture are not touched.
    if (!config) return;
    SetText(txtUnlockDescription, config->lockDescription);
    LoadPicture(addressableImage, *config, "UILockedMemoryItem");
}

// Gives the picture back and undoes the settings, so the next state or memory starts from the
// cell's own look.
void UILockedMemoryItem::OnExit() {
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) image->Unload();
    for (const auto& setting : settings) setting.Undo();
}

void UIUnlockedMemoryItem::DescribeType(Engine::TypeBuilder<UIUnlockedMemoryItem>& t) {
    t.Field("settings", &UIUnlockedMemoryItem::settings)
        .Field("addressableImage", &UIUnlockedMemoryItem::addressableImage)
        .Field("goNewMemory", &UIUnlockedMemoryItem::goNewMemory)
        .Field("goHp", &UIUnlockedMemoryItem::goHp)
        .Field("goArrow", &UIUnlockedMemoryItem::goArrow)
        .Field("txtOccurrenceTime", &UIUnlockedMemoryItem::txtOccurrenceTime)
        .Field("txtName", &UIUnlockedMemoryItem::txtName)
        .Field("cost", &UIUnlockedMemoryItem::cost)
        .Field("compArrowHpLoop", &UIUnlockedMemoryItem::compArrowHpLoop)
        .Field("notificationAgent", &UIUnlockedMemoryItem::notificationAgent)
        .Field("btnOpen", &UIUnlockedMemoryItem::btnOpen);
}

// Only addresses are kept, so the services must outlive this object. Each is null until this runs,
// which is why the methods below test them before use.
void UIUnlockedMemoryItem::Construct(BusinessLogic::Currency::ICurrencyConsumer& currencyConsumer, Engine::SignalBus& signalBus,
                                     TK::GameBase::IItemGetter& items, Defined::Interfaces::IUIDialogLauncher& dialogLauncher,
                                     BusinessLogic::Env::IGameEnv& gameEnv) {
    currency = &currencyConsumer;
    bus = &signalBus;
    itemGetter = &items;
    launcher = &dialogLauncher;
    env = &gameEnv;
}

void UIUnlockedMemoryItem::Awake() {
    // Bound once for the object's lifetime, not per state; while the cell is not in this state
    // Open is stopped by the pointers that OnExit clears.
    if (Engine::Button* button = btnOpen.Get()) button->onClick.AddListener(this, &UIUnlockedMemoryItem::Open);
}

// The registration made here is paired with the removal in OnExit, so a cell listens for checked
// memories just while it shows an unlocked one.
void UIUnlockedMemoryItem::OnEnter(const std::any& context) {
    if (Support::Notification::NotificationAgent* agent = notificationAgent.Get())
        agent->RegisterNotification(Keys::EvtOnMemoryChecked,
                                    TK::Notification::NotificationCallback(this, &UIUnlockedMemoryItem::OnMemoryChecked));
    for (const auto& setting : settings) setting.Apply();
    memoryConfig = ConfigOf(context);
    // The item is looked up once and held until OnExit; OnMemoryChecked recognises its own memory
    // by comparing this pointer.
    itemMemory = memoryConfig && itemGetter ? itemGetter->GetItem<ItemMemory>(memoryConfig->Id) : nullptr;
    if (!memoryConfig) return;
    SetText(txtName, memoryConfig->Name);
    const std::optional<Config::MemoryDate> date = Config::ParseOccurrenceTime(memoryConfig->OccurrenceTime);
    // A time that cannot be parsed blanks the text, so a reused cell does not go on showing the
    // date of its former memory.
    SetText(txtOccurrenceTime, date ? MemoryDayText(*date) : std::string());
    LoadPicture(addressableImage, *memoryConfig, "UIUnlockedMemoryItem");
    // Comes last because it reads both memoryConfig and itemMemory.
    RefreshCheckState();
}

// Switches between the two looks of an owned memory: watched shows the arrow, unwatched shows the
// price, its looping effect and the new mark. Each object is set in both branches, because a
// reused cell may come from either look.
void UIUnlockedMemoryItem::RefreshCheckState() {
    // A missing item counts as unwatched.
    const bool checked = itemMemory && itemMemory->HasChecked();
    TriggerAction::LoopTrigger* loop = compArrowHpLoop.Get();
    if (checked) {
        if (loop) loop->StopLoop();
        SetActive(goHp, false);
        SetActive(goArrow, true);
    } else {
        if (loop) loop->StartLoop();
        SetActive(goHp, true);
        SetActive(goArrow, false);
        // This is the same Hp value that Open charges, so the price shown and the price taken
        // agree.
        if (Shop::UIPriceInfo* price = cost.Get(); price && memoryConfig) price->Setup(memoryConfig->Hp);
    }
    SetActive(goNewMemory, !checked);
}

void UIUnlockedMemoryItem::OnMemoryChecked(const TK::Notification::Notification& notification) {
    // The test of itemMemory comes first because MemoryOf gives null for foreign payloads, and
    // null would otherwise equal null and trigger a refresh.
    if (itemMemory && MemoryOf(notification) == itemMemory) RefreshCheckState();
}

void UIUnlockedMemoryItem::OnExit() {
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) image->Unload();
    if (Support::Notification::NotificationAgent* agent = notificationAgent.Get())
        agent->UnregisterNotification(Keys::EvtOnMemoryChecked);
    if (TriggerAction::LoopTrigger* loop = compArrowHpLoop.Get()) loop->StopLoop();
    for (const auto& setting : settings) setting.Undo();
    // With both pointers cleared a late click ends at the first line of Open, and a late
    // notification does not match.
    memoryConfig = nullptr;
    itemMemory = nullptr;
}

// Plays the memory in a fixed order: set the schedule, charge if unwatched, announce, launch, mark
// as watched.
void UIUnlockedMemoryItem::Open() {
    if (Engine::Input::TouchCount() >= 2 || !memoryConfig || !itemMemory) return;
    // Local copies are used from here on because OnExit clears the members, and the charge, the
    // signal or the launch may lead to the cell leaving its state before the last line.
    const Config::MemoryConfig* config = memoryConfig;
    ItemMemory* memory = itemMemory;
    // A memory without EndAttached leaves the current schedule as it is.
    if (config->EndAttached && env) {
        auto* schedule = itemGetter ? itemGetter->GetItem<BusinessLogic::Schedule::ItemSchedule>(config->MasterSchedule.ItemId)
                                    : nullptr;
        env->SetCurrentSchedule(schedule);
    }
    // Read before OnChecked below, since it decides the charge and is also carried by the signal.
    const bool firstTime = !memory->HasChecked();
    // The first watch is paid; a refused charge opens nothing and leaves the memory unwatched.
    if (firstTime && (!currency || !currency->TryToConsume(&config->Hp, std::to_string(config->Id), true))) return;
    // Fired after the charge has gone through, so listeners do not hear of a watch that was
    // refused.
    if (bus) bus->Fire(BusinessLogic::Signals::OnPlayMemoryDialogueSignal(config, firstTime));
    if (launcher) {
        std::vector<std::any> arguments;
        arguments.emplace_back(config->Dialogue);
        launcher->Prepare(Defined::UiDialogType("UIMemorySceneChat")).SetArguments(std::move(arguments)).Launch();
    }
    // Reached on repeat watches as well, not just on the paid first one.
    memory->OnChecked();
}

// ---- the grid ----

void UIMemoryCellGroupCategory::DescribeType(Engine::TypeBuilder<UIMemoryCellGroupCategory>& t) {
    t.Field("txtYear", &UIMemoryCellGroupCategory::txtYear).Field("canvasGroup", &UIMemoryCellGroupCategory::canvasGroup);
}

// Showing and hiding work by alpha alone, so the header object stays in its row and can be used
// again for another year.
void UIMemoryCellGroupCategory::Show(const MemoryCategoryModel& category) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
    SetText(txtYear, MemoryYearText(category.Year));
    shown = true;
}

void UIMemoryCellGroupCategory::Hide() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    shown = false;
}

void UIMemoryCellViewHolder::CollectViews() {
    if (Engine::RectTransform* r = Root()) uiMemoryItem = r->GetGameObject().GetComponent<UIMemoryItem>();
}

void UIMemoryCellViewHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    UIMemoryItem* item = uiMemoryItem.Get();
    if (!item) return;
    auto& cell = static_cast<UIMemoryModel&>(model);
    // Cells of any other type are fillers or year separators and have no memory to show. They are
    // made invisible and set up with null, which also takes a reused cell out of its former state.
    if (cell.Type() == CellType::VALID) {
        item->SetVisibleAndInteractable(true);
        item->Setup(cell.MemoryConfig, cell.Index);
    } else {
        item->SetVisibleAndInteractable(false);
        item->Setup(nullptr, 0);
    }
}

void UIMemoryCellViewHolder::OnBeforeRecycledOrDisabled() {
    // Just the state is reset here; the config is replaced by the next Setup.
    if (UIMemoryItem* item = uiMemoryItem.Get()) item->ResetToDefaultState();
}

// A positive cellsPerRow in the parameters wins; otherwise the grid's own count is used, raised to
// at least 1. So a setting of 0 with a count of 3 gives 3, and with a count of 0 gives 1.
int UIMemoryGrid::CellsPerRowInUse() const {
    return params.cellsPerRow > 0 ? params.cellsPerRow : std::max(GetCellsPerRow(), 1);
}

void UIMemoryGrid::ResetData(const MemoryCategories& newCategories) {
    // Only the address is kept, for LateUpdate to lay the same years out again. The caller must
    // keep the list alive for as long as the grid may use it, so a temporary must not be passed.
    categories = &newCategories;
    lastKnownNumberOfCellsPerGroup = CellsPerRowInUse();
    // The cells are arranged for this exact number per row, so a different number calls for a
    // rebuild and not just a redraw.
    cellModels = MemoryGridCells(newCategories, lastKnownNumberOfCellsPerGroup);
    RefreshItems(cellModels);
}

// A row's kind is told by its first cell: with 3 cells per row, row 2 starts at model 6. If that
// is a year separator the row gets the header height; otherwise, or if there is no such model, the
// cell height.
float UIMemoryGrid::GetInitialItemSize(int rowIndex) {
    const UIMemoryModel* first = ModelAt(rowIndex * std::max(GetCellsPerRow(), 1));
    if (first && first->Type() == CellType::IN_ROW_SEPARATING_CATEGORIES) return params.headerHeight;
    return params.cellSize.y;
}

// Rows are reused for different content, so the year header is made once per row and then shown or
// hidden at each update.
void UIMemoryGrid::OnRowUpdated(GroupViewsHolder& group) {
    Engine::RectTransform* row = group.Root();
    if (!row) return;
    // The search includes inactive objects; a header missed here would be cloned a second time
    // into the same row.
    auto* header = row->GetGameObject().GetComponentInChildren<UIMemoryCellGroupCategory>(true);
    if (!header) {
        const Engine::GameObject* prefab = params.rowHeaderPrefab.Get();
        if (!prefab) {
            TK::TKLog::LogError("[UIMemoryGrid]没有设置年份标题的模板");
            return;
        }
        // Parented to the row, which is what lets the search above find it at the next update.
        Engine::GameObject* copy = Engine::Instantiate(*prefab, &row->GetGameObject());
        header = copy ? copy->GetComponent<UIMemoryCellGroupCategory>() : nullptr;
        if (!header) return;
    }
    // A row without active cells has no first model and gets its header hidden. With 3 per row,
    // row 4 reads model 12.
    const UIMemoryModel* first = group.NumActiveCells > 0 ? ModelAt(group.ItemIndex * std::max(GetCellsPerRow(), 1)) : nullptr;
    const auto* category = first ? dynamic_cast<const MemoryCategoryModel*>(first->ParentCategory()) : nullptr;
    if (first && first->Type() == CellType::IN_ROW_SEPARATING_CATEGORIES && category) {
        header->Show(*category);
    } else {
        // Needed for ordinary rows too, as a reused row may still show the year it carried before.
        header->Hide();
    }
}

// The check runs before the base update, so the base works on the new layout in the same frame. If
// the count goes from 3 to 4, ResetData rebuilds from the same years and stores 4, and the next
// frame finds nothing to do. A positive cellsPerRow in the parameters never triggers this.
void UIMemoryGrid::LateUpdate() {
    // A new width that changes the cells per row lays the years out again.
    if (categories && IsInitialized() && params.cellsPerRow <= 0 && GetCellsPerRow() != lastKnownNumberOfCellsPerGroup)
        ResetData(*categories);
    OsaBaseGridAdapter::LateUpdate();
}

// ---- the tabs ----

void UIMemoirContactTab::DescribeType(Engine::TypeBuilder<UIMemoirContactTab>& t) {
    t.Field("toggle", &UIMemoirContactTab::toggle)
        .Field("txtName", &UIMemoirContactTab::txtName)
        .Field("goRedDot", &UIMemoirContactTab::goRedDot)
        .Field("contactConfig", &UIMemoirContactTab::contactConfig)
        .Field("receiver", &UIMemoirContactTab::receiver)
        .Field("urlPage", &UIMemoirContactTab::urlPage)
        .Field("onToggleChangedEvent", &UIMemoirContactTab::onToggleChangedEvent);
}

// Both events lead to one handler, since watching a memory and gaining one can each change whether
// the red dot is due.
void UIMemoirContactTab::Awake() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get()) {
        agent->RegisterNotification(Keys::EvtOnMemoryChecked,
                                    TK::Notification::NotificationCallback(this, &UIMemoirContactTab::OnMemoryNotification));
        agent->RegisterNotification(Keys::EvtOnItemMemoryPicked,
                                    TK::Notification::NotificationCallback(this, &UIMemoirContactTab::OnMemoryNotification));
    }
    if (TK::UI::Toggle::ToggleBase* t = toggle.Get()) t->onValueChanged.AddListener(this, &UIMemoirContactTab::OnValueChanged);
}

void UIMemoirContactTab::Select() {
    // Goes through the toggle and does not call OnSelectContact, so the tab's look and the app's
    // choice change together.
    if (TK::UI::Toggle::ToggleBase* t = toggle.Get()) t->SetIsOn(true);
}

// A tab without a contact config stands for all contacts and accepts each memory.
bool UIMemoirContactTab::IsBelongToCurrType(const Config::MemoryConfig& memory) const {
    const Config::ContactConfig* contact = contactConfig.Get();
    return !contact || memory.Owner.Id == contact->Id;
}

bool UIMemoirContactTab::RedDotShown() const {
    const Engine::GameObject* dot = goRedDot.Get();
    return dot && dot->ActiveSelf();
}

// The dot is lit if at least one owned memory of this tab's contact is unwatched; without an item
// list it is put out. The all-contacts tab has no contact to name, so its text is left as set.
void UIMemoirContactTab::RefreshState() {
    if (const Config::ContactConfig* contact = contactConfig.Get()) SetText(txtName, contact->Name);
    bool unchecked = false;
    if (itemListGetter) {
        std::vector<ItemMemory*> owned;
        itemListGetter->GetItems(owned);
        unchecked = std::any_of(owned.begin(), owned.end(), [&](ItemMemory* memory) {
            const Config::MemoryConfig* config = memory->Config();
            return config && !memory->HasChecked() && IsBelongToCurrType(*config);
        });
    }
    SetActive(goRedDot, unchecked);
}

void UIMemoirContactTab::OnMemoryNotification(const TK::Notification::Notification& notification) {
    ItemMemory* memory = MemoryOf(notification);
    const Config::MemoryConfig* config = memory ? memory->Config() : nullptr;
    // News of another contact's memory cannot change this dot, so the pass over the owned items is
    // saved.
    if (config && IsBelongToCurrType(*config)) RefreshState();
}

void UIMemoirContactTab::OnValueChanged(bool value) {
    // Turning off selects nothing, because the tab being turned on reports its own id. The id is 0
    // for the all-contacts tab. The callback is set by UIMemoir::Awake and is empty before that.
    if (value && OnSelectContact) {
        const Config::ContactConfig* contact = contactConfig.Get();
        OnSelectContact(contact ? contact->Id : 0);
    }
    // Invoked for on and off alike, and after the selection, so its listeners find the grid
    // already changed.
    onToggleChangedEvent.Invoke(value);
}

// ---- the app ----

void UIMemoir::DescribeType(Engine::TypeBuilder<UIMemoir>& t) {
    t.Field("uiMemoryGrid", &UIMemoir::uiMemoryGrid)
        .Field("txtUnlockProgress", &UIMemoir::txtUnlockProgress)
        .Field("txtCompleteProgress", &UIMemoir::txtCompleteProgress)
        .Field("contactTabList", &UIMemoir::contactTabList)
        .Field("receiver", &UIMemoir::receiver)
        .Field("rectSelectedImage", &UIMemoir::rectSelectedImage)
        .Field("selectedImageInitAnchor", &UIMemoir::selectedImageInitAnchor)
        .Field("uiIllustrationList", &UIMemoir::uiIllustrationList);
}

void UIMemoir::Construct(TK::GameBase::IItemListGetter& items, Config::Helper::ConfigCollectionFactory& configs) {
    itemListGetter = &items;
    configFactory = &configs;
}

void UIMemoir::Awake() {
    UIApp::Awake();
    if (Support::Notification::NotificationAgent* agent = receiver.Get()) {
        agent->RegisterNotification(Keys::EvtOnMemoryChecked, TK::Notification::NotificationCallback(this, &UIMemoir::OnNotificationArrived));
        agent->RegisterNotification(Keys::EvtOnItemMemoryPicked,
                                    TK::Notification::NotificationCallback(this, &UIMemoir::OnNotificationArrived));
    }
    for (const auto& ref : contactTabList) {
        if (UIMemoirContactTab* tab = ref.Get()) {
            // The callback holds a reference that is resolved at each call, not a bare this, so a
            // tab that reports when the app is gone does nothing.
            tab->OnSelectContact = [self = Engine::Ref<UIMemoir>(this)](std::int32_t id) {
                if (UIMemoir* app = self.Get()) app->OnSelectContact(id);
            };
        }
    }
}

void UIMemoir::OnDisable() {
    if (Engine::RectTransform* marker = rectSelectedImage.Get())
        marker->SetAnchors(selectedImageInitAnchor, selectedImageInitAnchor);
    // With -1 no contact is chosen, so the next selection, even of 0, differs from it and rebuilds
    // the grid that OnWillHide emptied. Left at 0, OnSelectContact(0) would return at once.
    currContactId = -1;
    UIApp::OnDisable();
}

void UIMemoir::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    // Without a link the all-contacts tab is on; a link that follows selects its own.
    for (const auto& ref : contactTabList) {
        UIMemoirContactTab* tab = ref.Get();
        // Skips tabs tied to a contact; the first one without is the all-contacts tab, and the
        // loop ends there.
        if (!tab || tab->contactConfig.Get()) continue;
        if (TK::UI::Toggle::ToggleBase* t = tab->toggle.Get(); t && t->IsOn()) {
            // Setting a toggle that is already on changes nothing to report, so the selection is
            // made directly; in the other case it arrives through the toggle.
            OnSelectContact(0);
        } else {
            tab->Select();
        }
        break;
    }
}

void UIMemoir::OnWillHide() {
    categoryModelList.clear();
    if (UIMemoryGrid* grid = uiMemoryGrid.Get()) {
        // Static because the grid keeps the address of the list it is given and reads it again in
        // LateUpdate, after this method has returned.
        static const MemoryCategories kNone;
        grid->ResetData(kNone);
    }
    UIApp::OnWillHide();
}

// The link's host is compared with each tab's page name and the first match is selected. Without a
// match the present selection stays and the host is logged.
void UIMemoir::HandleUri(const Defined::Uri& uri) {
    UIApp::HandleUri(uri);
    for (const auto& ref : contactTabList) {
        UIMemoirContactTab* tab = ref.Get();
        if (tab && tab->UrlPage() == uri.host) {
            tab->Select();
            return;
        }
    }
    TK::TKLog::LogError("[UIMemoir]没有找到Host名为" + uri.host + "的页签");
}

void UIMemoir::OnSelectContact(std::int32_t contactId) {
    if (contactId == currContactId) return;
    // The id is set before the refreshes because both filter by it. The grid comes before the
    // progress, whose total is counted from the categoryModelList that RefreshMemoryGrid builds.
    currContactId = contactId;
    RefreshMemoryGrid();
    RefreshUnlockProgress();
}

bool UIMemoir::IsBelongToCurrContact(const Config::MemoryConfig& config) const {
    // Both 0 (all contacts) and -1 (none chosen yet) let each memory through; with 7 current, an
    // owner of 7 passes and an owner of 8 does not.
    return currContactId <= 0 || config.Owner.Id == currContactId;
}

void UIMemoir::RefreshMemoryGrid() {
    std::vector<const Config::MemoryConfig*> all;
    if (configFactory) {
        auto* collection = configFactory->CreateConfigCollection<Config::MemoryConfig>();
        for (const Config::MemoryConfig* config : *collection) all.push_back(config);
        // The pointers gathered in the list are used after this, so the configs must outlive the
        // collection.
        collection->Dispose();
    }
    // Assigning into the member keeps the address the grid already holds, but its cells still come
    // from the old list until ResetData below.
    categoryModelList = GroupMemoriesByYear(all, [this](const Config::MemoryConfig& c) { return IsBelongToCurrContact(c); });
    if (UIMemoryGrid* grid = uiMemoryGrid.Get()) {
        grid->ResetData(categoryModelList);
        // Each rebuild returns to the top. The guards matter because an empty list has no group 0
        // to scroll to.
        if (grid->IsInitialized() && grid->GetGroupsCount() > 0) grid->ScrollToGroup(0);
    }
}

// The counts come from the owned items of the current contact, the total from the grid's list of
// all its memories, owned or not. Without an item list the owned side is empty.
void UIMemoir::RefreshUnlockProgress() {
    std::vector<ItemMemory*> owned;
    if (itemListGetter) itemListGetter->GetItems(owned);
    const MemoirProgress progress = CountMemoirProgress(
        OwnedMemories(owned), [this](const Config::MemoryConfig& c) { return IsBelongToCurrContact(c); }, MemoryCount(categoryModelList));
    SetText(txtUnlockProgress, progress.UnlockText());
    SetText(txtCompleteProgress, progress.CompleteText());
}

void UIMemoir::OnNotificationArrived(const TK::Notification::Notification& notification) {
    if (notification.Key == Keys::EvtOnMemoryChecked) {
        // No grid rebuild is needed here: the unlocked cell hears the same event and refreshes
        // itself, and the scroll position is kept.
        RefreshUnlockProgress();
    } else if (notification.Key == Keys::EvtOnItemMemoryPicked) {
        // A newly gained memory turns a locked cell into an unlocked one, so the grid is rebuilt
        // as well. The progress can go first here because the contact, and with it the total, has
        // not changed.
        RefreshUnlockProgress();
        RefreshMemoryGrid();
    }
}

void UIMemoir::OnOpenAlbum() {
    // The same guard as in Open: a press with two or more fingers down is ignored.
    if (Engine::Input::TouchCount() >= 2) return;
    if (MessageBox::PopUi* album = uiIllustrationList.Get()) album->Show();
}

}  // namespace Brevant::UI::Schedule
