#pragma once

#include <memory>
#include <vector>

#include "logic/condition/TkConditionChecker.h"

namespace Brevant::Business::Condition {

// And: every sub-condition has been met at some moment since Run (sub-checkers latch);
// Or (any relation other than And): one has. A pack with no conditions is never met.
class TkConditionPackChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionPackChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;

    // Creates every sub-checker first, then runs them in order, stopping once the pack is met.
    void Run() override;
    void Dispose() override;

private:
    void OnSubConditionMet(TkConditionChecker& sub);

    std::vector<std::shared_ptr<TkConditionChecker>> checkers;
};

// Met inside Run.
class TkConditionAlwaysMetChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionAlwaysMetChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override { OnConditionMet(); }
};

// Never met.
class TkConditionUnmetChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionUnmetChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
};

}  // namespace Brevant::Business::Condition
