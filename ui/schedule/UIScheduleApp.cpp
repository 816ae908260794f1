/*
 * Runs the schedule screen: opening the app picks a season toggle, and a list that is toggled on
 * rebuilds its rows from the live schedules. A rebuild sorts, filters and makes one pooled model
 * per schedule; the model's type then selects the row prefab, and the row looks its schedule up
 * again by id. Signals keep the shown parts current. Their connections are stored in members, made
 * when a widget wakes, is enabled or refreshes, and dropped when it is disabled or destroyed.
 * Services are raw pointers set by Construct, which has to run before a widget can connect or fill
 * anything.
 */
#include "ui/schedule/UIScheduleApp.h"

#include <algorithm>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/season/Seasons.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "ui/schedule/UIScheduleRows.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UINormalScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIFinishedScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndBlockedScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIGiftScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIGiftFinishedScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleParams);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleListView);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleListView);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIDifferentViewSwitch);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIDifferentViewSwitch);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIUnlockedSeason);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIUnlockedSeason);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIBaseScheduleList);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIBaseScheduleList);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UISeasonScheduleList);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UISeasonScheduleList);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIGiftScheduleList);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UISeasonToggle);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UISeasonToggle);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UISeasonScheduleTab);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UISeasonScheduleTab);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::SeasonToggle);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleApp);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleApp);

namespace {
// The lambda runs during static initialization, and the constant exists only to make that happen.
// Each handler is registered under a string, and that string is the key: renaming the method does
// not change it, and changing the string breaks whatever looks the handler up by name.
const bool kInvokables = [] {
    using namespace Brevant::UI::Schedule;
    Engine::RegisterInvokable<UIBaseScheduleList>("OnToggled", &UIBaseScheduleList::OnToggled);
    Engine::RegisterInvokable<UIDifferentViewSwitch>("OnValueChanged", &UIDifferentViewSwitch::OnValueChanged);
    Engine::RegisterInvokable<UIScheduleApp>("OnClose", &UIScheduleApp::OnClose);
    return true;
}();
}  // namespace

