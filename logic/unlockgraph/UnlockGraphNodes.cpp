/*
 * Implements the nodes of a graph that unlocks schedules, waits for them, tests conditions and
 * grants branches. Control arrives through Execute or OnInputChanged and leaves through Continue
 * or SendSignal, either at once when the awaited state is already there or later from a signal
 * handler. Nodes that need game services get them in OnWillInject, which has to run before control
 * reaches them. GetValue works the answer out again from the owned items, so reading a port starts
 * nothing.
 */
#include "logic/unlockgraph/UnlockGraphNodes.h"

#include <algorithm>
#include <string>

#include "definitions/defined/EnumName.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/contact/IContactItem.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/unlockgraph/ILeadProgress.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::UnlockScheduleGraph {

using Defined::ScheduleState;
using Type = ScheduleNode::FinishCondition::Type;

namespace {

// A context without a container leaves the node's service pointers null; the methods below test
// for that before using them.
void InjectFromContext(const Engine::Graph::InjectionContext& context, auto& node) {
    if (auto* container = context.Get<Engine::Container>()) container->Inject(node);
}

// A chat, special chat or post owned that has reached its end with every clue found.
bool ContentDone(const TK::GameBase::IItemGetter* getter, std::int32_t itemId) {
    // An id of 0 counts as no content chosen, so a finish condition left unset is never taken as
    // done.
    if (!getter || itemId == 0) return false;
    auto* content = getter->GetItem<Schedule::IScheduleContent>(itemId);
    return content && content->ContentEnded() && content->AllCluesFound();
}

}  // namespace

// ---- ScheduleNode ----------------------------------------------------------------------------

ScheduleNode::ScheduleNode() {
    AddInput(std::string(kInput));
    AddOutput(std::string(kOutput));
}

// The unlocker is a pointer because it may be absent. Execute then logs a warning and still waits
// for the pick, which can come from elsewhere.
void ScheduleNode::Construct(Commodity::IScheduleUnlockerSeam* unlocker, Engine::SignalBus& bus,
                             TK::GameBase::IItemGetter& getter, DialogueTrees::FinishedDialogueTreeRecord& record,
                             TK::Interface::IConfigGetter& configs) {
    scheduleUnlocker = unlocker;
    signalBus = &bus;
    itemGetter = &getter;
    finishedDialogueTreeRecord = &record;
    configGetter = &configs;
}

void ScheduleNode::OnWillInject(const Engine::Graph::InjectionContext& context) {
    BaseNode::OnWillInject(context);
    InjectFromContext(context, *this);
}

// Prefers the config object already bound to the reference and looks it up by id only when there
// is none. Null means an unset reference, or an unbound one without a getter or a matching config.
const Config::ScheduleConfig* ScheduleNode::GetScheduleConfig() const {
    if (!ScheduleConfig.IsSet()) return nullptr;
    if (const auto* bound = ScheduleConfig.Get()) return bound;
    return configGetter ? configGetter->GetConfig<Config::ScheduleConfig>(ScheduleConfig.Id) : nullptr;
}

const TK::GameBase::BaseConfig* ScheduleNode::ItemAutoUnlocked() const {
    const Config::ScheduleConfig* config = GetScheduleConfig();
    return config ? config->ItemAutoUnlocked.Get() : nullptr;
}

// Null means there is no config, while a config without commands gives a pointer to an empty list.
// The list belongs to the config.
const std::vector<BusinessLogic::Condition::UnionCommandConfig>* ScheduleNode::ExecuteOnFinish() const {
    const Config::ScheduleConfig* config = GetScheduleConfig();
    return config ? &config->CommandsAfterFinish : nullptr;
}

// Looked up by id on each call and not kept, so a schedule taken away and granted again is found
// as its new item.
Schedule::ItemSchedule* ScheduleNode::ItemSchedule() const {
    return itemGetter && ScheduleConfig.IsSet() ? itemGetter->GetItem<Schedule::ItemSchedule>(ScheduleConfig.Id)
                                                : nullptr;
}

bool ScheduleNode::Finished() const {
    auto* item = ItemSchedule();
    return item && item->ScheduleState() == ScheduleState::Finished;
}

