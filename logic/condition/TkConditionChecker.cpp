/*
 * Holds the parts shared by the condition checkers: the collaborators, the met latch, the numeric
 * comparison and the wait for an item. A subclass tests its record in Run and in its signal
 * handlers and ends in OnConditionMet, which latches, releases the subscriptions and calls the
 * owner back. Construct has to come before Run, since the injected pointers are used there without
 * a null test.
 */
#include "logic/condition/TkConditionChecker.h"

#include <cmath>
#include <utility>

#include "logic/condition/TkConditionCheckerFactory.h"
#include "framework/logging/TKLog.h"
#include "platform/core/Format.h"

namespace Brevant::Business::Condition {

// Keeps the bare record pointer without owning it, so the record must outlive every later check,
// including those set off by signals.
TkConditionChecker::TkConditionChecker(const TkCondition* condition, Callback onConditionMet)
    : condition(condition), onConditionMet(std::move(onConditionMet)) {}

TkConditionChecker::~TkConditionChecker() = default;

void TkConditionChecker::Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                                   TK::Interface::IConfigGetter& configGetter,
                                   TkConditionCheckerFactory& factory) {
    ItemGetter = &itemGetter;
    signalBus = &bus;
    ConfigGetter = &configGetter;
    Factory = &factory;
}

std::string TkConditionChecker::ToString() const {
    return Engine::Format("[条件检查详情:{0}]", condition ? condition->ToString() : std::string());
}

bool TkConditionChecker::SatisfyNumericRelation(double value, TK::Defined::NumericRelation relation,
                                                double target) {
    using R = TK::Defined::NumericRelation;
    switch (relation) {
        case R::GreaterThan:
            return value > target;
        case R::GreaterThanOrEqual:
            return value >= target;
        case R::LessThan:
            return value < target;
        case R::LessThanOrEqual:
            return value <= target;
        case R::Equal:
            // Only Equal has a tolerance: 4.99995 against 5 is Equal, yet it is not
            // GreaterThanOrEqual.
            return std::abs(value - target) < static_cast<double>(0.0001f);
    }
    return false;
}

void TkConditionChecker::OnConditionMet() {
    if (isMet) return;
    // Dispose or the callback may drop the owner's last reference; this one keeps the checker, and
    // the callback stored in it, alive until the call returns. lock() gives null instead of
    // throwing when no shared pointer owns the checker.
    std::shared_ptr<TkConditionChecker> keep = weak_from_this().lock();
    // Set before calling out, so a nested call stops at the test above.
    isMet = true;
    Dispose();
    if (onConditionMet) onConditionMet(*this);
}

void TkConditionChecker::WaitForItem(std::int32_t itemId, std::function<void()> onOwned) {
    if (ItemGetter->HasItem(itemId)) {
        onOwned();
        return;
    }
    // The earlier inner checker points into itemWaitRecord_, so it has to be disposed before that
    // record is replaced.
    DisposeItemWait();
    itemWaitRecord_ = std::make_unique<Defined::Condition::TkConditionItemUnlocked>();
    itemWaitRecord_->Target.SetTarget(ConfigGetter->GetBaseConfig(itemId));
    itemWaitChecker_ = Factory->Create(itemWaitRecord_.get(),
                                       [onOwned = std::move(onOwned)](TkConditionChecker&) { onOwned(); });
    // A local reference, because onOwned may call DisposeItemWait and empty the member while Run
    // is still on the stack.
    std::shared_ptr<TkConditionChecker> inner = itemWaitChecker_;
    inner->Run();
}

bool TkConditionChecker::TargetNamed(const TK::GameBase::BaseConfig* target) const {
    if (target) return true;
    TK::TKLog::LogWarning("条件检查:目标为空 {0}", condition ? condition->ToString() : std::string());
    return false;
}

void TkConditionChecker::DisposeItemWait() {
    if (!itemWaitChecker_) return;
    // The record stays with the inner checker until both go; a disposed checker reads nothing.
    std::shared_ptr<TkConditionChecker> inner = std::move(itemWaitChecker_);
    // The member is already empty here, so a nested DisposeItemWait returns at once.
    inner->Dispose();
}

}  // namespace Brevant::Business::Condition