namespace Brevant::UI::Schedule {

using BusinessLogic::Schedule::ItemSchedule;
using Defined::ScheduleState;
namespace Signals = BusinessLogic::Signals;

namespace {
// A reference that resolves to null is skipped, so a widget may leave any of these slots unfilled.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// Null means "not owned" to the callers. Id 0 gives null without a lookup, which matters because
// OnWillShow uses 0 for a toggle that has no season.
const BusinessLogic::Season::ItemSeason* OwnedSeason(TK::GameBase::IItemGetter* items, std::int32_t id) {
    return items && id ? items->GetItem<BusinessLogic::Season::ItemSeason>(id) : nullptr;
}
}  // namespace

// ---- models, holders, the list view ----

namespace {
// The shared_ptr gets its own deleter, so when the last reference goes the model returns to its
// pool and is not deleted. Pools exist per concrete type while the deleter receives the base
// pointer, hence the cast back to T: the model must go back to the pool it was claimed from.
template <class T>
std::shared_ptr<UIScheduleModel> Pooled() {
    return std::shared_ptr<UIScheduleModel>(TK::GameBase::ObjectPool<T>::Claim(), [](UIScheduleModel* model) {
        T* kind = static_cast<T*>(model);
        TK::GameBase::ObjectPool<T>::Release(kind);
    });
}
}  // namespace

// Gives null for a schedule that has no row kind, and RefreshList leaves such a schedule out. The
// model stores the id and not the schedule pointer, so a row that outlives its schedule finds
// nothing on lookup and never follows a dangling pointer.
std::shared_ptr<UIScheduleModel> CreateScheduleModel(const ItemSchedule& schedule) {
    std::shared_ptr<UIScheduleModel> model;
    // Every kind needs a case of its own. One left out would drop to the assignments below with a
    // null model.
    switch (ChooseModelKind(ScheduleFacts::Of(schedule))) {
        case ScheduleModelKind::Gift: model = Pooled<UIGiftScheduleModel>(); break;
        case ScheduleModelKind::GiftFinished: model = Pooled<UIGiftFinishedScheduleModel>(); break;
        case ScheduleModelKind::Normal: model = Pooled<UINormalScheduleModel>(); break;
        case ScheduleModelKind::Finished: model = Pooled<UIFinishedScheduleModel>(); break;
        case ScheduleModelKind::EndBlocked: model = Pooled<UIEndBlockedScheduleModel>(); break;
        case ScheduleModelKind::None: return nullptr;
    }
    model->ScheduleId = schedule.ItemId();
    // Set on each claim, since a pooled object may have served another schedule before.
    model->IsDirty = true;
    return model;
}

void UIScheduleParams::DescribeType(Engine::TypeBuilder<UIScheduleParams>& t) {
    t.Field("PfbGift", &UIScheduleParams::PfbGift)
        .Field("PfbGiftFinished", &UIScheduleParams::PfbGiftFinished)
        .Field("PfbNormal", &UIScheduleParams::PfbNormal)
        .Field("PfbEndBlocked", &UIScheduleParams::PfbEndBlocked)
        .Field("PfbFinished", &UIScheduleParams::PfbFinished);
}

namespace {
// Turns the model's type back into the kind it was created for. Where one model type derives from
// another, the more specific one has to be tested first, because IsA accepts subclasses too; so
// finished gift stands before gift, and normal comes last. An unknown type, like None, ends up as
// a row without a view.
ScheduleModelKind KindOf(const Engine::TypeInfo& type) {
    if (type.IsA<UIGiftFinishedScheduleModel>()) return ScheduleModelKind::GiftFinished;
    if (type.IsA<UIGiftScheduleModel>()) return ScheduleModelKind::Gift;
    if (type.IsA<UIEndBlockedScheduleModel>()) return ScheduleModelKind::EndBlocked;
    if (type.IsA<UIFinishedScheduleModel>()) return ScheduleModelKind::Finished;
    if (type.IsA<UINormalScheduleModel>()) return ScheduleModelKind::Normal;
    return ScheduleModelKind::None;
}
// The names equal the field names registered in UIScheduleParams, so the log entry names the slot
// to fill. CreateViewsHolder returns for None before it logs, so the empty string does not reach
// the log.
const char* PrefabName(ScheduleModelKind kind) {
    switch (kind) {
        case ScheduleModelKind::Gift: return "PfbGift";
        case ScheduleModelKind::GiftFinished: return "PfbGiftFinished";
        case ScheduleModelKind::Normal: return "PfbNormal";
        case ScheduleModelKind::EndBlocked: return "PfbEndBlocked";
        case ScheduleModelKind::Finished: return "PfbFinished";
        case ScheduleModelKind::None: break;
    }
    return "";
}
}  // namespace

// Both components are looked up once per row and cached. The end-blocked one is expected on one
// prefab kind only; elsewhere its reference stays null, which UpdateViews allows for.
void UIScheduleViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* root = Root()) {
        ui = root->GetGameObject().GetComponent<UIScheduleListItem>();
        endBlocked = root->GetGameObject().GetComponent<UIScheduleListItemEndBlocked>();
    }
}

void UIScheduleViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked. It holds because the lists fill this view solely with models from
    // CreateScheduleModel, all of them UIScheduleModel.
    auto& row = static_cast<UIScheduleModel&>(model);
    ItemSchedule* schedule = itemGetter ? itemGetter->GetItem<ItemSchedule>(row.ScheduleId) : nullptr;
    // When the id no longer resolves, the row's item components are left as they are.
    if (!schedule) return;
    if (UIScheduleListItem* item = ui.Get()) item->Setup(*schedule);
    // An end-blocked row is set up in two steps: the common item above, then its extra component
    // with the same schedule.
    if (kind == ScheduleModelKind::EndBlocked) {
        if (UIScheduleListItemEndBlocked* item = endBlocked.Get()) item->Setup(*schedule);
    }
}

// The prefab was chosen by kind when the holder was made, so a holder may be reused only for that
// kind. For example, a holder built from PfbGift refuses a UIGiftFinishedScheduleModel, because
// KindOf gives GiftFinished, and the list has to use another holder.
bool UIScheduleViewsHolder::CanPresentModelType(const Engine::TypeInfo& modelType) const {
    return KindOf(modelType) == kind;
}

