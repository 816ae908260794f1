/*
 * Carries an investigation from start to result and closes a lead once it is read.
 * BeginToInvestigate starts the timer and makes a record; the timer's finish, or OnLoaded when the
 * time has already run out, leads to Roll, which stores a lead id or 0 in both detective and
 * record. The watching flag tells whether this item is still registered with the timer service, so
 * each path that ends the watch can go through Unwatch. An ItemLead changes type once, then runs
 * its commands and fires its signal.
 */
#include "logic/detective/ItemDetective.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Detective {

ENGINE_REGISTER_TYPE(ItemDetective);
ENGINE_INJECTABLE(ItemDetective);
ENGINE_REGISTER_TYPE(ItemLead);
ENGINE_INJECTABLE(ItemLead);

using Defined::DetectiveState;
using Defined::InvestigationRecordState;
using Defined::LeadType;

ItemDetective::~ItemDetective() = default;

void ItemDetective::Construct(Contact::LeadPack::Factory* leads, Timer::ITimer* timers,
                              Engine::Id<RedDot::IRedDotNode*, 902001005> investigation,
                              InvestigationRecord::Factory* records, InvestigationRecordContainer* container,
                              TK::GameBase::IItemListGetter* items) {
    leadPackFactory = leads;
    timer = timers;
    investigationRedDot = investigation.Get();
    recordFactory = records;
    recordContainer = container;
    // The handler captures this, so the connection is kept in a member of the same item. Without
    // an item list an empty connection is stored.
    reloads = items ? items->OnItemsReloaded().Connect([this](TK::GameBase::ItemsReload stage) {
        if (stage == TK::GameBase::ItemsReload::Replaced) Unwatch();
    })
                    : Engine::EventConnection();
}

void ItemDetective::Unwatch() {
    // The flag makes a repeated call harmless, as when a reload is followed by OnRemoved.
    if (watching && timer) timer->Unsubscribe(TimerId(), this);
    watching = false;
}

void ItemDetective::OnRemoved() {
    Unwatch();
    record = nullptr;
    ItemBaseOf::OnRemoved();
}

void ItemDetective::BeginToInvestigate(std::int32_t contactId) {
    targetId = contactId;
    const Config::DetectiveConfig* config = Config();
    // A missing config gives 0 minutes, so the timer is still started, with no time on it.
    // Otherwise minutes become seconds: 30 gives 1800.
    const std::int32_t minutes = config ? config->InvestigationDuration : 0;
    if (timer) {
        timer->Start(TimerId(), static_cast<float>(minutes * 60), this);
        watching = true;
    }
    SetDetectiveState(DetectiveState::Investigating);
    record = recordFactory ? recordFactory->Create(ItemId(), targetId) : nullptr;
}

void ItemDetective::AccelerateInvestigation(std::int32_t accelerationTime) {
    if (!timer || !timer->IsTicking(TimerId())) return;
    // Time is taken off by adding a negative amount: 10 minutes adds -600 seconds.
    timer->AddTime(TimerId(), static_cast<float>(-accelerationTime * 60));
}

void ItemDetective::SetDetectiveState(Defined::DetectiveState state) {
    // Setting the current state again has no effect at all: no notification, and for Idle no
    // clearing of the entry or the dirty mark.
    if (state == detectiveState) return;
    detectiveState = state;
    if (state == DetectiveState::Idle) {
        if (investigationRedDot) investigationRedDot->Set(ItemId(), false);
        SetIsDirty(false);
    }
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnDetectiveStateChanged, this);
}

// The remaining time is not kept here; whoever needs it has to ask the timer service.
void ItemDetective::OnTimerUpdate(std::int32_t /*timerId*/, float /*remainTime*/) {}

void ItemDetective::OnTimerFinish(std::int32_t /*timerId*/) {
    // The service drops a finished timer's watchers itself.
    watching = false;
    Roll();
}

namespace {
std::int32_t PickOne(const std::vector<const Config::LeadConfig*>& leads) {
    // The list must not be empty, since the index is used unchecked. Roll calls this only after
    // anyTrue or anyFalse has held for that list.
    const int index = Engine::Random::Global().Range(0, static_cast<int>(leads.size()));
    return leads[static_cast<std::size_t>(index)]->Id;
}
}  // namespace

