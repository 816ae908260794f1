/*
 * Fills the schedule rows and handles their taps, and runs the widget that shows a short list of
 * such rows. A row's Setup copies texts, state and price into its views and keeps the schedule's
 * id; a later tap resolves that id to the item again and hands it to a player. The widget rebuilds
 * all its rows on every schedule state change while it is enabled: it picks the schedules,
 * replaces the spawned copies, then words the tip for an empty list. Those three steps share the
 * items list and the active state of goAllFinished, so their order matters. Construct must come
 * first, as lookups and taps do nothing without the injected services.
 */
#include "ui/schedule/UIScheduleRows.h"

#include <algorithm>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUpkeep.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "ui/schedule/ScheduleListRules.h"
#include "ui/schedule/SchedulePlayer.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"
#include "ui/schedule/UIScheduleDifferentViewButton.h"
#include "ui/shell/Desktop.h"
#include "ui/shop/UIPriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleListItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleListItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleListItemEndBlocked);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleListItemEndBlocked);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIStoryScheduleListItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIStoryScheduleListItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIScheduleListWidget);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIScheduleListWidget);

namespace {
// The constant exists for its initializer, which registers the handlers by name during static
// initialization. The quoted names are the lookup keys, so renaming a method here must not change
// its string by accident.
const bool kInvokables = [] {
    using namespace Brevant::UI::Schedule;
    Engine::RegisterInvokable<UIScheduleListItem>("OnClickJumpTo", &UIScheduleListItem::OnClickJumpTo);
    Engine::RegisterInvokable<UIScheduleListItemEndBlocked>("OnPlay", &UIScheduleListItemEndBlocked::OnPlay);
    Engine::RegisterInvokable<UIScheduleListItemEndBlocked>("OnReplay", &UIScheduleListItemEndBlocked::OnReplay);
    Engine::RegisterInvokable<UIStoryScheduleListItem>("OnClickJumpTo", &UIStoryScheduleListItem::OnClickJumpTo);
    return true;
}();
}  // namespace