// Three cases: an owned, finished schedule goes on at once; an owned, unfinished one listens for
// its finish condition; one not owned waits for its pick and is offered to the unlocker.
void ScheduleNode::Execute() {
    const Config::ScheduleConfig* config = GetScheduleConfig();
    if (!config || !signalBus) {
        TK::TKLog::LogWarning("ScheduleNode配置有误:行程配置为空");
        return;
    }
    if (auto* item = ItemSchedule()) {
        Output = item->ScheduleState() == ScheduleState::Finished;
        if (Output) {
            Continue();
            return;
        }
        // Execute may run again while the node is listening. Without the stop, a FinishTimeline
        // node would hold four connections instead of two and run TryToFinish twice for one
        // signal.
        StopListening();
        StartListening();
        return;
    }
    Output = false;
    // Reassigning drops this node's earlier subscription: at most one.
    pickConnection = signalBus->Connect<Signals::OnSchedulePickedSignal>(
        [this](const Signals::OnSchedulePickedSignal& signal) { OnSchedulePicked(signal); });
    // The pick subscription is already in place here, so a pick signalled from within TryToUnlock
    // is not missed.
    if (scheduleUnlocker) {
        scheduleUnlocker->TryToUnlock(config);
    } else {
        TK::TKLog::LogWarning("[ScheduleNode]{0}: no schedule unlocker is bound; it stays locked", config->Id);
    }
}

// The signal is shared by all schedules, so the id picks out this node's own. One matching pick is
// enough: the connection goes before anything else runs, and a later pick of the same schedule
// does not start the node again.
void ScheduleNode::OnSchedulePicked(const Signals::OnSchedulePickedSignal& signal) {
    if (!signal.ScheduleConfig || signal.ScheduleConfig->Id != ScheduleConfig.Id) return;
    pickConnection.Disconnect();
    // The schedule may already be finished when its pick is told; there is then no finish
    // condition left to wait for.
    if (Finished()) {
        Continue();
        return;
    }
    StopListening();
    StartListening();
}

void ScheduleNode::LogUndefinedType() const {
    auto* item = ItemSchedule();
    TK::TKLog::LogError("[ScheduleNode]{0} 未定义的结束条件 {1}",
                        item ? item->ToString() : std::to_string(ScheduleConfig.Id),
                        static_cast<std::int32_t>(finishCondition.ConditionType));
}

// Connects the signals that can make CanFinish true for the chosen type. The handlers ignore what
// a signal carries: one about another chat or lead also runs TryToFinish, and CanFinish decides by
// this node's own ids.
void ScheduleNode::StartListening() {
    // The signal class appears in no argument and cannot be deduced, so the calls below name it
    // through operator().
    auto listen = [this]<class S>() {
        finishConnections.push_back(signalBus->Connect<S>([this] { TryToFinish(); }));
    };
    switch (finishCondition.ConditionType) {
        case Type::FinishDialogue: listen.template operator()<Signals::OnRecordDialogTreeFinishSignal>(); break;
        case Type::FinishChat: listen.template operator()<Signals::OnChatNoMoreProcessingRequiredSignal>(); break;
        // A timeline is done when it has ended and its clues are all found. Either may come last,
        // so both signals are needed.
        case Type::FinishTimeline:
            listen.template operator()<Signals::OnTimelineReplyFinishedSignal>();
            listen.template operator()<Signals::OnTimelineAllCluesAreFoundSignal>();
            break;
        case Type::FinishLead: listen.template operator()<Signals::OnLeadFinishedSignal>(); break;
        case Type::FinishSpecialChat:
            listen.template operator()<Signals::OnSpecialChatNoMoreProcessingRequiredSignal>();
            break;
        // The schedule may be finished elsewhere, or its dialogue tree may end; each has its own
        // signal and its own way through CanFinish.
        case Type::FinishEndAttachedSchedule:
            listen.template operator()<Signals::OnScheduleFinishedSignal>();
            listen.template operator()<Signals::OnRecordDialogTreeFinishSignal>();
            break;
        default: LogUndefinedType(); break;
    }
}

void ScheduleNode::StopListening() {
    // The switch only reports an undefined type; the connections are dropped in either case.
    switch (finishCondition.ConditionType) {
        case Type::FinishDialogue:
        case Type::FinishChat:
        case Type::FinishTimeline:
        case Type::FinishLead:
        case Type::FinishSpecialChat:
        case Type::FinishEndAttachedSchedule: break;
        default: LogUndefinedType(); break;
    }
    finishConnections.clear();
}

