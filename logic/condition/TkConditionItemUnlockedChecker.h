#pragma once

#include "framework/items/ItemSignals.h"
#include "logic/condition/TkConditionChecker.h"

namespace Brevant::Business::Condition {

// Met once the Target's item is owned. Owned at Run: met at once, nothing subscribed;
// otherwise every pick of any item tests again. A record without a Target is never met.
class TkConditionItemUnlockedChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionItemUnlockedChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;

    void Run() override;
    void Dispose() override;

private:
    void OnItemPicked(const Tovarek::Signal::OnItemPickedSignal& signal);
    bool Owned() const;
};

}  // namespace Brevant::Business::Condition
