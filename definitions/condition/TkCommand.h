#pragma once

// The command records that content attaches to config records; the command executors of
// the rules layer run them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/ConditionEnums.h"
#include "definitions/condition/Interfaces.h"
#include "definitions/condition/MarkedTargets.h"
#include "definitions/condition/RecordRef.h"
#include "definitions/defined/Enums.h"
#include "framework/collections/Collections.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

class TkCommand : public IMarkedTargets {
    ENGINE_TYPE(TkCommand, IMarkedTargets)
    virtual std::string ToString() const = 0;
    std::vector<MarkedTarget> MarkedTargets() const override { return {}; }
    static void DescribeType(Engine::TypeBuilder<TkCommand>&) {}
};

// Grants the Target's item with count 1 unless it is owned.
class TkCommandUnlockItem : public TkCommand {
    ENGINE_TYPE(TkCommandUnlockItem, TkCommand)
    RecordRef<> Target;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<TkCommandUnlockItem>& t) {
        t.Field("Target", &TkCommandUnlockItem::Target);
    }
};

// Grants Num of the Target's item; Num <= 0 is refused by the executor.
class TkCommandAcquireItem : public TkCommand {
    ENGINE_TYPE(TkCommandAcquireItem, TkCommand)
    RecordRef<> Target;
    std::int32_t Num = 0;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<TkCommandAcquireItem>& t) {
        t.Field("Target", &TkCommandAcquireItem::Target).Field("Num", &TkCommandAcquireItem::Num);
    }
};

class TkCommandMarkCommodityPurchased : public TkCommand {
    ENGINE_TYPE(TkCommandMarkCommodityPurchased, TkCommand)
    RecordRef<> Target;
    std::string ToString() const override;
    std::vector<MarkedTarget> MarkedTargets() const override {
        return Marked({{&Target, "Target", "CommodityConfig"}});
    }
    static void DescribeType(Engine::TypeBuilder<TkCommandMarkCommodityPurchased>& t) {
        t.Field("Target", &TkCommandMarkCommodityPurchased::Target);
    }
};

// Run in list order; missing entries are skipped.
class TkCommandPack {
    ENGINE_TYPE(TkCommandPack)
    virtual ~TkCommandPack() = default;
    std::vector<std::unique_ptr<TkCommand>> Commands;
    TK::GameBase::ListFastEnumerator<std::unique_ptr<TkCommand>> GetEnumerator() const {
        return TK::GameBase::ListFastEnumerator<std::unique_ptr<TkCommand>>(Commands);
    }
    static void DescribeType(Engine::TypeBuilder<TkCommandPack>& t) {
        t.Field("Commands", &TkCommandPack::Commands);
    }
};

}  // namespace Brevant::Defined::Condition

namespace Brevant::BusinessLogic::Condition {

// The older command record of command lists (finish commands, first-login commands ...).
class UnionCommandConfig : public Defined::MiniProgram::IMiniProgramJsonClient,
                           public Defined::Condition::IMarkedTargets {
    ENGINE_TYPE(UnionCommandConfig, Defined::MiniProgram::IMiniProgramJsonClient,
                Defined::Condition::IMarkedTargets)
    Defined::CommandType CommandType = Defined::CommandType::Unspecified;
    Defined::Condition::RecordRef<> Target;
    std::string TargetName;  // copy of the Target's name for the export; hidden in the editor
    std::int32_t Num = 1;
    Defined::ContactPropertyType PropertyType = Defined::ContactPropertyType::FavorToQNT;
    Defined::ScheduleState ScheduleState = Defined::ScheduleState::Invalid;
    Defined::Condition::RecordRef<> ChatConfig;  // a chat, for UnlockChat

    void OnWillExport() override { TargetName.clear(); }
    std::vector<Defined::Condition::MarkedTarget> MarkedTargets() const override {
        return Marked({{&ChatConfig, "ChatConfig", "ChatConfig"}});
    }
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<UnionCommandConfig>& t) {
        t.Field("CommandType", &UnionCommandConfig::CommandType)
            .Field("Target", &UnionCommandConfig::Target)
            .Field("TargetName", &UnionCommandConfig::TargetName)
            .Field("Num", &UnionCommandConfig::Num)
            .Field("PropertyType", &UnionCommandConfig::PropertyType)
            .Field("ScheduleState", &UnionCommandConfig::ScheduleState)
            .Field("ChatConfig", &UnionCommandConfig::ChatConfig);
    }
};

}  // namespace Brevant::BusinessLogic::Condition