// Fixes the kind from the model at this index, then builds the view from the matching prefab. A
// missing model or an unknown kind still returns a holder, without a view, so the caller never
// receives null.
std::unique_ptr<Engine::ViewsHolder> UIScheduleListView::CreateViewsHolder(int itemIndex) {
    const UIScheduleModel* model = ModelAt(itemIndex);
    const ScheduleModelKind kind = model ? KindOf(model->CachedType()) : ScheduleModelKind::None;
    auto vh = std::make_unique<UIScheduleViewsHolder>(kind);
    vh->itemGetter = itemGetter;
    vh->ItemIndex = itemIndex;
    // Has to be set before Init, so that the row's object is taken from the pool in Params().
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(Params().Pool);
    const Engine::GameObject* prefab = nullptr;
    switch (kind) {
        case ScheduleModelKind::Gift: prefab = Params().PfbGift.Get(); break;
        case ScheduleModelKind::GiftFinished: prefab = Params().PfbGiftFinished.Get(); break;
        case ScheduleModelKind::Normal: prefab = Params().PfbNormal.Get(); break;
        case ScheduleModelKind::EndBlocked: prefab = Params().PfbEndBlocked.Get(); break;
        case ScheduleModelKind::Finished: prefab = Params().PfbFinished.Get(); break;
        case ScheduleModelKind::None: return vh;
    }
    Engine::RectTransform* content = Params().content.Get();
    // An unfilled prefab slot costs only the rows of its own kind; the other kinds are still
    // built.
    if (!prefab || !content) {
        TK::TKLog::LogError("[UIScheduleListView]没有行程行的预制{0}，这一行留空", PrefabName(kind));
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// ---- the different-view switch ----

void UIDifferentViewSwitch::DescribeType(Engine::TypeBuilder<UIDifferentViewSwitch>& t) {
    t.Field("goView", &UIDifferentViewSwitch::goView)
        .Field("toggleSwitch", &UIDifferentViewSwitch::toggleSwitch)
        .Field("txtSwitchTip", &UIDifferentViewSwitch::txtSwitchTip)
        .Field("tipAllIsOn", &UIDifferentViewSwitch::tipAllIsOn)
        .Field("tipDifferentViewIsOn", &UIDifferentViewSwitch::tipDifferentViewIsOn)
        .Field("goUnfinishedHint", &UIDifferentViewSwitch::goUnfinishedHint);
}

void UIDifferentViewSwitch::Construct(TK::GameBase::IItemGetter& items,
                                      BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>& getter,
                                      BusinessLogic::Storage::ISetValue<Defined::ScheduleDifferentViewState>& setter,
                                      MessageBox::TipUi::ITipUi& tips, Engine::SignalBus& bus) {
    // Only addresses are kept, so the services must outlive the widget. The null tests in the
    // methods below cover a widget that is used before this call.
    itemGetter = &items;
    switchGetter = &getter;
    switchSetter = &setter;
    tipUi = &tips;
    signalBus = &bus;
}

// A null season is allowed: RefreshUi then finds no schedule with a second view and switches both
// objects off.
void UIDifferentViewSwitch::Setup(const Config::SeasonConfig* seasonConfig) {
    season = seasonConfig;
    RefreshUi();
}

// Chooses between three looks. A season without a two-view schedule shows neither object. With at
// least one such schedule, an unfinished season shows the hint and hides the switch, and a
// finished one does the reverse. The hint is switched off first, so the early return leaves
// neither on.
void UIDifferentViewSwitch::RefreshUi() {
    SetActive(goUnfinishedHint, false);
    bool anyDifferentView = false;
    if (season) {
        for (const auto& ref : season->ScheduleConfigs)
            if (ref.Get() && ref.Get()->HasDifferentView()) anyDifferentView = true;
    }
    if (!anyDifferentView) {
        SetActive(goView, false);
        return;
    }
    const auto* owned = OwnedSeason(itemGetter, season->Id);
    // A season that is not owned counts as unfinished and therefore gets the hint.
    const bool finishedSeason = owned && owned->HasFinished();
    SetActive(goView, finishedSeason);
    SetActive(goUnfinishedHint, !finishedSeason);
}

void UIDifferentViewSwitch::Hide() { SetActive(goView, false); }

// Restores the stored choice without notifying, and only then adds the listener. Otherwise merely
// opening the screen would store the value again and pop up a tip.
void UIDifferentViewSwitch::Start() {
    const bool on = switchGetter && switchGetter->Get() == Defined::ScheduleDifferentViewState::On;
    if (TK::UI::Toggle::ToggleBase* toggle = toggleSwitch.Get()) {
        toggle->SetIsOnWithoutNotify(on);
        toggle->onValueChanged.AddListener(this, &UIDifferentViewSwitch::OnValueChanged);
    }
    SetText(txtSwitchTip, on ? tipDifferentViewIsOn : tipAllIsOn);
}

// Stores the choice but calls no list. The season list subscribes to the stored state in its
// OnEnable and rebuilds its rows from there.
void UIDifferentViewSwitch::OnValueChanged(bool value) {
    SetText(txtSwitchTip, value ? tipDifferentViewIsOn : tipAllIsOn);
    if (switchSetter) switchSetter->Set(value ? Defined::ScheduleDifferentViewState::On : Defined::ScheduleDifferentViewState::Off);
    if (tipUi) tipUi->Show(value ? "已筛选出全部多视角行程" : "已显示全部行程", Defined::TipUiType::Normal);
}

void UIDifferentViewSwitch::OnEnable() {
    if (!signalBus) return;
    // The callback captures a Ref and not the bare this, so a signal that arrives after the widget
    // is gone resolves to null and does nothing. The other connections in this file follow the
    // same pattern. Here the refresh lets a season finished while on screen trade its hint for the
    // switch.
    const Engine::Ref<UIDifferentViewSwitch> self(this);
    finished = signalBus->Connect<Signals::OnScheduleFinishedSignal>([self](const Signals::OnScheduleFinishedSignal&) {
        if (UIDifferentViewSwitch* s = self.Get()) s->RefreshUi();
    });
}

void UIDifferentViewSwitch::OnDisable() { finished = {}; }

// ---- the season panel ----

void UIUnlockedSeason::DescribeType(Engine::TypeBuilder<UIUnlockedSeason>& t) {
    t.Field("txtHpNeedCount", &UIUnlockedSeason::txtHpNeedCount)
        .Field("txtScheduleCountTip", &UIUnlockedSeason::txtScheduleCountTip)
        .Field("txtFinishState", &UIUnlockedSeason::txtFinishState)
        .Field("goSeasonHasOver", &UIUnlockedSeason::goSeasonHasOver)
        .Field("goSeasonNotOver", &UIUnlockedSeason::goSeasonNotOver)
        .Field("goHasAllRead", &UIUnlockedSeason::goHasAllRead)
        .Field("goHasNotAllRead", &UIUnlockedSeason::goHasNotAllRead);
}

void UIUnlockedSeason::Construct(TK::GameBase::IItemListGetter& scheduleList,
                                 BusinessLogic::Currency::ICurrencyQuery& currency, Engine::SignalBus& bus) {
    schedules = &scheduleList;
    currencyQuery = &currency;
    signalBus = &bus;
}

// The season is stored before RefreshHp, which reads it. With a null season the method stops
// there: the texts are not touched, and later signals reach a RefreshHp that returns at once.
void UIUnlockedSeason::Show(const Config::SeasonConfig* seasonConfig) {
    GetGameObject().SetActive(true);
    season = seasonConfig;
    if (!season) return;
    SetText(txtFinishState, season->FinishDesc);
    SetActive(goSeasonHasOver, season->HasOver());
    SetActive(goSeasonNotOver, !season->HasOver());
    SetText(txtScheduleCountTip, season->ScheduleCountDesc);
    RefreshHp();
}

void UIUnlockedSeason::Hide() { GetGameObject().SetActive(false); }

// Recounts from nothing on each call. Of the owned schedules it keeps those whose config carries
// the shown season's id and hands their facts to the two rules. With owned schedules of seasons 2,
// 2 and 5 and season 2 on show, ofSeason holds two entries. A schedule without a config is left
// out.
void UIUnlockedSeason::RefreshHp() {
    if (!season || !schedules) return;
    std::vector<ItemSchedule*> owned;
    schedules->GetItems<ItemSchedule>(owned);
    std::vector<ScheduleFacts> ofSeason;
    for (ItemSchedule* schedule : owned) {
        const Config::ScheduleConfig* config = schedule->Config();
        if (config && config->SeasonId == season->Id) ofSeason.push_back(ScheduleFacts::Of(*schedule));
    }
    const bool allRead = SeasonAllRead(ofSeason);
    SetActive(goHasAllRead, allRead);
    SetActive(goHasNotAllRead, !allRead);
    // Stays 0 if the currency query, its battery item or that item's config is missing; the text
    // is built all the same.
    std::int32_t battery = 0;
    if (currencyQuery) {
        if (auto* hp = currencyQuery->QueryHp(); hp && hp->Config()) battery = hp->Config()->Id;
    }
    SetText(txtHpNeedCount, BatteryNeedText(season->HpRange, ofSeason, battery));
}

void UIUnlockedSeason::OnEnable() {
    // Cleared first, so a repeated enable cannot leave two connections to one signal, each causing
    // its own recount.
    connections.clear();
    if (!signalBus) return;
    const Engine::Ref<UIUnlockedSeason> self(this);
    // The generic parameter lets one handler serve five signal types, since none of their data is
    // read. As a result it does not tell seasons apart: an event from any season causes a recount
    // of the shown one.
    auto refresh = [self](const auto&) {
        if (UIUnlockedSeason* panel = self.Get()) panel->RefreshHp();
    };
    connections.push_back(signalBus->Connect<Signals::OnScheduleFinishedSignal>(refresh));
    connections.push_back(signalBus->Connect<Signals::OnSchedulePickedSignal>(refresh));
    connections.push_back(signalBus->Connect<Signals::OnScheduleCheckedSignal>(refresh));
    connections.push_back(signalBus->Connect<Signals::OnChatCheckedSignal>(refresh));
    connections.push_back(signalBus->Connect<Signals::OnMemoryCheckedSignal>(refresh));
}

void UIUnlockedSeason::OnDisable() { connections.clear(); }

// ---- the lists ----

void UIBaseScheduleList::DescribeType(Engine::TypeBuilder<UIBaseScheduleList>& t) {
    t.Field("listView", &UIBaseScheduleList::listView);
}

void UIBaseScheduleList::Construct(Schedules& scheduleList, Engine::SignalBus& bus) {
    schedules = &scheduleList;
    signalBus = &bus;
}

// Connects for the whole life of the list and not per enable, so the handler also runs while the
// list is hidden. The isActive test keeps a hidden list from rebuilding, and the schedule is
// tested for null before the filter dereferences it.
void UIBaseScheduleList::Awake() {
    if (!signalBus) return;
    const Engine::Ref<UIBaseScheduleList> self(this);
    stateChanged = signalBus->Connect<Signals::OnScheduleStateChangedSignal>([self](const Signals::OnScheduleStateChangedSignal& s) {
        UIBaseScheduleList* list = self.Get();
        if (list && list->isActive && s.Schedule && list->ScheduleFilter(*s.Schedule)) list->RefreshUI();
    });
}

void UIBaseScheduleList::OnDestroy() {
    // The connection goes first, so no signal can refill the models while the list is being torn
    // down.
    stateChanged = {};
    models.clear();
}

void UIBaseScheduleList::OnToggled(bool isOn) {
    if (isOn) Show();
    else Hide();
}

// The flag is what lets state signals through to this list. The view's object is switched on
// before RefreshUI, which initializes the view on the first show.
void UIBaseScheduleList::Show() {
    isActive = true;
    if (UIScheduleListView* view = listView.Get()) view->GetGameObject().SetActive(true);
    RefreshUI();
}

// Clearing the flag stops signals from rebuilding rows nobody sees. Dropping the models lets them
// return to their pools once the view has released its own references as well.
void UIBaseScheduleList::Hide() {
    isActive = false;
    ClearModels();
    if (UIScheduleListView* view = listView.Get()) view->GetGameObject().SetActive(false);
}

// Initializes the view the first time it is needed. Without a view nothing is rebuilt, so the
// shared schedule list is not sorted either.
void UIBaseScheduleList::RefreshUI() {
    UIScheduleListView* view = listView.Get();
    if (!view) return;
    if (!view->IsInitialized()) view->Init();
    RefreshList();
}

void UIBaseScheduleList::RefreshList() {
    ClearModels();
    if (!schedules) return;
    // The shared live list, sorted in place: the app's next season choice reads this order.
    std::vector<ItemSchedule*>& live = schedules->Get();
    SortSchedules(live);
    for (ItemSchedule* schedule : live) {
        // A schedule can drop out twice: here as null or filtered away, and below when it has no
        // row kind. Of four live schedules, one from another season and one of kind None, two
        // become rows.
        if (!schedule || !ScheduleFilter(*schedule)) continue;
        if (auto model = CreateScheduleModel(*schedule)) models.push_back(std::move(model));
    }
    if (UIScheduleListView* view = listView.Get()) view->RefreshItems(models, false, false);
}

void UIBaseScheduleList::ClearModels() { models.clear(); }

// The ids follow the order on screen, after sorting and filtering. Empty once the list has been
// hidden.
std::vector<std::int32_t> UIBaseScheduleList::ShownSchedules() const {
    std::vector<std::int32_t> ids;
    for (const auto& model : models) ids.push_back(model->ScheduleId);
    return ids;
}

void UISeasonScheduleList::DescribeType(Engine::TypeBuilder<UISeasonScheduleList>& t) {
    t.Field("seasonConfig", &UISeasonScheduleList::seasonConfig)
        .Field("uiUnlockedSeason", &UISeasonScheduleList::uiUnlockedSeason)
        .Field("uiDifferentViewSwitch", &UISeasonScheduleList::uiDifferentViewSwitch);
}

void UISeasonScheduleList::Construct(Schedules& scheduleList, Engine::SignalBus& bus,
                                     BusinessLogic::Storage::IGetValue<Defined::ScheduleDifferentViewState>& getter,
                                     TK::GameBase::IItemGetter& items) {
    // The base must get its two services as well: without the schedules no rows are built, and
    // without the bus Awake connects nothing.
    UIBaseScheduleList::Construct(scheduleList, bus);
    switchGetter = &getter;
    itemGetter = &items;
}

// The rows may be built before the panel and the switch are set up, because ScheduleFilter reads
// the season config and the stored switch state and neither of those widgets.
void UISeasonScheduleList::Show() {
    UIBaseScheduleList::Show();
    if (UIUnlockedSeason* panel = uiUnlockedSeason.Get()) panel->Show(seasonConfig.Get());
    if (UIDifferentViewSwitch* view = uiDifferentViewSwitch.Get()) view->Setup(seasonConfig.Get());
}

// The switch widget is not touched here. The next season list sets it up again in its Show, and
// the gift list hides it in its own.
void UISeasonScheduleList::Hide() {
    if (UIUnlockedSeason* panel = uiUnlockedSeason.Get()) panel->Hide();
    UIBaseScheduleList::Hide();
}

bool UISeasonScheduleList::ScheduleFilter(const ItemSchedule& schedule) const {
    const Config::SeasonConfig* season = seasonConfig.Get();
    if (!season) return false;
    // Without a getter the filter works as if the switch were off. A list without a season config
    // accepts no schedule at all.
    const auto state = switchGetter ? switchGetter->Get() : Defined::ScheduleDifferentViewState::Off;
    return SeasonFilter(*season, ScheduleFacts::Of(schedule), state);
}

void UISeasonScheduleList::OnEnable() {
    if (!switchGetter) return;
    const Engine::Ref<UISeasonScheduleList> self(this);
    // A flip of the switch changes which schedules pass the filter, so the rows are rebuilt. The
    // returned handle has to be kept, as OnDisable can unsubscribe only with it.
    switchSubscription = switchGetter->Subscribe([self](const Defined::ScheduleDifferentViewState&) {
        if (UISeasonScheduleList* list = self.Get()) list->RefreshUI();
    });
}

void UISeasonScheduleList::OnDisable() {
    // Unsubscribe needs the handle, so the handle is reset afterwards.
    if (switchGetter) switchGetter->Unsubscribe(switchSubscription);
    switchSubscription = {};
}

void UIGiftScheduleList::DescribeType(Engine::TypeBuilder<UIGiftScheduleList>& t) {
    t.Field("goDesc", &UIGiftScheduleList::goDesc)
        .Field("txtCurrentScheduleCount", &UIGiftScheduleList::txtCurrentScheduleCount)
        .Field("scheduleCountFormat", &UIGiftScheduleList::scheduleCountFormat)
        .Field("uiDifferentViewSwitch", &UIGiftScheduleList::uiDifferentViewSwitch);
}

void UIGiftScheduleList::Show() {
    UIBaseScheduleList::Show();
    SetActive(goDesc, true);
    if (UIDifferentViewSwitch* view = uiDifferentViewSwitch.Get()) view->Hide();
    RefreshScheduleCount();
}

void UIGiftScheduleList::Hide() {
    SetActive(goDesc, false);
    UIBaseScheduleList::Hide();
}

// Takes gift schedules of every season, finished or not. One without a config cannot be identified
// as a gift and is left out.
bool UIGiftScheduleList::ScheduleFilter(const ItemSchedule& schedule) const {
    const Config::ScheduleConfig* config = schedule.Config();
    return config && config->IsGiftSchedule();
}

// Counts with the list's own filter over all owned schedules and not over the built rows, so it
// does not depend on the models. Five owned schedules with two gifts among them put 2 into the
// format. The count is cast to int because count_if returns a wider signed type.
void UIGiftScheduleList::RefreshScheduleCount() {
    if (!schedules) return;
    const std::vector<ItemSchedule*>& owned = schedules->Get();
    const auto count = std::count_if(owned.begin(), owned.end(), [this](const ItemSchedule* s) { return ScheduleFilter(*s); });
    SetText(txtCurrentScheduleCount, Engine::Format(scheduleCountFormat, static_cast<int>(count)));
}

void UIGiftScheduleList::OnEnable() {
    if (!signalBus) return;
    const Engine::Ref<UIGiftScheduleList> self(this);
    picked = signalBus->Connect<Signals::OnSchedulePickedSignal>([self](const Signals::OnSchedulePickedSignal& s) {
        UIGiftScheduleList* list = self.Get();
        // Only the count is renewed here; the rows follow the base list's state-changed
        // connection. Picks of ordinary schedules are ignored, since they cannot alter the number.
        if (list && s.ScheduleConfig && s.ScheduleConfig->IsGiftSchedule()) list->RefreshScheduleCount();
    });
}

void UIGiftScheduleList::OnDisable() { picked = {}; }

// ---- tabs and the app ----

void UISeasonToggle::DescribeType(Engine::TypeBuilder<UISeasonToggle>& t) {
    t.Field("seasonConfig", &UISeasonToggle::seasonConfig);
}

void UISeasonToggle::Construct(TK::GameBase::IItemGetter& items, MessageBox::TipUi::ITipUi& tips) {
    itemGetter = &items;
    tipUi = &tips;
}

bool UISeasonToggle::SeasonOwned() const {
    const Config::SeasonConfig* season = seasonConfig.Get();
    return season && OwnedSeason(itemGetter, season->Id);
}

// The base handler does the actual toggling, so leaving it out keeps a locked season from being
// selected by a click, and the player sees the unlock condition. A toggle without a season ignores
// the click. OnWillShow does not come through here: it calls SetIsOn and passes its own ownership
// test to the choice.
void UISeasonToggle::OnPointerClick(Engine::PointerEventData& eventData) {
    if (SeasonOwned()) {
        TogglePrefab::OnPointerClick(eventData);
        return;
    }
    const Config::SeasonConfig* season = seasonConfig.Get();
    if (season && tipUi) tipUi->Show(season->UnlockCondition, Defined::TipUiType::NormalSmall);
}

void UISeasonScheduleTab::DescribeType(Engine::TypeBuilder<UISeasonScheduleTab>& t) {
    t.Field("seasonConfig", &UISeasonScheduleTab::seasonConfig)
        .Field("gosLocked", &UISeasonScheduleTab::gosLocked)
        .Field("gosUnlocked", &UISeasonScheduleTab::gosUnlocked);
}

void UISeasonScheduleTab::Construct(Engine::SignalBus& bus, TK::GameBase::IItemGetter& items) {
    signalBus = &bus;
    itemGetter = &items;
}

// Listens only while the season is locked. Once it is owned, the lock objects give way to the
// unlocked ones and the connection is dropped, as there is nothing left to wait for.
void UISeasonScheduleTab::RefreshUI() {
    const Config::SeasonConfig* season = seasonConfig.Get();
    const bool owned = season && OwnedSeason(itemGetter, season->Id);
    for (const auto& go : gosLocked) SetActive(go, !owned);
    for (const auto& go : gosUnlocked) SetActive(go, owned);
    if (owned) {
        picked = {};
        return;
    }
    // The connected test keeps a second refresh of a still locked tab from subscribing again.
    if (!signalBus || picked.IsConnected()) return;
    const Engine::Ref<UISeasonScheduleTab> self(this);
    picked = signalBus->Connect<Signals::OnSeasonPickedSignal>([self](const Signals::OnSeasonPickedSignal& s) {
        UISeasonScheduleTab* tab = self.Get();
        // Compares config addresses and not ids, which relies on the signal and the tab referring
        // to the same config object.
        if (tab && s.SeasonConfig && s.SeasonConfig == tab->seasonConfig.Get()) tab->RefreshUI();
    });
}

// Evaluates ownership anew on each enable, so a season picked while the tab was disabled, and so
// not listening, still unlocks it.
void UISeasonScheduleTab::OnEnable() { RefreshUI(); }
void UISeasonScheduleTab::OnDisable() { picked = {}; }

void UIScheduleApp::DescribeType(Engine::TypeBuilder<UIScheduleApp>& t) {
    t.Field("seasonToggles", &UIScheduleApp::seasonToggles);
}

void UIScheduleApp::Construct(TK::GameBase::ItemsGetter<ItemSchedule>& scheduleList, TK::GameBase::IItemGetter& items) {
    schedules = &scheduleList;
    itemGetter = &items;
}

// Chooses the season to open with. It gathers the facts of all schedules and one entry per toggle,
// lets ChooseSeasonToggle pick an index, and switches that toggle on, so the list appears through
// the toggle's own change event.
void UIScheduleApp::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    std::vector<ScheduleFacts> collection;
    if (schedules) {
        for (ItemSchedule* schedule : schedules->Get()) collection.push_back(ScheduleFacts::Of(*schedule));
    }
    std::vector<SeasonToggleEntry> entries;
    for (const SeasonToggle& toggle : seasonToggles) {
        const UISeasonToggle* t = toggle.toggle.Get();
        // A toggle without a season becomes id 0, which the ownership test passed below always
        // answers with false. The entry is still added, so entries and seasonToggles match in
        // length and position up to the choice.
        entries.push_back({t && t->SeasonConfig() ? t->SeasonConfig()->Id : 0, toggle.Order});
    }
    // ChooseSeasonToggle may reorder the entries in place, and this copy is the only way to notice
    // that afterwards.
    const std::vector<SeasonToggleEntry> before = entries;
    const int chosen = ChooseSeasonToggle(collection, entries, [this](std::int32_t id) {
        return OwnedSeason(itemGetter, id) != nullptr;
    });
    // The size test comes first because std::equal reads as many elements from entries as there
    // are in the copy. If the order changed, the toggles are sorted by falling Order, and the
    // stable sort keeps equal ones in their present sequence: orders 1, 3, 3 become 3, 3, 1 with
    // the two 3s not swapped.
    if (entries.size() == seasonToggles.size() && !std::equal(before.begin(), before.end(), entries.begin(), [](const auto& a, const auto& b) {
            return a.seasonId == b.seasonId && a.order == b.order;
        })) {
        // The choice sorted the toggles: keep the authored list in that order too.
        std::stable_sort(seasonToggles.begin(), seasonToggles.end(),
                         [](const SeasonToggle& a, const SeasonToggle& b) { return a.Order > b.Order; });
    }
    // An index outside the entries means there is no choice, and the toggles stay as they are.
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return;
    // The index refers to the entries as they stand after the choice. Looking the toggle up by
    // season id keeps this right even if the two lists are ordered differently.
    for (SeasonToggle& toggle : seasonToggles) {
        UISeasonToggle* t = toggle.toggle.Get();
        if (!t || !t->SeasonConfig() || t->SeasonConfig()->Id != entries[static_cast<std::size_t>(chosen)].seasonId) continue;
        // Off and then on forces a change. A toggle that is already on, as when the app is opened
        // a second time, would usually report nothing for a plain true, and its list would not be
        // rebuilt.
        t->SetIsOn(false);
        t->SetIsOn(true);
        return;
    }
}

// The first toggle that is on and has a season decides. 0 means that no season is shown, for
// instance when the active toggle has no season config.
std::int32_t UIScheduleApp::ShownSeason() const {
    for (const SeasonToggle& toggle : seasonToggles) {
        const UISeasonToggle* t = toggle.toggle.Get();
        if (t && t->IsOn() && t->SeasonConfig()) return t->SeasonConfig()->Id;
    }
    return 0;
}

}  // namespace Brevant::UI::Schedule
