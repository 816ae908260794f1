#pragma once

#include <cstdint>
#include <functional>

#include "definitions/condition/RecordRef.h"
#include "definitions/defined/Enums.h"
#include "framework/helpers/NumericRelation.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

class TkConditionPack;

// The four contact-property conditions, so that one checker serves them all.
class ITkConditionContactProperty {
    ENGINE_TYPE(ITkConditionContactProperty)
    virtual ~ITkConditionContactProperty() = default;
    virtual const TK::GameBase::BaseConfig* GetTarget() const = 0;
    virtual ContactPropertyType GetPropertyType() const = 0;
    virtual TK::Defined::NumericRelation GetRelation() const = 0;
    virtual std::int32_t GetNum() const = 0;
};

}  // namespace Brevant::Defined::Condition

namespace Brevant::Defined::Interfaces {

// A config record that unlocks by condition.
class ITkConditional {
    ENGINE_TYPE(ITkConditional)
    virtual ~ITkConditional() = default;
    virtual const Condition::TkConditionPack* GetTkCondition() const = 0;
};

}  // namespace Brevant::Defined::Interfaces

namespace Brevant::Defined::MiniProgram {

// Told before a record is exported as JSON: cached display texts are emptied.
class IMiniProgramJsonClient {
    ENGINE_TYPE(IMiniProgramJsonClient)
    virtual ~IMiniProgramJsonClient() = default;
    virtual void OnWillExport() = 0;
};

}  // namespace Brevant::Defined::MiniProgram

namespace TK::Interface {

// A declared contract with no implementation in the game.
class IChecker {
    ENGINE_TYPE(IChecker)
    virtual ~IChecker() = default;
    virtual void AddOnConditionMet(std::function<void(IChecker&)> listener) = 0;
    virtual void RemoveOnConditionMet() = 0;
    virtual bool IsConditionMet() const = 0;
    virtual void Stop() = 0;
};

}  // namespace TK::Interface
