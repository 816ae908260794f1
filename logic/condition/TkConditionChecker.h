#pragma once

// A live checker of one condition record: it checks once inside Run, re-checks on the
// signals after which its state may have changed, and reports once, through its callback,
// that the condition holds. Being met is latched.
//
// Ownership: checkers are shared (the factory hands out shared pointers) so that an owner
// may drop a checker from inside its callback, or from a delivery the checker is part of:
// a checker keeps itself alive while it calls out, and touches nothing of its own after
// the callback returns.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "definitions/condition/TkCondition.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/NumericRelation.h"
#include "framework/inventory/IItemGetter.h"
#include "platform/di/SignalBus.h"
#include "platform/reflection/Type.h"

namespace Brevant::Business::Condition {

using Defined::Condition::TkCondition;
class TkConditionCheckerFactory;

class TkConditionChecker : public std::enable_shared_from_this<TkConditionChecker> {
    ENGINE_TYPE(TkConditionChecker)
    using Callback = std::function<void(TkConditionChecker&)>;

    TkConditionChecker(const TkCondition* condition, Callback onConditionMet);
    virtual ~TkConditionChecker();
    TkConditionChecker(const TkConditionChecker&) = delete;
    TkConditionChecker& operator=(const TkConditionChecker&) = delete;

    // Subclasses with more collaborators take these four first and call this one.
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory);

    // "[条件检查详情:{record's text}]".
    virtual std::string ToString() const;
    virtual bool IsMet() const { return isMet; }
    // Subscribes the re-check signals, then checks once. The base does nothing (never met).
    virtual void Run() {}
    // Stops watching: every handler and inner checker is released. Repeatable.
    virtual void Dispose() {}

    const TkCondition* Condition() const { return condition; }
    // The creator's own object; the checker never reads it.
    std::any Context;

    // Numbers compared in 64-bit floating point; Equal within the single-precision 0.0001
    // widened (9.999999747378752e-05), strictly; a relation outside 0 to 4 never holds.
    static bool SatisfyNumericRelation(double value, TK::Defined::NumericRelation relation, double target);

protected:
    template <class T>
    const T* GetCondition() const {
        return dynamic_cast<const T*>(condition);
    }

    // Removes the handler when subscribed, then subscribes it: never registered twice.
    template <class T, class R, class M>
    void SubscribeSignal(R* receiver, M method) {
        signalBus->TryUnsubscribe<T>(receiver, method);
        signalBus->Subscribe<T>(receiver, method);
    }
    // Removes the handler when subscribed; no failure otherwise (also before injection).
    template <class T, class R, class M>
    void UnsubscribeSignal(R* receiver, M method) {
        if (signalBus) signalBus->TryUnsubscribe<T>(receiver, method);
    }

    // The one way to become met: flag, Dispose (the subclass's), then the callback. A met
    // checker returns at once, so a delivery that still reaches it cannot report twice.
    // Callers return right after it: the owner may have dropped the checker by then.
    void OnConditionMet();

    // The waiting-for-item step of checkers that read an owned item: `onOwned` runs at once
    // when the item is owned, otherwise once an item-unlocked checker made by the factory is
    // met (the item was picked). DisposeItemWait releases that inner checker.
    void WaitForItem(std::int32_t itemId, std::function<void()> onOwned);
    void DisposeItemWait();

    // False, with the warning "条件检查:目标为空 {record}", when the record's target names
    // nothing (a content error): the checker then subscribes nothing and is never met.
    bool TargetNamed(const TK::GameBase::BaseConfig* target) const;

    const TkCondition* condition = nullptr;
    Callback onConditionMet;
    bool isMet = false;
    TK::GameBase::IItemGetter* ItemGetter = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::Interface::IConfigGetter* ConfigGetter = nullptr;
    TkConditionCheckerFactory* Factory = nullptr;

private:
    std::unique_ptr<Defined::Condition::TkConditionItemUnlocked> itemWaitRecord_;
    std::shared_ptr<TkConditionChecker> itemWaitChecker_;
};

}  // namespace Brevant::Business::Condition
