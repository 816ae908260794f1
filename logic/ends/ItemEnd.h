#pragma once

// An ending (结局), owned for good once reached. Its pick shows it (OnEndPickedSignal, then
// OnShowEndSignal); its dirty flag is its unread mark, routed by the endings' proxy red dot to
// the small- or big-ending node.

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/items/ItemBase.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::Ends {

class ItemEnd : public TK::GameBase::ItemBaseOf<Config::EndConfig> {
    ENGINE_TYPE(ItemEnd, TK::GameBase::ItemBaseOf<Config::EndConfig>)
public:
    // Unbound (the item factory's own tests): the mark is kept, no red dot.
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001035> redDot) { this->redDot = redDot; }

    // Small when the config is missing.
    Defined::EndType EndType() const;
    // Stores the flag, then sets (ending id, flag) on the proxy red dot.
    void SetIsDirty(bool value) override;
    void OnPicked() override;

    static void DescribeType(Engine::TypeBuilder<ItemEnd>&) {}

private:
    RedDot::IRedDotNode* redDot = nullptr;
};

}  // namespace Brevant::BusinessLogic::Ends
