#pragma once

// A branch (分支): a plain flag item that the unlock graphs' conditions test. Owned for good
// once picked; its pick tells the game (OnBranchPickedSignal).

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::Branch {

class ItemBranch : public TK::GameBase::ItemBaseOf<Config::BranchConfig> {
    ENGINE_TYPE(ItemBranch, TK::GameBase::ItemBaseOf<Config::BranchConfig>)
public:
    void OnPicked() override;
    static void DescribeType(Engine::TypeBuilder<ItemBranch>&) {}
};

}  // namespace Brevant::BusinessLogic::Branch
