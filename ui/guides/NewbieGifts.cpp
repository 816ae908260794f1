/*
 * Runs two newcomer flows: a schedule played on request, and a gift pack offered once a watched
 * schedule reaches a set state. The gift guide makes its check at setup and again on the schedule
 * signals it subscribed to; a match begins the guide a frame later. It hands the dialog a pointer
 * to its own item list, and the dialog's quit callback ends the guide and drops the subscriptions.
 * One stored flag gates the offer, another the grant.
 */
#include "ui/guides/NewbieGifts.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/StoreKey.h"
#include "definitions/dialogs/UiDialogType.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "ui/schedule/SchedulePlayer.h"
#include "ui/widgets/ItemWidgets.h"
#include "platform/scene/AuthoredEvent.h"

namespace Brevant::UI::Guide {

using BusinessLogic::Schedule::ItemSchedule;
using BusinessLogic::Signals::OnSchedulePickedSignal;
using BusinessLogic::Signals::OnScheduleStateChangedSignal;
using Defined::StoreKey;

// ---- ShowNewbieSchedule ----

void ShowNewbieSchedule::Construct(Engine::Id<std::int32_t, "NewbieSchedule"> schedule,
                                   TK::GameBase::IItemUpdater& updater, TK::Notification::ISendNotification& sender,
                                   Schedule::SchedulePlayer& player) {
    newbieSchedule = schedule;
    itemUpdater = &updater;
    sendNotification = &sender;
    schedulePlayer = &player;
}

void ShowNewbieSchedule::TryToShow() {
    if (!itemUpdater || !schedulePlayer || newbieSchedule == 0) return;
    ItemSchedule* item = itemUpdater->GetOrAddItem<ItemSchedule>(newbieSchedule);
    if (!item) {
        TK::TKLog::LogError(this, "[ShowNewbieSchedule]新手行程不是行程: {0}", newbieSchedule);
        return;
    }
    if (item->ScheduleState() == Defined::ScheduleState::Finished) return;
    playing = newbieSchedule;
    // The play may outlast this component, so the callback holds a Ref and checks it rather than
    // capturing this.
    const Engine::Ref<ShowNewbieSchedule> self(this);
    schedulePlayer->Play(*item, [self] {
        if (ShowNewbieSchedule* s = self.Get()) s->OnDialogueTreeFinished();
    });
    if (sendNotification)
        sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnBeginNewbieSchedule, TK::Notification::NotificationData{});
}

void ShowNewbieSchedule::OnDialogueTreeFinished() {
    // The item is looked up again: a reload since the play began is simply not found.
    if (ItemSchedule* item = itemUpdater ? itemUpdater->GetItem<ItemSchedule>(playing) : nullptr) item->Finish();
    // Published even when the item was not found, so listeners still learn that the play ended.
    if (sendNotification)
        sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnNewbieScheduleFinished,
                                  TK::Notification::NotificationData{});
}

// ---- NewbieGuideGiftPack ----

void NewbieGuideGiftPack::DescribeType(Engine::TypeBuilder<NewbieGuideGiftPack>& t) {
    t.Field("scheduleConfig", &NewbieGuideGiftPack::scheduleConfig)
        .Field("scheduleState", &NewbieGuideGiftPack::scheduleState)
        .Field("items", &NewbieGuideGiftPack::items);
}

void NewbieGuideGiftPack::Construct(TK::GameBase::IItemGetter& getter, Defined::Interfaces::IUIDialogLauncher& dialogs,
                                    Engine::SignalBus& bus, FlagStore& flags) {
    itemGetter = &getter;
    launcher = &dialogs;
    signalBus = &bus;
    saver = &flags;
}

void NewbieGuideGiftPack::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    CheckIfOkToBeginGuide();
}

// Either arranges the begin or subscribes for the next chance. With the default state Finished:
// while not owned it waits for a pick, once owned but unfinished it waits for a state change, once
// finished it begins.
void NewbieGuideGiftPack::CheckIfOkToBeginGuide() {
    const Config::ScheduleConfig* schedule = scheduleConfig.Get();
    if (!schedule || !itemGetter || !signalBus || !saver || beginning) return;
    if (itemGetter->HasItem(schedule->Id)) {
        const ItemSchedule* item = itemGetter->GetItem<ItemSchedule>(schedule->Id);
        if (item && item->ScheduleState() == scheduleState) {
            // Never cleared, so more signals during the one-frame wait or later cannot begin the
            // guide twice.
            beginning = true;
            WaitOneFrame([self = Engine::Ref<NewbieGuideGiftPack>(this)] {
                if (NewbieGuideGiftPack* g = self.Get()) g->BeginGuide();
            });
            return;
        }
        // Set only on the two waiting branches; a match at the first check leaves the flag as it
        // was stored, and BeginGuide reads it.
        saver->Set(StoreKey::NewbieGiftPackActivated, true);
        signalBus->SubscribeUnique<OnScheduleStateChangedSignal>(this, &NewbieGuideGiftPack::OnScheduleStateChanged);
    } else {
        saver->Set(StoreKey::NewbieGiftPackActivated, true);
        signalBus->SubscribeUnique<OnSchedulePickedSignal>(this, &NewbieGuideGiftPack::OnScheduleUnlocked);
    }
}