namespace Brevant::UI::Schedule {

using BusinessLogic::Schedule::ItemSchedule;
using Defined::ScheduleState;

namespace {
// Views in these rows are optional: an unset or destroyed reference is skipped, so a prefab
// without one of them still works.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// A playable row's price: the tag over the play button, or the free marker.
void ShowPriceOrFree(const Config::PriceInfo& price, const Engine::Ref<Engine::GameObject>& priced,
                     const Engine::Ref<Engine::GameObject>& free, const Engine::Ref<Shop::UIPriceInfo>& tag) {
    // Exactly one of the two objects ends up active. A free price leaves the tag's old content
    // untouched, which is harmless because the tag is not filled for free rows and gets a new
    // Setup when a priced schedule comes.
    const bool isFree = Config::PriceInfoExtensions::IsFree(&price);
    SetActive(priced, !isFree);
    SetActive(free, isFree);
    if (Shop::UIPriceInfo* shown = tag.Get(); shown && !isFree) shown->Setup(price);
}
}  // namespace

// Starts an endless pulse of two seconds per round: one second from scale 1 up to 1.1, one second
// back to 1. It can be called again on the same marker at any time, because the marker's own
// address serves as the tween id and the earlier pulse is killed first.
void PulseEndMarker(Engine::GameObject& marker) {
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    tweens.Kill(Engine::TweenId(&marker));
    Engine::Transform& transform = marker.GetTransform();
    // A killed pulse leaves the scale where it stood, say 1.06. Without this reset the next pulse
    // would start from there and repeat from that size.
    transform.SetLocalScale({1, 1, 1});
    Engine::SequenceHandle pulse = tweens.Sequence();
    pulse.Append(Engine::UiTween::ScaleTo(transform, Engine::Vector3{1.1f, 1.1f, 1}, 1).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::UiTween::ScaleTo(transform, Engine::Vector3{1, 1, 1}, 1).SetEase(Engine::Ease::InQuad))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetId(Engine::TweenId(&marker))
        .SetLink(marker);
}

// ---- UIScheduleListItem ----

void UIScheduleListItem::DescribeType(Engine::TypeBuilder<UIScheduleListItem>& t) {
    t.Field("hasDifferentView", &UIScheduleListItem::hasDifferentView)
        .Field("uiScheduleDifferentViewButton", &UIScheduleListItem::uiScheduleDifferentViewButton)
        .Field("txtName", &UIScheduleListItem::txtName)
        .Field("txtDescription", &UIScheduleListItem::txtDescription)
        .Field("cost", &UIScheduleListItem::cost)
        .Field("goJump", &UIScheduleListItem::goJump)
        .Field("goDialogue", &UIScheduleListItem::goDialogue)
        .Field("goShowOnNotFreeOnGoingSchedule", &UIScheduleListItem::goShowOnNotFreeOnGoingSchedule)
        .Field("goHasEndAttached", &UIScheduleListItem::goHasEndAttached);
}

void UIScheduleListItem::Construct(SchedulePlayer& schedulePlayer, BusinessLogic::Schedule::FixUnFinishedSchedule& repair,
                                   TK::GameBase::IItemGetter& items) {
    player = &schedulePlayer;
    fix = &repair;
    itemGetter = &items;
}

// Resolves the row's schedule afresh on each tap. Id 0, a row not set up yet, gives null.
ItemSchedule* UIScheduleListItem::Schedule() const {
    return itemGetter && scheduleId ? itemGetter->GetItem<ItemSchedule>(scheduleId) : nullptr;
}

// Rows come from a pool and may have shown another schedule before, so each view is set in both
// directions, on as well as off. The id is stored before the config check; a schedule without
// config therefore leaves the old texts but already answers to its own id.
void UIScheduleListItem::Setup(ItemSchedule& item) {
    const Config::ScheduleConfig* config = item.Config();
    scheduleId = item.ItemId();
    if (!config) return;
    GetGameObject().SetName(config->Name);
    SetText(txtName, config->Name);
    SetText(txtDescription, config->Description);
    const ScheduleState state = item.ScheduleState();
    if (Engine::GameObject* marker = goHasEndAttached.Get()) {
        // The marker is for an ending still ahead: a schedule with EndAttached shows it in every
        // state except Finished.
        const bool leadsToEnd = config->EndAttached && state != ScheduleState::Finished;
        if (leadsToEnd) {
            marker->SetActive(true);
            PulseEndMarker(*marker);
        } else {
            // The pulse loops forever, so it is killed before the marker is hidden; otherwise it
            // would go on scaling a hidden object.
            Engine::TweenManager::Default().Kill(Engine::TweenId(marker));
            marker->SetActive(false);
        }
    }
    if (hasDifferentView) {
        if (UIScheduleDifferentViewButton* button = uiScheduleDifferentViewButton.Get()) button->Setup(item);
    }
    // The free marker is cleared before the early return below, so a recycled row that was free
    // does not keep it once its schedule is finished or end-blocked.
    SetActive(goShowOnNotFreeOnGoingSchedule, false);
    if (state == ScheduleState::Finished || state == ScheduleState::EndBlocked) {
        SetActive(goDialogue, false);
        SetActive(goJump, false);
        return;
    }
    SetActive(goJump, true);
    ShowPriceOrFree(item.Price(), goDialogue, goShowOnNotFreeOnGoingSchedule, cost);
}

void UIScheduleListItem::OnClickJumpTo() {
    // A tap made with two or more fingers down is dropped, so that pressing several rows at once
    // does not start several schedules.
    if (Engine::Input::TouchCount() >= 2) return;
    ItemSchedule* schedule = Schedule();
    if (!schedule || !player) return;
    // The repair gets the schedule before the player does, so Play works on the state the repair
    // leaves behind. The dirty flag is cleared in between, before the player takes over.
    if (fix) fix->TryToFix(*schedule);
    schedule->SetIsDirty(false);
    player->Play(*schedule);
}

// ---- UIStoryScheduleListItem ----

void UIStoryScheduleListItem::DescribeType(Engine::TypeBuilder<UIStoryScheduleListItem>& t) {
    t.Field("txtName", &UIStoryScheduleListItem::txtName)
        .Field("txtDescription", &UIStoryScheduleListItem::txtDescription)
        .Field("cost", &UIStoryScheduleListItem::cost)
        .Field("goJump", &UIStoryScheduleListItem::goJump)
        .Field("goDialogue", &UIStoryScheduleListItem::goDialogue)
        .Field("goShowOnNotFreeOnGoingSchedule", &UIStoryScheduleListItem::goShowOnNotFreeOnGoingSchedule);
}

void UIStoryScheduleListItem::Construct(SchedulePlayer& schedulePlayer, TK::GameBase::IItemGetter& items) {
    player = &schedulePlayer;
    itemGetter = &items;
}

ItemSchedule* UIStoryScheduleListItem::Schedule() const {
    return itemGetter && scheduleId ? itemGetter->GetItem<ItemSchedule>(scheduleId) : nullptr;
}

// Works like the list item's Setup but has no end marker or different-view button, and it hides
// the play part for Finished alone. An EndBlocked schedule stays playable here.
void UIStoryScheduleListItem::Setup(ItemSchedule& item) {
    const Config::ScheduleConfig* config = item.Config();
    scheduleId = item.ItemId();
    if (!config) return;
    GetGameObject().SetName(config->Name);
    SetText(txtName, config->Name);
    SetText(txtDescription, config->Description);
    SetActive(goShowOnNotFreeOnGoingSchedule, false);
    if (item.ScheduleState() == ScheduleState::Finished) {
        SetActive(goDialogue, false);
        SetActive(goJump, false);
        return;
    }
    SetActive(goJump, true);
    // The price depends on where the schedule leads. A special chat room brings its own Hp price
    // from the unlocked chat config, while a dialogue uses the schedule's Hp. For another target,
    // or an unlocked item that is not a SpecialChatConfig, price keeps its default value and the
    // row is still shown.
    Config::PriceInfo price;
    if (config->JumpTarget == Defined::JumpTarget::SpecialChatRoom) {
        if (const auto* chat = dynamic_cast<const Config::SpecialChatConfig*>(config->ItemAutoUnlocked.Get())) price = chat->Hp;
    } else if (config->JumpTarget == Defined::JumpTarget::DialogueTree) {
        price = config->Hp;
    } else {
        TK::TKLog::LogError("[UIStoryScheduleListItem]未定义的情况，当前只定义了跳转到特殊雀信和场景对话的情况");
    }
    ShowPriceOrFree(price, goDialogue, goShowOnNotFreeOnGoingSchedule, cost);
}

// Same path as the list item's tap, but without the repair step, since this row is given no
// FixUnFinishedSchedule.
void UIStoryScheduleListItem::OnClickJumpTo() {
    if (Engine::Input::TouchCount() >= 2) return;
    ItemSchedule* schedule = Schedule();
    if (!schedule || !player) return;
    schedule->SetIsDirty(false);
    player->Play(*schedule);
}

// ---- UIScheduleListItemEndBlocked ----

void UIScheduleListItemEndBlocked::DescribeType(Engine::TypeBuilder<UIScheduleListItemEndBlocked>& t) {
    t.Field("txtName", &UIScheduleListItemEndBlocked::txtName)
        .Field("txtDescription", &UIScheduleListItemEndBlocked::txtDescription);
}

void UIScheduleListItemEndBlocked::Construct(SchedulePlayer& schedulePlayer, ScheduleReplayEndPlayer& replay,
                                             BusinessLogic::Schedule::FixUnFinishedSchedule& repair,
                                             TK::GameBase::IItemGetter& items) {
    player = &schedulePlayer;
    replayPlayer = &replay;
    fix = &repair;
    itemGetter = &items;
}

ItemSchedule* UIScheduleListItemEndBlocked::Schedule() const {
    return itemGetter && scheduleId ? itemGetter->GetItem<ItemSchedule>(scheduleId) : nullptr;
}

// This row shows texts alone. State and price are not read, because its two actions, play and
// replay, do not depend on them here.
void UIScheduleListItemEndBlocked::Setup(ItemSchedule& item) {
    scheduleId = item.ItemId();
    const Config::ScheduleConfig* config = item.Config();
    if (!config) return;
    GetGameObject().SetName(config->Name);
    SetText(txtName, config->Name);
    SetText(txtDescription, config->Description);
}

void UIScheduleListItemEndBlocked::OnPlay() {
    if (Engine::Input::TouchCount() >= 2) return;
    ItemSchedule* schedule = Schedule();
    if (!schedule || !player) return;
    if (fix) fix->TryToFix(*schedule);
    schedule->SetIsDirty(false);
    player->Play(*schedule);
}

// Replaying hands over the config, not the owned item, and leaves the dirty flag and the repair
// alone. Both belong to OnPlay, which goes on with the schedule itself.
void UIScheduleListItemEndBlocked::OnReplay() {
    if (Engine::Input::TouchCount() >= 2) return;
    ItemSchedule* schedule = Schedule();
    if (schedule && replayPlayer) replayPlayer->Replay(schedule->Config());
}

// ---- UIScheduleListWidget ----

void UIScheduleListWidget::DescribeType(Engine::TypeBuilder<UIScheduleListWidget>& t) {
    t.Field("appIcon", &UIScheduleListWidget::appIcon)
        .Field("appConfig", &UIScheduleListWidget::appConfig)
        .Field("trsRoot", &UIScheduleListWidget::trsRoot)
        .Field("pfbListItem", &UIScheduleListWidget::pfbListItem)
        .Field("pfbGiftListItem", &UIScheduleListWidget::pfbGiftListItem)
        .Field("spawnPool", &UIScheduleListWidget::spawnPool)
        .Field("goAllFinished", &UIScheduleListWidget::goAllFinished)
        .Field("maxShownNumber", &UIScheduleListWidget::maxShownNumber)
        .Field("txtTip", &UIScheduleListWidget::txtTip);
}

void UIScheduleListWidget::Construct(BusinessLogic::App::IAppLauncher& launcher, Engine::SignalBus& bus,
                                     TK::GameBase::IItemListGetter& scheduleList) {
    appLauncher = &launcher;
    signalBus = &bus;
    schedules = &scheduleList;
}

// Listening lasts from OnEnable to OnDisable. The handler holds a Ref and checks it, so a signal
// that arrives after the widget is destroyed does nothing. The first fill comes from Start, not
// from here.
void UIScheduleListWidget::OnEnable() {
    items.clear();
    items.reserve(4);
    if (!signalBus) return;
    const Engine::Ref<UIScheduleListWidget> self(this);
    stateChanged = signalBus->Connect<BusinessLogic::Signals::OnScheduleStateChangedSignal>(
        [self](const BusinessLogic::Signals::OnScheduleStateChangedSignal&) {
            if (UIScheduleListWidget* widget = self.Get()) widget->Refresh();
        });
}

void UIScheduleListWidget::OnDisable() {
    // Assigning an empty connection lets go of the held one. The items are raw pointers to
    // schedules owned elsewhere, so they are dropped too and not kept while the widget is
    // disabled.
    stateChanged = {};
    items.clear();
}

void UIScheduleListWidget::Start() { Setup(); }

void UIScheduleListWidget::Setup() {
    const Engine::Ref<UIScheduleListWidget> self(this);
    // The icon is configured when both it and the app config are present; the rows are filled
    // either way.
    if (App::UIAppIcon* icon = appIcon.Get(); icon && appConfig.Get()) {
        icon->Configure(*appConfig.Get(), [self](const Config::AppConfig& app) {
            if (UIScheduleListWidget* widget = self.Get()) widget->OnLaunch(app);
        });
    }
    Refresh();
}

void UIScheduleListWidget::OnLaunch(const Config::AppConfig& app) {
    if (appLauncher) appLauncher->Launch(app);
}

// The order is fixed: RefreshListUi draws the items that RefreshItems chose and switches
// goAllFinished, and UpdateTip reads that switch to decide whether a tip is needed.
void UIScheduleListWidget::Refresh() {
    RefreshItems();
    RefreshListUi();
    UpdateTip();
}

void UIScheduleListWidget::RefreshItems() {
    items.clear();
    if (!schedules) return;
    std::vector<ItemSchedule*> owned;
    schedules->GetItems<ItemSchedule>(owned);
    std::vector<ScheduleFacts> facts;
    facts.reserve(owned.size());
    for (ItemSchedule* schedule : owned) facts.push_back(ScheduleFacts::Of(*schedule));
    // WidgetRows answers with positions in facts, which was filled in the order of owned, so the
    // same index fits both. Positions 2 and 0 would give owned[2] first, then owned[0]. Keep the
    // two vectors parallel: skipping an entry in one of them would show the wrong schedules.
    for (std::size_t index : WidgetRows(facts, maxShownNumber)) items.push_back(owned[index]);
}

void UIScheduleListWidget::RefreshListUi() {
    Engine::SpawnPool* pool = spawnPool.Get();
    for (const Engine::Ref<Engine::GameObject>& row : rows) {
        Engine::GameObject* object = row.Get();
        if (!object) continue;
        // Copies the pool still counts as spawned go back to it for reuse. Others, or all of them
        // when there is no pool, are destroyed. Rows already gone were skipped above.
        if (pool && pool->IsSpawned(*object)) pool->Despawn(*object);
        else Engine::Destroy(*object);
    }
    rows.clear();
    Engine::Transform* root = trsRoot.Get();
    for (ItemSchedule* schedule : items) {
        const Config::ScheduleConfig* config = schedule->Config();
        const Engine::GameObject* prefab = (config && config->IsGiftSchedule() ? pfbGiftListItem : pfbListItem).Get();
        if (!prefab || !root || !pool) {
            TK::TKLog::LogError("[UIScheduleListWidget]没有行程行的预制或父节点");
            // A missing prefab, parent or pool ends the whole fill after one error, so rows placed
            // earlier in the loop stay and later ones are not tried.
            break;
        }
        Engine::GameObject* copy = pool->Spawn(*prefab, &root->GetGameObject());
        if (!copy) continue;
        // A reused copy may still sit at its old place among the children. Moving each one to the
        // end makes the order on screen follow items.
        copy->GetTransform().SetAsLastSibling();
        // The copy is recorded before its component is looked up, so even one without a
        // UIScheduleListItem is cleaned up by the next refresh.
        rows.emplace_back(copy);
        if (auto* row = copy->GetComponent<UIScheduleListItem>()) row->Setup(*schedule);
    }
    // This follows the chosen schedules, not the spawned rows: if spawning failed, the empty
    // notice still stays off.
    SetActive(goAllFinished, items.empty());
}

void UIScheduleListWidget::UpdateTip() {
    Engine::GameObject* empty = goAllFinished.Get();
    // The tip is worded just while the empty notice is active. With rows on screen the old text
    // remains, but nobody sees it inside a hidden notice.
    if (!empty || !empty->ActiveSelf() || !schedules) return;
    std::vector<ItemSchedule*> owned;
    schedules->GetItems<ItemSchedule>(owned);
    std::vector<ScheduleFacts> facts;
    facts.reserve(owned.size());
    // The facts cover every owned schedule again, because items is empty at this point and could
    // not tell WidgetTip why.
    for (ItemSchedule* schedule : owned) facts.push_back(ScheduleFacts::Of(*schedule));
    SetText(txtTip, WidgetTip(facts));
}

// Destroyed rows and copies without the component are left out, so the result can be shorter than
// rows and its positions need not match those in items.
std::vector<UIScheduleListItem*> UIScheduleListWidget::Rows() const {
    std::vector<UIScheduleListItem*> out;
    for (const Engine::Ref<Engine::GameObject>& row : rows) {
        if (Engine::GameObject* object = row.Get()) {
            if (auto* item = object->GetComponent<UIScheduleListItem>()) out.push_back(item);
        }
    }
    return out;
}

}  // namespace Brevant::UI::Schedule
