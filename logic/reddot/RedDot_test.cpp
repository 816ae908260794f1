/*
 * Checks the red-dot nodes first alone, then wired together as the installer builds them. The tree
 * fixture makes a new container for each test, records in heard what the facade reports, and
 * lights nodes through their keyed Set. Notification lists are compared whole, which fixes their
 * number and order as well as their values. kParents is a hand-written copy of the tree's shape
 * against which the built tree is measured.
 */
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/RedDotId.h"
#include "framework/testing/InMemoryArchive.h"
#include "logic/ends/EndRedDotNode.h"
#include "logic/reddot/RedDotBindings.h"
#include "logic/reddot/RedDotFacade.h"
#include "logic/reddot/RedDotNode.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::RedDot {
namespace {

using Engine::LogLevel;
using Id = Defined::RedDotId;
using Heard = std::vector<std::pair<std::int32_t, bool>>;

// Takes the place of a parent node and keeps each pushed pair in call order, so a test sees
// exactly what a node sends downstream.
class RecordingSetter final : public Storage::IKeyValueSetter<std::int32_t, bool> {
public:
    void Set(const std::int32_t& key, const bool& value) override { heard.emplace_back(key, value); }
    Heard heard;
};

TEST(RedDotNodeTest, EverySetNotifiesAndPushesDownstream) {
    RecordingSetter parent;
    RedDotNode node(Id::MessageUnreplied, &parent);
    Heard heard;
    // Subscribe ignores its key, so 12345 selects nothing; the callback is given the node's own
    // id.
    node.Subscribe(12345, [&](std::int32_t id, bool lit) { heard.emplace_back(id, lit); });

    node.Set(102001001, true);
    node.Set(102001001, true);  // twice: one entry, told twice
    EXPECT_EQ(node.EntryCount(), 1u);
    EXPECT_TRUE(node.Get());
    EXPECT_TRUE(node.Get(102001001, false));
    EXPECT_FALSE(node.Get(102001002, false));
    node.Set(102001002, false);  // an entry that is not there: still told, still lit
    node.Set(102001001, false);
    EXPECT_FALSE(node.Get());
    // One pair for each of the four keyed Sets. The third is true because removing 102001002
    // leaves 102001001 in place; the fourth is false because the last entry is gone.
    const Heard expected{{Id::MessageUnreplied, true},
                         {Id::MessageUnreplied, true},
                         {Id::MessageUnreplied, true},
                         {Id::MessageUnreplied, false}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(parent.heard, expected);

    // Made without a downstream, so this Set also takes the path that skips the push.
    RedDotNode unlit(Id::Quiz);
    unlit.Set(1, false);  // unlit stays unlit, told once with false
    EXPECT_FALSE(unlit.Get());
}

// The archive test below compares nodes by this text, so it has to show the entries and not just
// the flag. An empty cache prints nothing after its equals sign.
TEST(RedDotNodeTest, TextListsItsEntries) {
    RedDotNode node(Id::Memory);
    EXPECT_EQ(node.ToString(), "[RedDotNode id=902001007, outValue=False, cache=]");
    node.Set(114001001, true);
    node.Set(114001002, true);
    EXPECT_EQ(node.ToString(),
              "[RedDotNode id=902001007, outValue=True, cache=[114001001:True][114001002:True]]");
}

// The tree as the project installer builds it, in a container of its own.
class RedDotTreeTest : public ::testing::Test {
protected:
    // The recording starts last, after the container has started and the facade is resolved, so
    // heard holds nothing from the building of the tree.
    RedDotTreeTest() {
        InstallRedDots(container, std::make_unique<Ends::EndRedDotNode>());
        container.Start();
        facade = &container.Resolve<RedDotFacade>();
        facade->Subscribe([this](std::int32_t id, bool lit) { heard.emplace_back(id, lit); });
    }
    IRedDotNode& Node(std::int32_t id) { return container.Resolve<IRedDotNode>(id); }

    Engine::Container container;
    RedDotFacade* facade = nullptr;
    Heard heard;
};

// The tree by the last three digits of the ids: each node and the node it reports into.
const std::map<std::int32_t, std::int32_t> kParents = {
    {1, 4},   {2, 4},   {4, 0},   {5, 0},   {6, 0},   {7, 0},   {8, 1},   {9, 1},   {10, 2},
    {11, 2},  {12, 1},  {13, 2},  {14, 0},  {15, 14}, {16, 0},  {17, 0},  {18, 0},  {19, 7},
    {20, 19}, {21, 19}, {22, 18}, {23, 17}, {24, 0},  {25, 18}, {26, 30}, {27, 30}, {28, 30},
    {29, 30}, {30, 0},  {31, 0},  {32, 0},  {33, 32}, {34, 32}, {35, 0},
};
// Turns the short numbers of kParents into ids: 8 becomes 902001008. A parent of 0 means none, and
// 3, which is Contact, has no entry.
constexpr std::int32_t Full(std::int32_t lastDigits) {
    return 902001000 + lastDigits;
}

TEST_F(RedDotTreeTest, HasTheThirtyFourNodesWithTheirParents) {
    EXPECT_FALSE(container.HasBinding<IRedDotNode>(Id::Contact));
    EXPECT_FALSE(facade->NodeExists(Id::Contact));
    std::vector<std::int32_t> facadeOrder;
    // Two different orders are pinned down. The facade lists 11, 10 and 13 before their parent 2,
    // while in creation order each parent comes before its children, so neither list can replace
    // the other.
    for (std::int32_t n : {4,  1,  5,  6,  7,  8,  9,  12, 14, 15, 16, 11, 10, 13, 2,  17, 18,
                           22, 19, 20, 21, 23, 31, 32, 33, 34, 35, 24, 25, 30, 29, 26, 27, 28})
        facadeOrder.push_back(Full(n));
    EXPECT_EQ(facade->NodeIds(), facadeOrder);
    std::vector<std::int32_t> created;
    for (const TreeNode& entry : TreeInCreationOrder()) created.push_back(entry.id);
    std::vector<std::int32_t> expectedCreation;
    for (std::int32_t n : {4,  2,  11, 10, 13, 1,  8,  9,  12, 5,  6,  7,  19, 20, 21, 14, 15,
                           16, 17, 23, 18, 22, 25, 31, 32, 33, 34, 35, 24, 30, 26, 27, 28, 29})
        expectedCreation.push_back(Full(n));
    EXPECT_EQ(created, expectedCreation);

    for (const auto& [node, parent] : kParents) {
        SCOPED_TRACE(Full(node));
        // ASSERT rather than EXPECT: the Node calls below need this binding, so the test ends here
        // without it.
        ASSERT_TRUE(container.HasBinding<IRedDotNode>(Full(node)));
        // Lighting a node lights exactly its chain up to its root.
        std::set<std::int32_t> chain;
        // For node 8 the walk goes 8, 1, 4 and stops at 0, giving 902001008, 902001001 and
        // 902001004. A parent absent from the map makes at() throw.
        for (std::int32_t n = node; n != 0; n = kParents.at(n)) chain.insert(Full(n));
        // The endings' proxy keeps nothing of its own and forwards by ending: key 1 is none.
        if (Full(node) == Defined::RedDotId::EndProxy) chain.clear();
        Node(Full(node)).Set(1, true);
        for (const auto& entry : kParents) {
            EXPECT_EQ(facade->Get(Full(entry.first)), chain.count(Full(entry.first)) == 1)
                << Full(entry.first);
        }
        // Removing the key empties the chain again, so the next node starts from a dark tree; a
        // leftover entry would show up there as an extra lit node.
        Node(Full(node)).Set(1, false);
        for (const auto& entry : kParents) EXPECT_FALSE(facade->Get(Full(entry.first))) << Full(entry.first);
    }
}

TEST_F(RedDotTreeTest, AChatWaitingForAReplyLightsTheMessengerStepByStep) {
    Node(Id::MessageUnreplied).Set(102001001, true);
    // The leaf comes first because a node tells its subscribers before it pushes downstream.
    EXPECT_EQ(heard, (Heard{{Id::MessageUnreplied, true}, {Id::Message, true}, {Id::VornChat, true}}));
    EXPECT_TRUE(facade->Get(Id::Message));
    EXPECT_TRUE(facade->Get(Id::VornChat));

    // Two children lit under Message: putting one out leaves Message and VornChat lit.
    Node(Id::MessageUnread).Set(107001001, true);
    // Drops the pairs from the lighting, so the next comparison covers the one extinguishing Set
    // alone.
    heard.clear();
    Node(Id::MessageUnreplied).Set(102001001, false);
    // MessageUnreplied is empty and reports false, which removes its entry from Message. The entry
    // of MessageUnread remains, so Message reports true once more and VornChat follows.
    EXPECT_EQ(heard, (Heard{{Id::MessageUnreplied, false}, {Id::Message, true}, {Id::VornChat, true}}));
    EXPECT_TRUE(facade->Get(Id::Message));
    EXPECT_TRUE(facade->Get(Id::VornChat));
    EXPECT_FALSE(facade->Get(Id::MessageUnreplied));
}

TEST_F(RedDotTreeTest, QueriesAnswerFalseWhileDisabledAndRefuseUnknownIds) {
    EXPECT_FALSE(facade->Get(Id::ShopArrivedOrder));  // nothing sets it
    Node(Id::Treasure).Set(101001015, true);
    // Enabled masks only the facade's answer. The node is untouched, so switching it back on shows
    // the old value without a new Set.
    facade->Enabled = false;
    EXPECT_FALSE(facade->Get(Id::Treasure));
    EXPECT_TRUE(Node(Id::Treasure).Get());  // the node keeps its value
    facade->Enabled = true;
    EXPECT_TRUE(facade->Get(Id::Treasure));
    // Caught by hand because the message is compared too; it says that no red-dot configuration
    // was found for the id. ADD_FAILURE covers the case where nothing is thrown.
    try {
        facade->Get(Id::Contact);
        ADD_FAILURE() << "an id without node must raise";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "未能找到Id=902001003的红点配置");
    }
}

TEST_F(RedDotTreeTest, ManagerLogsMissingAndDuplicateNodesAndMakesUnregisteredOnes) {
    Engine::Testing::LogCapture log;
    // GetNode logs an unknown id and returns null, whereas the facade's Get throws for the same
    // id.
    EXPECT_EQ(facade->GetNode(Id::Contact), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RedNodeFacade]Node不存在:id=902001003"));
    EXPECT_EQ(facade->GetNode(Id::Mail), &Node(Id::Mail));

    // Has the id of a node that is already registered: the attempt is logged as a duplicate, and
    // the first node stays the one GetNode returns.
    RedDotNode second(Id::Mail);
    facade->Register(second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RedNodeFacade]Node已存在，不能重复注册:id=902001023"));
    EXPECT_EQ(facade->GetNode(Id::Mail), &Node(Id::Mail));

    // The caller owns the new node. Its Set puts entry 902001099 into Setting, which is how
    // Setting becomes lit below.
    std::unique_ptr<IRedDotNode> made = facade->Create(902001099, &Node(Id::Setting));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(facade->NodeExists(902001099));
    made->Set(1, true);  // reports into its downstream, though the facade does not know it
    EXPECT_TRUE(facade->Get(Id::Setting));
}

TEST_F(RedDotTreeTest, ComesBackFromTheArchiveWithoutANotification) {
    TK::Testing::InMemoryArchive archive;
    archive.Register(*facade);  // the facade is its own client here
    archive.CreateAndLoad("player-1");
    // Three nodes are lit after the archive is created and before Save, so the saved text has
    // entries to carry.
    Node(Id::MessageUnreplied).Set(102001001, true);
    Node(Id::TimelineUnread).Set(104001003, true);
    Node(Id::Memory).Set(114001001, true);
    archive.Save();
    EXPECT_NE(archive.Text("player-1").find("\"RedDot_902001008\""), std::string::npos);

    Engine::Container fresh;
    InstallRedDots(fresh, std::make_unique<Ends::EndRedDotNode>());
    fresh.Start();
    RedDotFacade& loaded = fresh.Resolve<RedDotFacade>();
    Heard notified;
    // Subscribed before the load; otherwise a notification sent during loading would go unnoticed.
    loaded.Subscribe([&](std::int32_t id, bool lit) { notified.emplace_back(id, lit); });
    // A second archive that receives nothing but the text, so whatever the new tree shows must
    // have come through it.
    TK::Testing::InMemoryArchive device;
    device.SetText("player-1", archive.Text("player-1"));
    device.Register(loaded);
    device.Load("player-1");
    EXPECT_TRUE(notified.empty());
    // The text form covers id, flag and entries, so one comparison per node checks all the saved
    // fields of a RedDotNode.
    for (const TreeNode& entry : TreeInCreationOrder()) {
        EXPECT_EQ(loaded.GetNode(entry.id)->ToString(), facade->GetNode(entry.id)->ToString());
    }
    EXPECT_TRUE(loaded.Get(Id::VornChat));
    // Loaded entries go out as usual.
    fresh.Resolve<IRedDotNode>(Id::MessageUnreplied).Set(102001001, false);
    // The links to the parents are not among the saved fields; they come from building the new
    // tree. The Set above empties MessageUnreplied, which in turn empties Message.
    EXPECT_FALSE(loaded.Get(Id::Message));
    EXPECT_TRUE(loaded.Get(Id::VornChat));  // the timeline still lights it
}

TEST(RedDotFacadeTest, TextListsTheNodesInRegistrationOrder) {
    // The node a comes first because b takes its address as downstream. In the text, (2) is the
    // number of nodes, and each node is followed by a comma and a space, the last one too.
    RedDotNode a(Id::Shop), b(Id::ShopArrivedOrder, &a);
    RedDotFacade facade({&a, &b});
    EXPECT_EQ(facade.ToString(),
              "[RedDotFacade:[(2)[RedDotNode id=902001014, outValue=False, cache=], "
              "[RedDotNode id=902001015, outValue=False, cache=], ]]");
}

}  // namespace
}  // namespace Brevant::BusinessLogic::RedDot
