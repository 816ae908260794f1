/*
 * Looks an ending up by its id in the item getter and passes its mark on to one of two injected
 * nodes.
 */
#include "logic/ends/EndRedDotNode.h"

#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/ends/ItemEnd.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Ends {

ENGINE_REGISTER_TYPE(EndRedDotNode);
ENGINE_INJECTABLE(EndRedDotNode);

void EndRedDotNode::Construct(TK::GameBase::IItemGetter* getter, Engine::Id<RedDot::IRedDotNode*, 902001033> small,
                              Engine::Id<RedDot::IRedDotNode*, 902001034> big) {
    itemGetter = getter;
    rdSmall = small;
    rdBig = big;
}

void EndRedDotNode::Set(const std::int32_t& key, const bool& value) {
    auto* end = itemGetter ? itemGetter->GetItem<ItemEnd>(key) : nullptr;
    if (!end) {
        TK::TKLog::LogWarning("[EndRedDotNode]{0} is no owned ending; its mark is not set", key);
        return;
    }
    // Whatever is not Big goes to the small node, and so does an ending without a config, for
    // which EndType() gives Small.
    RedDot::IRedDotNode* target = end->EndType() == Defined::EndType::Big ? rdBig : rdSmall;
    if (target) target->Set(key, value);
}

}  // namespace Brevant::BusinessLogic::Ends