// Tests the present state and changes nothing. Missing services, unset references and items not
// owned answer false, so the node keeps waiting.
bool ScheduleNode::CanFinish() const {
    const FinishCondition& c = finishCondition;
    switch (c.ConditionType) {
        case Type::FinishDialogue:
            return finishedDialogueTreeRecord && c.DialogueTree.IsSet() &&
                   finishedDialogueTreeRecord->HasDialogueTreeFinished(c.DialogueTree.Name);
        case Type::FinishChat: return ContentDone(itemGetter, c.ChatConfig.Id);
        case Type::FinishTimeline: return ContentDone(itemGetter, c.TimelineConfig.Id);
        case Type::FinishSpecialChat: return ContentDone(itemGetter, c.SpecialChatConfig.Id);
        case Type::FinishLead: {
            // A lead not owned is not investigated.
            auto* lead = itemGetter && c.LeadConfig.IsSet() ? itemGetter->GetItem<ILeadProgress>(c.LeadConfig.Id)
                                                            : nullptr;
            return lead && lead->GetLeadType() == Defined::LeadType::Investigated;
        }
        case Type::FinishEndAttachedSchedule: {
            auto* item = ItemSchedule();
            if (!item) return false;
            // The state decides before the dialogue does. With the tree already recorded as
            // finished, EndBlocked still answers false, Ongoing answers true, and Finished answers
            // true even without a tree.
            const ScheduleState state = item->ScheduleState();
            if (state == ScheduleState::EndBlocked) return false;
            if (state == ScheduleState::Finished) return true;
            return state == ScheduleState::Ongoing && finishedDialogueTreeRecord && c.DialogueTree.IsSet() &&
                   finishedDialogueTreeRecord->HasDialogueTreeFinished(c.DialogueTree.Name);
        }
        default: LogUndefinedType(); return false;
    }
}

// Runs at each connected signal and does nothing until the condition holds.
void ScheduleNode::TryToFinish() {
    if (!CanFinish()) return;
    // Listening ends before Finish. A FinishEndAttachedSchedule node listens for the finished
    // signal itself, so a signal raised by its own Finish would otherwise lead back here and call
    // Continue twice.
    StopListening();
    if (auto* item = ItemSchedule()) item->Finish();
    Continue();
}

bool ScheduleNode::GetValue(const Engine::Graph::NodePort&) {
    Output = Finished();
    return Output;
}

// A false input is only stored; it does not stop a wait that has already begun.
void ScheduleNode::OnInputChanged() {
    Input = GetInputValue();
    if (Input) Execute();
}

// ---- waiting nodes ---------------------------------------------------------------------------

WaitForScheduleFinishNode::WaitForScheduleFinishNode() { AddOutput(std::string(kOutput)); }

void WaitForScheduleFinishNode::Construct(Engine::SignalBus& bus, TK::GameBase::IItemGetter& getter) {
    signalBus = &bus;
    itemGetter = &getter;
}

void WaitForScheduleFinishNode::OnWillInject(const Engine::Graph::InjectionContext& context) {
    BaseNode::OnWillInject(context);
    InjectFromContext(context, *this);
}

bool WaitForScheduleFinishNode::Finished() const {
    auto* item = itemGetter ? itemGetter->GetItem<Schedule::ItemSchedule>(ScheduleConfig.Id) : nullptr;
    return item && item->ScheduleState() == ScheduleState::Finished;
}

// Looks at the state first, because a schedule finished earlier gives no further signal to wait
// for. Running this again while waiting replaces the connection, so Continue is not called once
// per run.
void WaitForScheduleFinishNode::Execute() {
    if (Finished()) {
        Continue();
        return;
    }
    if (!signalBus) return;
    connection = signalBus->Connect<Signals::OnScheduleFinishedSignal>([this](const Signals::OnScheduleFinishedSignal& s) {
        if (!s.ScheduleConfig || s.ScheduleConfig->Id != ScheduleConfig.Id) return;
        // Disconnected before going on, so whatever Continue sets off cannot reach this handler a
        // second time.
        connection.Disconnect();
        Continue();
    });
}

bool WaitForScheduleFinishNode::GetValue(const Engine::Graph::NodePort&) {
    Output = Finished();
    return Output;
}

WaitForScheduleUnlockNode::WaitForScheduleUnlockNode() { AddOutput(std::string(kOutput)); }

void WaitForScheduleUnlockNode::Construct(Engine::SignalBus& bus, TK::GameBase::IItemGetter& getter) {
    signalBus = &bus;
    itemGetter = &getter;
}

