/*
 * Announces a branch's pick on the signal bus, once the item base has handled the pick itself.
 */
#include "logic/branch/ItemBranch.h"

#include "logic/signals/ScheduleSignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Branch {

ENGINE_REGISTER_TYPE(ItemBranch);

void ItemBranch::OnPicked() {
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnBranchPickedSignal(this));
}

}  // namespace Brevant::BusinessLogic::Branch
