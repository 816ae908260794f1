#pragma once

// The endings' proxy red dot (902001035): keeps nothing of its own and forwards an ending's
// mark to the small-ending (902001033) or big-ending (902001034) node by the ending's type.
// An ending that is not owned sets nothing, with a warning (endings are added before their
// marks are set, so this is a content or call-order fault).

#include <cstdint>

#include "framework/inventory/IItemGetter.h"
#include "logic/reddot/RedDotNode.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::Ends {

class EndRedDotNode final : public RedDot::RedDotNode {
    ENGINE_TYPE(EndRedDotNode, RedDot::RedDotNode)
public:
    static constexpr std::int32_t kId = 902001035;
    EndRedDotNode() : RedDotNode(kId, nullptr) {}

    // Without an item getter (a red-dot tree alone) no ending is found.
    void Construct(TK::GameBase::IItemGetter* itemGetter, Engine::Id<RedDot::IRedDotNode*, 902001033> rdSmall,
                   Engine::Id<RedDot::IRedDotNode*, 902001034> rdBig);

    void Set(const std::int32_t& key, const bool& value) override;
    using RedDotNode::Set;

    static void DescribeType(Engine::TypeBuilder<EndRedDotNode>&) {}

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    RedDot::IRedDotNode* rdSmall = nullptr;
    RedDot::IRedDotNode* rdBig = nullptr;
};

}  // namespace Brevant::BusinessLogic::Ends
