#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {
class Container;
}
namespace Brevant::BusinessLogic::RedDot {
class RedDotNode;
}

namespace Brevant::BusinessLogic {

// The project installer's step 15, its last binding group: the 34 red-dot nodes, each bound
// as RedDot::IRedDotNode under its integer red-dot id (parents before children), the node
// factory, and the facade over all of them, enabled and bound under its interfaces and itself.
// 902001003 has no node. 902001035 is `endProxy`, the endings' own node (Ends::EndRedDotNode,
// given by the caller so that the tree needs nothing of the endings), injected at its turn.
void InstallRedDots(Engine::Container& container, std::unique_ptr<RedDot::RedDotNode> endProxy);

namespace RedDot {
struct TreeNode {
    std::int32_t id = 0;
    std::int32_t parent = 0;  // 0: none
};
// The tree in creation (and binding) order.
std::span<const TreeNode> TreeInCreationOrder();
// The order in which the facade registers the nodes.
std::span<const std::int32_t> FacadeOrder();
}  // namespace RedDot

}  // namespace Brevant::BusinessLogic
