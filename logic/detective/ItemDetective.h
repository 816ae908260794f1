#pragma once

// Detectives (DetectiveConfig, 102004nnn) investigate contacts; leads (LeadConfig, 103001nnn)
// are what they may bring back. An investigation lasts the detective's minutes on a timer
// keyed by the detective's own item id; when it runs out a roll picks one of the contact's
// owned Unlocked leads or nothing, and the detective's record is committed. The player
// reading a found lead finishes the lead (its commands, OnLeadFinishedSignal); the caller then
// sets the detective Idle and the record Finished. Nothing here takes a fee or checks state:
// the screens offer idle detectives and pay first.
//
// Roll: attempts + 1; at the maximum with a true lead, a random true lead (attempts 0); else
// r1 in [0, 100) below the true chance (0 without true leads) gives a random true lead
// (attempts 0); else r2 in [0, 100), always drawn, below the false chance (0 without false
// leads) gives a random false lead (attempts kept); else nothing. A found lead lights the
// detective's Investigation entry (902001005) and sets IsDirty. Draws come from
// Engine::Random::Global.
//
// Load: an Investigating detective finds its record (investigating, else committed); with
// its timer ticking it watches it again; with the time run out while the game was closed and
// the record still Investigating it rolls now; a Committed record causes no second roll. A
// saved Investigating detective with no record at all is an error naming it, and gets a new
// Investigating record, then the same step. Saved values outside their enumerations (state,
// lead type) load as Idle and Unlocked with a warning naming the item.
//
// Lifetimes: the detective stops watching its timer when it is removed or replaced by a load
// (the old items hear the reload before they are deleted). It never calls the timer service
// from its destructor: when the project ends, the service may already be gone, and a service
// being destroyed calls no watcher. Its record is owned by the record container, which moves records between its lists
// without copying them, so the detective's pointer stays valid.

#include <cstdint>
#include <string>

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/items/ItemBase.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/LeadPack.h"
#include "logic/timer/ITimer.h"
#include "logic/unlockgraph/ILeadProgress.h"
#include "framework/inventory/IItemListGetter.h"
#include "platform/core/Event.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::Detective {

class ItemDetective : public TK::GameBase::ItemBaseOf<Config::DetectiveConfig>, public Timer::ITimerWatcher {
    ENGINE_TYPE(ItemDetective, TK::GameBase::ItemBaseOf<Config::DetectiveConfig>, Timer::ITimerWatcher)
public:
    ItemDetective() = default;
    ~ItemDetective() override;

    void Construct(Contact::LeadPack::Factory* leadPackFactory, Timer::ITimer* timer,
                   Engine::Id<RedDot::IRedDotNode*, 902001005> investigation,
                   InvestigationRecord::Factory* recordFactory, InvestigationRecordContainer* recordContainer,
                   TK::GameBase::IItemListGetter* items);

    void BeginToInvestigate(std::int32_t contactId);
    // Shortens a ticking investigation by that many minutes; nothing otherwise.
    void AccelerateInvestigation(std::int32_t accelerationTime);

    Defined::DetectiveState DetectiveState() const { return detectiveState; }
    // A change is stored; Idle also clears the red-dot entry and IsDirty; then 20022.
    void SetDetectiveState(Defined::DetectiveState state);
    bool IsInvestigating() const { return detectiveState == Defined::DetectiveState::Investigating; }
    std::int32_t InvestigationResultId() const { return leadId; }
    std::int32_t TimerId() const { return ItemId(); }
    std::int32_t TargetId() const { return targetId; }
    std::int32_t InvestigateAttempts() const { return investigateAttempts; }
    InvestigationRecord* Record() const { return record; }

    void OnTimerUpdate(std::int32_t timerId, float remainTime) override;
    void OnTimerFinish(std::int32_t timerId) override;

    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemDetective <item>, targetId=<id>, state=<state>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemDetective>& t) {
        t.Field("targetId", &ItemDetective::targetId)
            .Field("detectiveState", &ItemDetective::detectiveState)
            .Field("investigateAttempts", &ItemDetective::investigateAttempts)
            .Field("leadId", &ItemDetective::leadId);
    }

private:
    void Roll();
    void Unwatch();

    std::int32_t targetId = 0;
    Defined::DetectiveState detectiveState = Defined::DetectiveState::Idle;
    std::int32_t investigateAttempts = 0;
    std::int32_t leadId = 0;

    InvestigationRecord* record = nullptr;
    Contact::LeadPack::Factory* leadPackFactory = nullptr;
    Timer::ITimer* timer = nullptr;
    bool watching = false;
    Engine::EventConnection reloads;
    RedDot::IRedDotNode* investigationRedDot = nullptr;
    InvestigationRecord::Factory* recordFactory = nullptr;
    InvestigationRecordContainer* recordContainer = nullptr;
};

class ItemLead : public TK::GameBase::ItemBaseOf<Config::LeadConfig>, public UnlockScheduleGraph::ILeadProgress {
    ENGINE_TYPE(ItemLead, TK::GameBase::ItemBaseOf<Config::LeadConfig>, UnlockScheduleGraph::ILeadProgress)
public:
    // The schedule graph's view.
    Defined::LeadType GetLeadType() const override { return leadType; }
    void Construct(UnionCommands::IUnionCommandExecutorFactory* factory) { commandFactory = factory; }

    Defined::LeadType LeadType() const { return leadType; }
    bool CanInvestigate() const { return leadType == Defined::LeadType::Unlocked; }
    // Investigated, its commands, then OnLeadFinishedSignal; a second call warns
    // "重复完成已侦查过的线索:{0}" and does nothing else.
    void FinishInvestigation();

    void OnLoaded() override;
    // "[ItemLead <item>, leadType = <type>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemLead>& t) { t.Field("leadType", &ItemLead::leadType); }

private:
    Defined::LeadType leadType = Defined::LeadType::Unlocked;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
};

}  // namespace Brevant::BusinessLogic::Detective
