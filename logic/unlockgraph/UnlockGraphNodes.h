#pragma once

// The node kinds of the schedule unlock graphs (content/graphs/): a schedule node unlocks its
// schedule and finishes it once its content is done, two waiting nodes start a graph from a
// schedule's pick or finish, a condition node tests branches and contact properties, and/or
// gates combine inputs, and a branch node grants a branch. Nothing of a node is saved: every
// start of the game rebuilds the progress from the inventory, so a started graph replays its
// finished prefix synchronously and stops at the first schedule still in progress.
//
// Items are never cached: a node keeps config ids and asks the item getter each time, so it
// survives a reload of the inventory or the removal of an item (the graphs start once per
// process). A node holds at most one subscription per signal kind; subscribing again drops
// its earlier one. Subscriptions follow the bus's delivery rule: one made inside a delivery
// (a schedule picked while OnChatNoMoreProcessingRequiredSignal is delivered) first hears the
// next delivery.
//
// Content errors are logged and leave the node waiting: a schedule node without a schedule,
// a finish condition of undefined type (never finishes), an unknown check mode or operator.
// Decided where the design leaves it open: a FinishLead on a lead not owned is not met; a
// CompareNpcValue on a contact not owned is not met, with a warning naming the contact.

#include <cstdint>
#include <vector>

#include "definitions/condition/ConditionEnums.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "platform/di/SignalConnection.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::BusinessLogic::Commodity {
class IScheduleUnlockerSeam;
}
namespace Brevant::BusinessLogic::DialogueTrees {
class FinishedDialogueTreeRecord;
}
namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::BusinessLogic::Signals {
struct OnSchedulePickedSignal;
struct OnScheduleFinishedSignal;
}  // namespace Brevant::BusinessLogic::Signals

namespace Brevant::BusinessLogic::UnlockScheduleGraph {

using Config::UnlockScheduleGraph::BaseNode;

// Unlocks its schedule when its input turns true (or as a start node), then listens for the
// finish condition; when it holds, finishes the schedule and continues. A schedule owned and
// Finished continues at once; one owned and in progress only listens (the content may already
// be done: the next matching signal, or the next load's repair, finishes it).
class ScheduleNode : public BaseNode {
    ENGINE_TYPE(ScheduleNode, BaseNode)
public:
    struct FinishCondition {
        ENGINE_STRUCT(FinishCondition)
        enum class Type : std::int32_t {
            UnDefined = 0,
            FinishDialogue = 1,
            FinishChat = 2,
            FinishTimeline = 3,
            FinishLead = 4,
            FinishSpecialChat = 5,
            FinishEndAttachedSchedule = 6,
        };
        Type ConditionType = Type::UnDefined;
        Content::DialogueTreeRef DialogueTree;
        Content::ConfigRef<Config::TimelineConfig> TimelineConfig;
        Content::ConfigRef<Config::ChatConfig> ChatConfig;
        Content::ConfigRef<Config::SpecialChatConfig> SpecialChatConfig;
        Content::ConfigRef<Config::LeadConfig> LeadConfig;

        bool IfShowDialogueTreeProperty() const {
            return ConditionType == Type::FinishDialogue || ConditionType == Type::FinishEndAttachedSchedule;
        }
        static void DescribeType(Engine::TypeBuilder<FinishCondition>& t) {
            t.Field("ConditionType", &FinishCondition::ConditionType)
                .Field("DialogueTree", &FinishCondition::DialogueTree)
                .Field("TimelineConfig", &FinishCondition::TimelineConfig)
                .Field("ChatConfig", &FinishCondition::ChatConfig)
                .Field("SpecialChatConfig", &FinishCondition::SpecialChatConfig)
                .Field("LeadConfig", &FinishCondition::LeadConfig);
        }
    };

    ScheduleNode();
    // The unlocker is optional (unbound: a warning, nothing unlocks); the config getter
    // resolves the schedule's id.
    void Construct(Commodity::IScheduleUnlockerSeam* scheduleUnlocker, Engine::SignalBus& signalBus,
                   TK::GameBase::IItemGetter& itemGetter,
                   DialogueTrees::FinishedDialogueTreeRecord& finishedDialogueTreeRecord,
                   TK::Interface::IConfigGetter& configGetter);

    bool AllowAsStart() const override { return true; }
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;
    void Execute() override;
    void OnInputChanged() override;
    bool GetValue(const Engine::Graph::NodePort& port) override;