void WaitForScheduleUnlockNode::OnWillInject(const Engine::Graph::InjectionContext& context) {
    BaseNode::OnWillInject(context);
    InjectFromContext(context, *this);
}

// Owning the schedule is enough, whatever its state: one that is already Finished counts as
// unlocked too.
bool WaitForScheduleUnlockNode::HasUnlocked() const {
    return itemGetter && ScheduleConfig.IsSet() && itemGetter->HasItem(ScheduleConfig.Id);
}

// Same pattern as the finish node: ownership is tested first, and otherwise a single connection
// waits for the pick of this id.
void WaitForScheduleUnlockNode::Execute() {
    if (HasUnlocked()) {
        Continue();
        return;
    }
    if (!signalBus) return;
    connection = signalBus->Connect<Signals::OnSchedulePickedSignal>([this](const Signals::OnSchedulePickedSignal& s) {
        if (!s.ScheduleConfig || s.ScheduleConfig->Id != ScheduleConfig.Id) return;
        connection.Disconnect();
        Continue();
    });
}

bool WaitForScheduleUnlockNode::GetValue(const Engine::Graph::NodePort&) {
    Output = HasUnlocked();
    return Output;
}

// ---- conditions ------------------------------------------------------------------------------

bool Condition::ConditionMeet() const {
    // Neither this switch nor the operator switch has a default, so a value outside the listed
    // ones falls through to an error log and answers false.
    switch (ConditionType) {
        case UnlockScheduleGraph::ConditionType::CheckBranch:
            // Compares ownership with the wanted answer, so the condition can also ask for
            // absence: with HasBranch false, a branch not owned is met. A missing getter or an
            // unset branch counts as not owned.
            return (itemGetter && BranchConfig.IsSet() && itemGetter->HasItem(BranchConfig.Id)) == HasBranch;
        case UnlockScheduleGraph::ConditionType::CompareNpcValue: {
            auto* contact = itemGetter && ContactConfig.IsSet()
                                ? itemGetter->GetItem<VornChat::Contact::IContactItem>(ContactConfig.Id)
                                : nullptr;
            if (!contact) {
                // A content error must not open the story: not met.
                TK::TKLog::LogWarning("[Condition] contact {0} is not owned; the comparison is not met",
                                      ContactConfig.Id);
                return false;
            }
            // The contact's value stands on the left: with a value of 5 and a TargetValue of 5,
            // GreaterThanOrEqualTo is met and Greater is not.
            const std::int32_t v = contact->QueryPropertyValue(Property);
            switch (RelationalOperator) {
                case Defined::RelationalOperator::Greater: return v > TargetValue;
                case Defined::RelationalOperator::GreaterThanOrEqualTo: return v >= TargetValue;
                case Defined::RelationalOperator::Less: return v < TargetValue;
                case Defined::RelationalOperator::LessThanOrEqualTo: return v <= TargetValue;
                case Defined::RelationalOperator::Equal: return v == TargetValue;
                case Defined::RelationalOperator::NotEqual: return v != TargetValue;
            }
            TK::TKLog::LogError("[Condition] 未定义的关系运算子 {0}", static_cast<std::int32_t>(RelationalOperator));
            return false;
        }
    }
    TK::TKLog::LogError("[Condition] 未定义的Condition类型{0}", static_cast<std::int32_t>(ConditionType));
    return false;
}

ScheduleConditionNode::ScheduleConditionNode() {
    AddInput(std::string(kInput));
    AddOutput(std::string(kOutput));
}

// The conditions are plain members that the container does not inject, so the node hands them the
// getter itself. The binding is tested before it is resolved; without one the conditions get null,
// under which a branch counts as not owned and a comparison is not met.
void ScheduleConditionNode::OnWillInject(const Engine::Graph::InjectionContext& context) {
    BaseNode::OnWillInject(context);
    auto* container = context.Get<Engine::Container>();
    TK::GameBase::IItemGetter* getter =
        container && container->HasBinding<TK::GameBase::IItemGetter>() ? &container->Resolve<TK::GameBase::IItemGetter>()
                                                                          : nullptr;
    for (Condition& condition : Conditions) condition.Construct(getter);
}

