#include "logic/schedule/FinalScheduleHandler.h"

#include <algorithm>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::Schedule {

ENGINE_REGISTER_TYPE(FinalScheduleHandler);

using Defined::ScheduleState;

namespace {

constexpr int kFramesBeforeCheck = 3;

const Config::ChatConfig* TipChat(const Config::ScheduleConfig* tip) {
    return tip ? dynamic_cast<const Config::ChatConfig*>(tip->ItemAutoUnlocked.Get()) : nullptr;
}

}  // namespace

FinalScheduleHandler::~FinalScheduleHandler() { Dispose(); }

void FinalScheduleHandler::Construct(Engine::Id<Config::ScheduleConfig*, "FinalSchedule"> tip,
                                     TK::GameBase::IItemUpdater& updater, TK::GameBase::IItemListGetter& schedules,
                                     Engine::SignalBus& bus, TK::GameBase::IItemRemover& remover) {
    scheduleConfig = tip;
    itemUpdater = &updater;
    schedulesGetter = &schedules;
    signalBus = &bus;
    itemRemover = &remover;
}

void FinalScheduleHandler::Initialize() {
    PersistableObject::Initialize();
    if (!scheduleConfig || !signalBus || loginConnection.IsConnected()) return;
    loginConnection = signalBus->Connect<Tovarek::Signal::OnUserLoginSignal>([this] { OnFirstLogin(); });
}

void FinalScheduleHandler::Dispose() {
    loginConnection.Disconnect();
    finishedConnection.Disconnect();
    for (const Engine::RoutineHandle& handle : pending) handle.Stop();
    pending.clear();
}

const Config::ContactConfig* FinalScheduleHandler::TipContact() const {
    const Config::ChatConfig* chat = TipChat(scheduleConfig);
    return chat ? chat->Contact.Get() : nullptr;
}

bool FinalScheduleHandler::AnyOngoing() const {
    std::vector<ItemSchedule*> schedules;
    schedulesGetter->GetItems(schedules);
    return std::any_of(schedules.begin(), schedules.end(), [this](const ItemSchedule* schedule) {
        if (schedule->ItemId() == scheduleConfig->Id) return false;
        const ScheduleState state = schedule->ScheduleState();
        if (state != ScheduleState::Ongoing && state != ScheduleState::EndBlocked) return false;
        const auto* config = schedule->Config();
        return !config || !config->BelongStory();
    });
}

void FinalScheduleHandler::OnFirstLogin() {
    // Once per run: later logins (a switch of account) find the handler listening already.
    loginConnection.Disconnect();
    TK::TKLog::LogInfo("[FinalScheduleHandler]监听行程结束消息");
    finishedConnection =
        signalBus->Connect<Signals::OnScheduleFinishedSignal>([this] { OnScheduleFinished(); });
    const bool owned = itemUpdater->HasItem(scheduleConfig->Id);
    const bool ongoing = AnyOngoing();
    if (owned && ongoing) {
        RemoveTip();
    } else if (!owned && !ongoing) {
        UnlockTip();
    }
}

void FinalScheduleHandler::OnScheduleFinished() {
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        TK::TKLog::LogError("[FinalScheduleHandler]no routine scheduler: the tip is not checked");
        return;
    }
    std::erase_if(pending, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
    pending.push_back(scheduler->Start(CheckLater(), {.tag = "FinalScheduleHandler"}));
}

Engine::Routine FinalScheduleHandler::CheckLater() {
    co_await Engine::Wait::Frames(kFramesBeforeCheck);
    if (!AnyOngoing()) UnlockTip();
}

void FinalScheduleHandler::UnlockTip() {
    TK::TKLog::LogInfo("[FinalScheduleHandler]全部行程已结束，解锁提示行程");
    if (const Config::ContactConfig* contact = TipContact()) itemUpdater->GetOrAddItem<TK::GameBase::ItemBase>(contact->Id);
    itemUpdater->GetOrAddItem<TK::GameBase::ItemBase>(scheduleConfig->Id);
}

bool FinalScheduleHandler::NamedElsewhere(std::int32_t contactId, std::int32_t tipChatId) const {
    struct Search {
        std::int32_t contact;
        std::int32_t tipChat;
        bool found = false;
    } search{contactId, tipChatId};
    schedulesGetter->VisitItems(
        [](void* context, TK::GameBase::ItemBase& item) {
            auto& s = *static_cast<Search*>(context);
            if (s.found || item.ItemId() == s.tipChat) return;
            const TK::GameBase::BaseConfig* config = item.GetBaseConfig();
            if (const auto* chat = dynamic_cast<const Config::ChatConfig*>(config)) {
                const auto* special = dynamic_cast<const Config::SpecialChatConfig*>(chat);
                s.found = chat->Contact.Id == s.contact || (special && special->Instigator.Id == s.contact);
            } else if (const auto* anonymous = dynamic_cast<const Config::AnonymousChatConfig*>(config)) {
                s.found = anonymous->Contact.Id == s.contact || anonymous->Instigator.Id == s.contact;
            }
        },
        &search);
    return search.found;
}

void FinalScheduleHandler::RemoveTip() {
    const Config::ChatConfig* chat = TipChat(scheduleConfig);
    const Config::ContactConfig* contact = chat ? chat->Contact.Get() : nullptr;
    // Judged before anything goes: the tip's own chat does not count.
    const bool keepContact = contact && NamedElsewhere(contact->Id, chat->Id);
    itemRemover->RemoveItem(scheduleConfig->Id);
    if (chat && itemUpdater->HasItem(chat->Id)) itemRemover->RemoveItem(chat->Id);
    if (contact && !keepContact && itemUpdater->HasItem(contact->Id)) itemRemover->RemoveItem(contact->Id);
}

void InstallFinalScheduleHandlerBindings(Engine::Container& c) {
    c.BindInterfacesAndSelfTo<FinalScheduleHandler>().AsSingle();
}

}  // namespace Brevant::BusinessLogic::Schedule