void ItemDetective::Roll() {
    const Config::DetectiveConfig* config = Config();
    // Counted before the comparison, so with a maximum of 3 and two misses behind it, this roll
    // becomes the third and is certain to give a true lead if there is one. Without true leads the
    // count keeps growing, and the first later roll that has one is certain.
    ++investigateAttempts;
    Contact::LeadPack* pack = leadPackFactory ? leadPackFactory->Create(targetId) : nullptr;
    const auto* trueLeads = pack ? pack->TrueLeads() : nullptr;
    const auto* falseLeads = pack ? pack->FalseLeads() : nullptr;
    const bool anyTrue = trueLeads && !trueLeads->empty();
    const bool anyFalse = falseLeads && !falseLeads->empty();
    // Without a config the maximum is 0, which any count reaches, so an available true lead is
    // then picked at once.
    const std::int32_t maximum = config ? config->MaxInvestigateTimesForTrueLead : 0;
    if (investigateAttempts >= maximum && anyTrue) {
        investigateAttempts = 0;
        leadId = PickOne(*trueLeads);
    } else {
        const int r1 = Engine::Random::Global().Range(0, 100);
        // A chance of 0 can't be met, as draws start at 0; this also keeps PickOne away from a
        // null or empty list.
        const int trueChance = anyTrue && config ? config->TrueLeadChance : 0;
        if (r1 < trueChance) {
            investigateAttempts = 0;
            leadId = PickOne(*trueLeads);
        } else {
            // The second draw is independent, so the false chance applies only to what the first
            // left over. With chances of 30 and 50, true leads come in 30% of rolls, false ones in
            // half of the other 70%, and nothing in the last 35%.
            const int r2 = Engine::Random::Global().Range(0, 100);
            const int falseChance = anyFalse && config ? config->FalseLeadChance : 0;
            leadId = r2 < falseChance ? PickOne(*falseLeads) : 0;
        }
    }
    // The lists belong to the pack, so it goes back only after picking; leadId is a plain number
    // and outlasts it.
    if (pack) pack->Dispose();
    if (record) {
        // Also done for 0, so that a roll without a find reaches the record too.
        record->SetLeadId(leadId);
    } else {
        TK::TKLog::LogError("[ItemDetective]{0}: rolled without a record", ToString());
    }
    if (leadId != 0) {
        if (investigationRedDot) investigationRedDot->Set(ItemId(), true);
        SetIsDirty(true);
    }
}

void ItemDetective::OnLoaded() {
    ItemBaseOf::OnLoaded();
    if (detectiveState != DetectiveState::Idle && detectiveState != DetectiveState::Investigating) {
        TK::TKLog::LogWarning("[ItemDetective]{0}: saved state {1} is no state; loaded as Idle", ShortDesc(),
                              static_cast<int>(detectiveState));
        // Written straight to the field, so this repair sends no notification and leaves the
        // red-dot entry alone.
        detectiveState = DetectiveState::Idle;
    }
    if (!IsInvestigating()) return;
    // The record pointer is not among the fields in DescribeType, so it has to be looked up again
    // after a load.
    record = nullptr;
    if (recordContainer) {
        record = recordContainer->GetRecord(ItemId(), InvestigationRecordState::Investigating);
        if (!record) record = recordContainer->GetRecord(ItemId(), InvestigationRecordState::Committed);
    }
    if (!record) {
        TK::TKLog::LogError("[ItemDetective]{0}: investigating without a record; a new one is made", ToString());
        record = recordFactory ? recordFactory->Create(ItemId(), targetId) : nullptr;
    }
    if (timer && timer->IsTicking(TimerId())) {
        // Subscribe joins the timer that is already running; Start would begin the investigation's
        // time anew.
        timer->Subscribe(TimerId(), this);
        watching = true;
    } else if (record && record->RecordState == InvestigationRecordState::Investigating) {
        Roll();
    }
}

std::string ItemDetective::ToString() const {
    return Engine::Format("[ItemDetective {0}, targetId={1}, state={2}]", ItemBaseOf::ToString(), targetId,
                          Defined::EnumName(detectiveState));
}

// ---- leads ---------------------------------------------------------------------------------------

void ItemLead::FinishInvestigation() {
    if (leadType == LeadType::Investigated) {
        TK::TKLog::LogWarning("重复完成已侦查过的线索:{0}", ToString());
        return;
    }
    // Changed before the commands run, so a command that finishes this same lead again stops at
    // the check above.
    leadType = LeadType::Investigated;
    const Config::LeadConfig* config = Config();
    if (config && !config->CommandsAfterFinish.empty() && commandFactory) {
        if (UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(config->CommandsAfterFinish)) {
            // Disposes the executor however the block is left, also by an exception. The signal
            // inside the block therefore fires before the disposal.
            struct Disposer {
                UnionCommands::IUnionCommandExecutor* e;
                ~Disposer() { e->Dispose(); }
            } disposer{executor};
            executor->Execute();
            if (SignalBus) SignalBus->Fire(Signals::OnLeadFinishedSignal(config));
            return;
        }
    }
    // Reached by leads without commands, factory or executor, so listeners hear of those as well.
    if (SignalBus) SignalBus->Fire(Signals::OnLeadFinishedSignal(config));
}

void ItemLead::OnLoaded() {
    ItemBaseOf::OnLoaded();
    if (leadType != LeadType::Unlocked && leadType != LeadType::Investigated) {
        TK::TKLog::LogWarning("[ItemLead]{0}: saved lead type {1} is no type; loaded as Unlocked", ShortDesc(),
                              static_cast<int>(leadType));
        // LeadPack takes only Unlocked leads, so a stray value left in place would keep this lead
        // out of every pack.
        leadType = LeadType::Unlocked;
    }
}

std::string ItemLead::ToString() const {
    return Engine::Format("[ItemLead {0}, leadType = {1}]", ItemBaseOf::ToString(), Defined::EnumName(leadType));
}

}  // namespace Brevant::BusinessLogic::Detective