void NewbieGuideGiftPack::OnScheduleStateChanged() { CheckIfOkToBeginGuide(); }
void NewbieGuideGiftPack::OnScheduleUnlocked() { CheckIfOkToBeginGuide(); }

// The base call comes first, so the guide counts as begun even when a return below means no dialog
// opens.
void NewbieGuideGiftPack::BeginGuide() {
    NewbieGuideBase::BeginGuide();
    if (items.empty()) {
        TK::TKLog::LogWarning(this, NoContents);
        return;
    }
    if (!saver || !saver->Get(StoreKey::NewbieGiftPackActivated, false)) return;
    if (!launcher) return;
    const Engine::Ref<NewbieGuideGiftPack> self(this);
    // The cast fixes the type held by the any: OnWillShow asks for exactly a pointer to a const
    // vector, and plain &items would not match. Only the address is passed, so this component must
    // outlive the dialog's use of the list.
    launcher->Prepare(Defined::UiDialogType("UINewbieGiftPack"))
        .SetArguments({std::any(static_cast<const std::vector<Defined::CountingItem>*>(&items))})
        .AddQuitCallback([self] {
            if (NewbieGuideGiftPack* g = self.Get()) g->Finish();
        })
        .Launch();
}

void NewbieGuideGiftPack::Unsubscribe() {
    if (!signalBus) return;
    signalBus->TryUnsubscribe<OnScheduleStateChangedSignal>(this, &NewbieGuideGiftPack::OnScheduleStateChanged);
    signalBus->TryUnsubscribe<OnSchedulePickedSignal>(this, &NewbieGuideGiftPack::OnScheduleUnlocked);
}

void NewbieGuideGiftPack::Finish() {
    Unsubscribe();
    NewbieGuideBase::Finish();
}

void NewbieGuideGiftPack::OnDestroy() {
    Unsubscribe();
    NewbieGuideBase::OnDestroy();
}

// ---- UINewbieGiftPack ----

void UINewbieGiftPack::DescribeType(Engine::TypeBuilder<UINewbieGiftPack>& t) {
    t.Field("uiItems", &UINewbieGiftPack::uiItems);
}

void UINewbieGiftPack::Construct(FlagStore& flags, TK::GameBase::IItemUpdater& updater) {
    saver = &flags;
    itemUpdater = &updater;
}

// Keeps the borrowed list for the claim; an argument of another type leaves items null. Filling
// stops at the shorter count: 2 entries in 4 slots leave the last 2 untouched, while entries
// beyond the slots are not displayed but are still granted.
void UINewbieGiftPack::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const auto* contents = std::any_cast<const std::vector<Defined::CountingItem>*>(&param);
    items = contents ? *contents : nullptr;
    if (!items) return;
    for (std::size_t i = 0; i < items->size() && i < uiItems.size(); ++i)
        if (UIItemWithNum* slot = uiItems[i].Get()) slot->Setup((*items)[i].Item.Get(), (*items)[i].Num);
}

// With nothing to grant it returns before OnClaimed, so the claimed flag stays unset. Entries
// whose config does not resolve are skipped, and the flag is set after the whole list is granted.
void UINewbieGiftPack::OnWillClaim() {
    if (saver && saver->Get(StoreKey::NewbieGiftPackClaimed, false)) {
        UiDialog::Hide();
        return;
    }
    if (!items || items->empty() || !itemUpdater) return;
    for (const Defined::CountingItem& entry : *items)
        if (const TK::GameBase::BaseConfig* config = entry.Item.Get()) itemUpdater->AddItem(config->Id, entry.Num);
    OnClaimed();
}

void UINewbieGiftPack::OnClaimed() {
    if (saver) saver->Set(StoreKey::NewbieGiftPackClaimed, true);
    UiDialog::Hide();
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::ShowNewbieSchedule);
ENGINE_INJECTABLE(Brevant::UI::Guide::ShowNewbieSchedule);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideGiftPack);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideGiftPack);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::UINewbieGiftPack);
ENGINE_INJECTABLE(Brevant::UI::Guide::UINewbieGiftPack);

namespace {
// The lambda runs during static initialisation, which registers both methods under their string
// names; the bool only gives the call a variable to initialise.
const bool kInvokables = [] {
    using namespace Brevant::UI::Guide;
    Engine::RegisterInvokable<UINewbieGiftPack>("OnWillClaim", &UINewbieGiftPack::OnWillClaim);
    Engine::RegisterInvokable<ShowNewbieSchedule>("TryToShow", &ShowNewbieSchedule::TryToShow);
    return true;
}();
}  // namespace
