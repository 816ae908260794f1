#pragma once

// The two conditions over a contact's property value (ItemContact::QueryPropertyValue):
// - CheckContactProperty, a condition task of dialogue trees (choices, condition nodes): the
//   contact of NpcConfig is added when not owned, then its value (left) is compared with Value.
// - TkConditionContactPropertyChecker, the condition engine's checker of the four property
//   records (interaction points, confidence, tolerance, favour): checks in Run and at every
//   OnContactPropertyUpdatedSignal of any contact; a contact not owned is simply not met yet
//   (picking it is no re-check signal).
// - TkConditionSendFlowerChecker: the flowers the Target contact has received against Num, at
//   Run and at every flower sent to any contact; a contact not owned is not met yet.
// Both warn once and are never met when their record names no contact.

#include <cstdint>
#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "logic/condition/TkConditionChecker.h"
#include "platform/dialogue/CompareMethod.h"
#include "platform/dialogue/Task.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::BusinessLogic::Signals {
struct OnContactPropertyUpdatedSignal;
struct OnSendFlowerSignal;
}

namespace Brevant::BusinessLogic::DialogueTrees {

class CheckContactProperty : public Engine::Dialogue::ConditionTask {
    ENGINE_TYPE(CheckContactProperty, Engine::Dialogue::ConditionTask)
public:
    Content::ConfigRef<Config::ContactConfig> NpcConfig;
    Defined::ContactPropertyType PropertyType = Defined::ContactPropertyType::FavorToQNT;
    Engine::Dialogue::CompareMethod CheckType = Engine::Dialogue::CompareMethod::EqualTo;
    std::int32_t Value = 0;

    void Construct(TK::GameBase::IItemUpdater& updater, TK::Interface::IConfigGetter* configs) {
        itemUpdater = &updater;
        configGetter = configs;
    }
    // False without a contact record (or before injection). A tree read from content names the
    // contact by id: it is looked up here.
    bool Check(const Engine::Dialogue::TaskContext& context) override;
    // "请指定联系人配置", or "{name}属性[{type}]{symbol}{Value}".
    std::string Info() const override;

    static void DescribeType(Engine::TypeBuilder<CheckContactProperty>& t) {
        t.Field("NpcConfig", &CheckContactProperty::NpcConfig)
            .Field("PropertyType", &CheckContactProperty::PropertyType)
            .Field("CheckType", &CheckContactProperty::CheckType)
            .Field("Value", &CheckContactProperty::Value);
    }

private:
    const Config::ContactConfig* Contact() const;

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
};

}  // namespace Brevant::BusinessLogic::DialogueTrees

namespace Brevant::Business::Condition {

class TkConditionContactPropertyChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionContactPropertyChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;

    void Run() override;
    void Dispose() override;

private:
    void OnPropertyChanged(const BusinessLogic::Signals::OnContactPropertyUpdatedSignal& signal);
    void Check();
};

class TkConditionSendFlowerChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionSendFlowerChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;

    void Run() override;
    void Dispose() override;

private:
    void OnSendFlower(const BusinessLogic::Signals::OnSendFlowerSignal& signal);
    void CheckInternal();
};

}  // namespace Brevant::Business::Condition
