/*
 * Builds the red-dot tree from a fixed table and binds it in the container. One pass over the
 * table makes each node with its parent as downstream, so a lit leaf is reported up to its root;
 * the facade then receives the same nodes in a second fixed order. Both tables must hold the same
 * ids: one found only in the facade's order would dereference a failed lookup, and one found only
 * in the tree would be bound but unknown to the facade.
 */
#include "logic/reddot/RedDotBindings.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "definitions/defined/RedDotId.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/reddot/RedDotNode.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

namespace RedDot {
namespace {
using Id = Defined::RedDotId;

// Each row is a node and its parent, and a parent must stand above its children. TimelineUnread,
// for example, reports to Timeline, which reports to VornChat, whose parent 0 makes it a root. The
// size is written out, so a number larger than the rows would add nodes with id 0.
constexpr std::array<TreeNode, 34> kTree{{
    {Id::VornChat, 0},
    {Id::Timeline, Id::VornChat},
    {Id::TimelineUnread, Id::Timeline},
    {Id::TimelineUnreplied, Id::Timeline},
    {Id::TimelineHasCluesToFind, Id::Timeline},
    {Id::Message, Id::VornChat},
    {Id::MessageUnreplied, Id::Message},
    {Id::MessageUnread, Id::Message},
    {Id::MessageHasCluesToFind, Id::Message},
    {Id::Investigation, 0},
    {Id::MainLineSchedule, 0},
    {Id::Memory, 0},
    {Id::IllustrationEntry, Id::Memory},
    {Id::IllustrationMainLine, Id::IllustrationEntry},
    {Id::IllustrationInteractionRoom, Id::IllustrationEntry},
    {Id::Shop, 0},
    {Id::ShopArrivedOrder, Id::Shop},
    {Id::Treasure, 0},
    {Id::Setting, 0},
    {Id::Mail, Id::Setting},
    {Id::InteractiveRoom, 0},
    {Id::StorySchedule, Id::InteractiveRoom},
    {Id::AnonymousChat, Id::InteractiveRoom},
    {Id::Quiz, 0},
    {Id::EndApp, 0},
    {Id::EndSmall, Id::EndApp},
    {Id::EndBig, Id::EndApp},
    {Id::EndProxy, 0},
    {Id::BatterySmith, 0},
    {Id::DesktopDressUp, 0},
    {Id::DesktopLine, Id::DesktopDressUp},
    {Id::DesktopPortrait, Id::DesktopDressUp},
    {Id::DesktopPortraitBox, Id::DesktopDressUp},
    {Id::DesktopBackground, Id::DesktopDressUp},
}};

// Differs from the tree's order: Message comes before Timeline here, although the tree makes
// Timeline first.
constexpr std::array<std::int32_t, 34> kFacadeOrder{
    Id::VornChat,
    Id::Message,
    Id::Investigation,
    Id::MainLineSchedule,
    Id::Memory,
    Id::MessageUnreplied,
    Id::MessageUnread,
    Id::MessageHasCluesToFind,
    Id::Shop,
    Id::ShopArrivedOrder,
    Id::Treasure,
    Id::TimelineUnread,
    Id::TimelineUnreplied,
    Id::TimelineHasCluesToFind,
    Id::Timeline,
    Id::Setting,
    Id::InteractiveRoom,
    Id::StorySchedule,
    Id::IllustrationEntry,
    Id::IllustrationMainLine,
    Id::IllustrationInteractionRoom,
    Id::Mail,
    Id::Quiz,
    Id::EndApp,
    Id::EndSmall,
    Id::EndBig,
    Id::EndProxy,
    Id::BatterySmith,
    Id::AnonymousChat,
    Id::DesktopDressUp,
    Id::DesktopBackground,
    Id::DesktopLine,
    Id::DesktopPortrait,
    Id::DesktopPortraitBox,
};
}  // namespace

std::span<const TreeNode> TreeInCreationOrder() {
    return kTree;
}
std::span<const std::int32_t> FacadeOrder() {
    return kFacadeOrder;
}
}  // namespace RedDot

void InstallRedDots(Engine::Container& container, std::unique_ptr<RedDot::RedDotNode> endProxy) {
    using namespace RedDot;
    // Checked before the first binding, so a missing proxy leaves the container untouched.
    if (!endProxy) throw std::logic_error("InstallRedDots: give the endings' proxy node (Ends::EndRedDotNode)");
    Engine::OrderedMap<std::int32_t, RedDotNode*> made;
    for (const TreeNode& entry : kTree) {
        // The lookup is dereferenced unchecked and relies on the parent's row having come earlier.
        // The proxy's row has parent 0, and the ready-made node is not given one here.
        RedDotNode* parent = entry.parent != 0 ? *made.Find(entry.parent) : nullptr;
        std::unique_ptr<RedDotNode> node;
        if (entry.id == Defined::RedDotId::EndProxy) {
            // The endings' proxy is injected at its turn, before it is bound: it reads the
            // ending nodes bound before it.
            node = std::move(endProxy);
            container.Inject(*node);
        } else {
            node = std::make_unique<RedDotNode>(entry.id, parent);
        }
        // The raw pointer is noted before the next line moves ownership away and leaves `node`
        // empty. The object itself does not move, so children and the facade can keep pointing at
        // it.
        made.Set(entry.id, node.get());
        container.Bind<IRedDotNode>().WithId(entry.id).FromInstance(std::move(node));
    }
    // Serves nodes made later through the facade's Create; the nodes of the tree do not come from
    // it.
    container.BindFactory<RedDotNode, std::int32_t, RedDotNode::Setter*>().AsCached();

    std::vector<IRedDotNode*> nodes;
    nodes.reserve(kFacadeOrder.size());
    for (std::int32_t id : kFacadeOrder) nodes.push_back(*made.Find(id));
    auto facade = std::make_unique<RedDotFacade>(nodes);
    facade->Enabled = true;
    container.Inject(*facade);  // queued until the container starts, after every binding
    container.BindInterfacesAndSelfTo<RedDotFacade>().FromInstance(std::move(facade)).AsSingle();
}

}  // namespace Brevant::BusinessLogic