    // The owned schedule item, looked up by id each time; null while not owned.
    Schedule::ItemSchedule* ItemSchedule() const;
    const Config::ScheduleConfig* GetScheduleConfig() const;
    // The schedule config's ItemAutoUnlocked and CommandsAfterFinish, read through the node
    // (null without a config); records are content, so the node never writes them.
    const TK::GameBase::BaseConfig* ItemAutoUnlocked() const;
    const std::vector<BusinessLogic::Condition::UnionCommandConfig>* ExecuteOnFinish() const;
    void TryToFinish();
    bool CanFinish() const;
    // Whether it waits for the pick / listens for the finish condition (tests, debugging).
    bool WaitingForPick() const { return pickConnection.IsConnected(); }
    bool ListeningForFinish() const { return !finishConnections.empty(); }

    Content::ConfigRef<Config::ScheduleConfig> ScheduleConfig;
    FinishCondition finishCondition;
    bool Input = false;
    bool Output = false;

    static void DescribeType(Engine::TypeBuilder<ScheduleNode>& t) {
        t.Field("ScheduleConfig", &ScheduleNode::ScheduleConfig).Field("finishCondition", &ScheduleNode::finishCondition);
    }

private:
    void OnSchedulePicked(const Signals::OnSchedulePickedSignal& signal);
    void StartListening();
    void StopListening();
    bool Finished() const;
    void LogUndefinedType() const;

    Commodity::IScheduleUnlockerSeam* scheduleUnlocker = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    DialogueTrees::FinishedDialogueTreeRecord* finishedDialogueTreeRecord = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
    Engine::SignalConnection pickConnection;
    std::vector<Engine::SignalConnection> finishConnections;
};

// Start nodes only: continue when the schedule is Finished (or as soon as it finishes).
class WaitForScheduleFinishNode : public BaseNode {
    ENGINE_TYPE(WaitForScheduleFinishNode, BaseNode)
public:
    WaitForScheduleFinishNode();
    void Construct(Engine::SignalBus& signalBus, TK::GameBase::IItemGetter& itemGetter);
    bool AllowAsStart() const override { return true; }
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;
    void Execute() override;
    void OnInputChanged() override {}
    bool GetValue(const Engine::Graph::NodePort& port) override;

    Content::ConfigRef<Config::ScheduleConfig> ScheduleConfig;
    bool Output = false;

    static void DescribeType(Engine::TypeBuilder<WaitForScheduleFinishNode>& t) {
        t.Field("ScheduleConfig", &WaitForScheduleFinishNode::ScheduleConfig);
    }

private:
    bool Finished() const;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalConnection connection;
};

// Start nodes only: continue when the schedule is owned (or as soon as it is picked).
class WaitForScheduleUnlockNode : public BaseNode {
    ENGINE_TYPE(WaitForScheduleUnlockNode, BaseNode)
public:
    WaitForScheduleUnlockNode();
    void Construct(Engine::SignalBus& signalBus, TK::GameBase::IItemGetter& itemGetter);
    bool AllowAsStart() const override { return true; }
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;
    void Execute() override;
    void OnInputChanged() override {}
    bool GetValue(const Engine::Graph::NodePort& port) override;
    bool HasUnlocked() const;

    Content::ConfigRef<Config::ScheduleConfig> ScheduleConfig;
    bool Output = false;

    static void DescribeType(Engine::TypeBuilder<WaitForScheduleUnlockNode>& t) {
        t.Field("ScheduleConfig", &WaitForScheduleUnlockNode::ScheduleConfig);
    }

private:
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalConnection connection;
};

enum class ConditionsCheckMode : std::int32_t { AllTrueRequired = 0, AnyTrueSuffice = 1 };
enum class ConditionType : std::int32_t { CheckBranch = 0, CompareNpcValue = 1 };

// One test of a condition node: a branch owned (or not), or a contact's property compared
// with a number.
struct Condition {
    ENGINE_STRUCT(Condition)
    void Construct(TK::GameBase::IItemGetter* getter) { itemGetter = getter; }
    bool ConditionMeet() const;

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    UnlockScheduleGraph::ConditionType ConditionType = UnlockScheduleGraph::ConditionType::CheckBranch;
    Content::ConfigRef<Config::BranchConfig> BranchConfig;
    bool HasBranch = true;
    Content::ConfigRef<Config::ContactConfig> ContactConfig;
    Defined::ContactPropertyType Property{};
    Defined::RelationalOperator RelationalOperator = Defined::RelationalOperator::Greater;
    std::int32_t TargetValue = 0;