// An empty list is met under AllTrueRequired and not met under AnyTrueSuffice. Both stop at the
// first condition that settles the answer, so later ones are not evaluated and log nothing.
bool ScheduleConditionNode::ConditionNodeMeet() const {
    switch (ConditionsCheckMode) {
        case UnlockScheduleGraph::ConditionsCheckMode::AllTrueRequired:
            return std::all_of(Conditions.begin(), Conditions.end(), [](const Condition& c) { return c.ConditionMeet(); });
        case UnlockScheduleGraph::ConditionsCheckMode::AnyTrueSuffice:
            return std::any_of(Conditions.begin(), Conditions.end(), [](const Condition& c) { return c.ConditionMeet(); });
    }
    TK::TKLog::LogError("[ConditionNode]未定义的ConditionsCheckMode {0}", static_cast<std::int32_t>(ConditionsCheckMode));
    return false;
}

// The conditions are tested when the input is told, and no signal is listened to. A condition that
// changes afterwards counts at the next input change or the next GetValue.
void ScheduleConditionNode::OnInputChanged() {
    Input = GetInputValue();
    if (Input && ConditionNodeMeet()) Continue();
}

bool ScheduleConditionNode::GetValue(const Engine::Graph::NodePort&) {
    Output = ConditionNodeMeet();
    return Output;
}

// ---- gates -----------------------------------------------------------------------------------

AndNode::AndNode() {
    AddInput(std::string(kInput));
    AddOutput(std::string(kOutput));
}

// Input remembers whether the gate is open, so Continue runs once per opening. Inputs {true,
// false} do nothing, {true, true} continue, and a further change with all still true returns
// early. A false input closes the gate, and the next time all are true it continues again.
void AndNode::OnInputChanged() {
    const std::vector<bool> values = GetInputValues();
    const bool all = std::all_of(values.begin(), values.end(), [](bool v) { return v; });
    if (!all) {
        // Closing is stored without a signal, unlike OrNode, which reports both directions.
        if (Input) Input = Output = false;
        return;
    }
    if (Input) return;
    Input = Output = true;
    Continue();
}

OrNode::OrNode() {
    AddInput(std::string(kInput));
    AddOutput(std::string(kOutput));
}

// Signals only when the combined value changes. From {false, false} to {true, false} sends, on to
// {true, true} does not, and back to {false, false} sends again with Output false.
void OrNode::OnInputChanged() {
    const std::vector<bool> values = GetInputValues();
    const bool any = std::any_of(values.begin(), values.end(), [](bool v) { return v; });
    if (any == Input) return;
    // Both are set before the signal, since a node reached by it may read this one's output.
    Input = Output = any;
    SendSignal(kOutput);
}

AcquireBranchNode::AcquireBranchNode() {
    AddInput(std::string(kInput));
    AddOutput(std::string(kOutput));
}

void AcquireBranchNode::OnWillInject(const Engine::Graph::InjectionContext& context) {
    BaseNode::OnWillInject(context);
    InjectFromContext(context, *this);
}

bool AcquireBranchNode::HasBranch() const { return itemUpdater && Branch.IsSet() && itemUpdater->HasItem(Branch.Id); }

void AcquireBranchNode::OnInputChanged() {
    Input = GetInputValue();
    if (!Input) return;
    // The ownership test keeps a repeated true input from adding the branch a second time. The
    // graph goes on whether or not something was added.
    if (itemUpdater && Branch.IsSet() && !itemUpdater->HasItem(Branch.Id)) itemUpdater->AddItem(Branch.Id, 1);
    Output = true;
    Continue();
}

// Seven classes are registered but only four are made injectable below. ScheduleConditionNode
// fetches its getter in OnWillInject, and the two gates work from their inputs alone.
ENGINE_REGISTER_TYPE(ScheduleNode);
ENGINE_REGISTER_TYPE(WaitForScheduleFinishNode);
ENGINE_REGISTER_TYPE(WaitForScheduleUnlockNode);
ENGINE_REGISTER_TYPE(ScheduleConditionNode);
ENGINE_REGISTER_TYPE(AndNode);
ENGINE_REGISTER_TYPE(OrNode);
ENGINE_REGISTER_TYPE(AcquireBranchNode);
// Graphs are made from content: their nodes are injected by their dynamic class.
ENGINE_INJECTABLE(ScheduleNode);
ENGINE_INJECTABLE(WaitForScheduleFinishNode);
ENGINE_INJECTABLE(WaitForScheduleUnlockNode);
ENGINE_INJECTABLE(AcquireBranchNode);

}  // namespace Brevant::BusinessLogic::UnlockScheduleGraph
