#pragma once

// The checkers of story progress that read an item's count, a schedule's state or a memory's
// state. Each checks once in Run and again at its re-check signal, and is
// latched once met. A record whose target names nothing warns once and is never met.
// - Item count: ItemCount of Target (0 when never owned) against Num; re-checked only by count
//   changes of that item.
// - Schedule: the schedule item of Target in State. Until the schedule is owned the checker
//   waits for its pick (the waiting step), then re-checks at every schedule state change.
// - Memory: the memory item of Target in State; re-checked at every memory check (a pick is
//   no re-check signal).

#include "framework/items/ItemSignals.h"
#include "logic/condition/TkConditionChecker.h"
#include "logic/signals/ScheduleSignals.h"

namespace Brevant::Business::Condition {

class TkConditionItemCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionItemCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnItemNumChanged(const Tovarek::Signal::OnItemNumChangedSignal& signal);
};

class TkConditionScheduleChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionScheduleChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void OnUnlocked();
    void CheckInternal();
    void OnStateChanged(const BusinessLogic::Signals::OnScheduleStateChangedSignal&) { CheckInternal(); }
};

class TkConditionMemoryChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionMemoryChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void CheckInternal();
    void OnMemoryChecked(const BusinessLogic::Signals::OnMemoryCheckedSignal&) { CheckInternal(); }
};


}  // namespace Brevant::Business::Condition