    static void DescribeType(Engine::TypeBuilder<Condition>& t) {
        t.Field("ConditionType", &Condition::ConditionType)
            .Field("BranchConfig", &Condition::BranchConfig)
            .Field("HasBranch", &Condition::HasBranch)
            .Field("ContactConfig", &Condition::ContactConfig)
            .Field("Property", &Condition::Property)
            .Field("RelationalOperator", &Condition::RelationalOperator)
            .Field("TargetValue", &Condition::TargetValue);
    }
};

// Continues when its input turns true and its conditions hold at that moment; conditions
// that become true later count only at the next input change. Named apart from the dialogue
// runtime's ConditionNode: the registry of classes made by name has one class per name.
class ScheduleConditionNode : public BaseNode {
    ENGINE_TYPE(ScheduleConditionNode, BaseNode)
public:
    ScheduleConditionNode();
    bool AllowAsStart() const override { return false; }
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;
    void OnInputChanged() override;
    bool GetValue(const Engine::Graph::NodePort& port) override;
    bool ConditionNodeMeet() const;

    UnlockScheduleGraph::ConditionsCheckMode ConditionsCheckMode = UnlockScheduleGraph::ConditionsCheckMode::AllTrueRequired;
    std::vector<Condition> Conditions;
    bool Input = false;
    bool Output = false;

    static void DescribeType(Engine::TypeBuilder<ScheduleConditionNode>& t) {
        t.Field("ConditionsCheckMode", &ScheduleConditionNode::ConditionsCheckMode).Field("Conditions", &ScheduleConditionNode::Conditions);
    }
};

// Continues once every input is true (again after one fell); a fall sends nothing.
class AndNode : public BaseNode {
    ENGINE_TYPE(AndNode, BaseNode)
public:
    AndNode();
    bool AllowAsStart() const override { return false; }
    void OnInputChanged() override;
    bool GetValue(const Engine::Graph::NodePort&) override { return Output; }
    bool Input = false;
    bool Output = false;
    static void DescribeType(Engine::TypeBuilder<AndNode>&) {}
};

// Sends on both edges of "any input is true".
class OrNode : public BaseNode {
    ENGINE_TYPE(OrNode, BaseNode)
public:
    OrNode();
    bool AllowAsStart() const override { return false; }
    void OnInputChanged() override;
    bool GetValue(const Engine::Graph::NodePort&) override { return Output; }
    bool Input = false;
    bool Output = false;
    static void DescribeType(Engine::TypeBuilder<OrNode>&) {}
};

// Grants its branch (count 1, when not owned) when its input turns true, then continues.
class AcquireBranchNode : public BaseNode {
    ENGINE_TYPE(AcquireBranchNode, BaseNode)
public:
    AcquireBranchNode();
    void Construct(TK::GameBase::IItemUpdater* itemUpdater) { this->itemUpdater = itemUpdater; }
    bool AllowAsStart() const override { return false; }
    void OnWillInject(const Engine::Graph::InjectionContext& context) override;
    void OnInputChanged() override;
    bool GetValue(const Engine::Graph::NodePort&) override { return Output; }
    bool HasBranch() const;

    Content::ConfigRef<Config::BranchConfig> Branch;
    bool Input = false;
    bool Output = false;

    static void DescribeType(Engine::TypeBuilder<AcquireBranchNode>& t) { t.Field("Branch", &AcquireBranchNode::Branch); }

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

}  // namespace Brevant::BusinessLogic::UnlockScheduleGraph

ENGINE_ENUM(Brevant::BusinessLogic::UnlockScheduleGraph::ScheduleNode::FinishCondition::Type, UnDefined, FinishDialogue,
            FinishChat, FinishTimeline, FinishLead, FinishSpecialChat, FinishEndAttachedSchedule);
ENGINE_ENUM(Brevant::BusinessLogic::UnlockScheduleGraph::ConditionsCheckMode, AllTrueRequired, AnyTrueSuffice);
ENGINE_ENUM(Brevant::BusinessLogic::UnlockScheduleGraph::ConditionType, CheckBranch, CompareNpcValue);
