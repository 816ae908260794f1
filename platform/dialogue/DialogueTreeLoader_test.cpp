/*
 * Checks that JSON content becomes a DialogueTree that can be read without running it, and that
 * bad content is refused with an error naming its place. A few small classes are registered first,
 * because the JSON texts name their node and actor classes through "$type" and the loader looks
 * those names up among the registered types. Each result keeps its tree alive while a test reads
 * it through const accessors. The last two tests turn to the loader's neighbours: variable
 * substitution in a Statement, and the library that loads a folder and finds trees by name.
 */
#include "platform/dialogue/DialogueTreeLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialogue/ActionNode.h"
#include "platform/dialogue/ConditionNode.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/FinishNode.h"
#include "platform/dialogue/MultipleChoiceNode.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/VariableTasks.h"
#include "platform/dialogue/testing/TestNodes.h"

namespace Engine::Dialogue {
namespace {

// The speaker the game extends: its record comes from the tree's content.
class TestContactActor : public DialogueActor {
    ENGINE_TYPE(TestContactActor, DialogueActor)
public:
    int ContactConfig = 0;
    // The name given to Field is the JSON member name. Without this entry the replies test could
    // not author "ContactConfig", since a member that matches no described field is refused.
    static void DescribeType(TypeBuilder<TestContactActor>& t) {
        t.Field("ContactConfig", &TestContactActor::ContactConfig);
    }
};
// Makes the name usable as "$type"; an unregistered class would be refused like NoSuchNode in the
// error cases.
ENGINE_REGISTER_TYPE(TestContactActor);

// A node whose field name collides with the structure of the content.
class TestClashingNode : public Testing::TestPassNode {
    ENGINE_TYPE(TestClashingNode, Testing::TestPassNode)
public:
    std::string actor;
    // Described under the same key that a node's JSON uses to name its speaker, so one member
    // would have two meanings. The class itself is refused: the error case for it authors no
    // "actor" member at all.
    static void DescribeType(TypeBuilder<TestClashingNode>& t) { t.Field("actor", &TestClashingNode::actor); }
};
ENGINE_REGISTER_TYPE(TestClashingNode);

// Registered but without a dialogue base, so looking up its name succeeds and the check of the
// base class is what has to refuse it. NoSuchNode covers the other failure, where the lookup
// itself finds nothing.
class NotADialogueNode {
    ENGINE_TYPE(NotADialogueNode)
public:
    virtual ~NotADialogueNode() = default;
};
ENGINE_REGISTER_TYPE(NotADialogueNode);

// Turns nodes into their ids, keeping the order, so that a failed comparison prints numbers
// instead of pointers. Each pointer is dereferenced, so the list must hold no null.
std::vector<int> Ids(const std::vector<DialogueNode*>& nodes) {
    std::vector<int> ids;
    for (const DialogueNode* n : nodes) ids.push_back(n->Id());
    return ids;
}

// What the chat history walk, the background messenger and the reply walker do: read nodes
// and follow connections without executing anything.
// The game's sample and the copy kept as it was first written: both read to the same tree.
class SampleTreeReadTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleTreeReadTest, ReadsWithoutExecuting) {
    auto result = DialogueTreeLoader::LoadFile(GetParam());
    // ASSERT rather than EXPECT: a failed load has no tree to read, so the test must stop before
    // Value() is used.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const DialogueTree& tree = *result.Value();
    EXPECT_EQ(tree.Name(), "sample_chat");
    ASSERT_NE(tree.StartNode(), nullptr);
    EXPECT_EQ(tree.StartNode()->Id(), 1);
    // The start node is also the only one that no other node leads to, so it is the single root.
    EXPECT_EQ(Ids(tree.RootNodes()), (std::vector<int>{1}));

    const auto* greeting = tree.NodeAs<StatementNode>(1);
    ASSERT_NE(greeting, nullptr);
    // Loading leaves the [玩家] mark in the text. The value is put in when a node runs, so a plain
    // reader sees the authored form.
    EXPECT_EQ(greeting->statement.text, "你好，[玩家]！今天过得怎么样？");
    EXPECT_EQ(greeting->ActorName(), "林雨");
    EXPECT_EQ(greeting->Target(0)->Id(), 2);
    // Asking past the last connection gives null instead of failing, which lets a reader follow
    // Target(0) in a loop until it ends.
    EXPECT_EQ(greeting->Target(1), nullptr);

    const DialogueNode* choice = tree.NodeById(2);
    // Stops here on a wrong class, because the As call below is dereferenced at once.
    ASSERT_TRUE(choice->Is<MultipleChoiceNode>());
    EXPECT_FALSE(choice->Is<StatementNode>());
    // A base class also counts for IsA: the choice node is a DialogueNode as well.
    EXPECT_TRUE(choice->IsA(TypeOf<DialogueNode>()));
    const auto& options = choice->As<MultipleChoiceNode>()->availableChoices;
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[1].statement.text, "有点累……");
    EXPECT_EQ(options[0].condition, nullptr);
    ASSERT_NE(options[2].condition, nullptr);
    // The field is a pointer to the base ConditionTask, so the cast shows that the object was
    // built as the class the content names.
    const auto* check = dynamic_cast<const CheckVariable*>(options[2].condition.get());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->compare, CompareMethod::GreaterOrEqualTo);
    EXPECT_EQ(check->Info(), "[好感] >= 5");
    // Connection i belongs to choice i, so option 0 leads to node 3, option 1 to node 4 and option
    // 2, the one with the condition, to node 5.
    EXPECT_EQ(Ids(choice->OutConnections()), (std::vector<int>{3, 4, 5}));

    // Node 6 is reached from three nodes, listed in tree order.
    EXPECT_EQ(Ids(tree.NodeById(6)->InConnections()), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(tree.NodeById(9)->Is<FinishNode>());
    EXPECT_EQ(tree.NodeAs<StatementNode>(7)->statement.audio, "vo_linyu_007");
    EXPECT_EQ(tree.NodeById(8)->OutConnectionCount(), 0);
    // An unknown id gives null, so callers have to test the result before using it.
    EXPECT_EQ(tree.NodeById(42), nullptr);
    ASSERT_NE(tree.FindActor("我"), nullptr);
    EXPECT_EQ(*tree.Variables().Find("玩家"), "小林");
}

// Both paths run the same body, so a change to either sample that affects these expectations must
// be made in the other too. GAME_SOURCE_DIR has to be a string literal, since it is joined to the
// path at compile time.
INSTANTIATE_TEST_SUITE_P(DialogueTreeLoaderTest, SampleTreeReadTest,
                         ::testing::Values(GAME_SOURCE_DIR "/content/dialogue/sample_chat.json",
                                           GAME_SOURCE_DIR "/content/testdata/authored/dialogue/sample_chat.json"));

// Filler chains of a reply tree: every node without incoming connection, in the authored order.
TEST(DialogueTreeLoaderTest, RootNodesAreEveryUnreachedNodeInAuthoredOrder) {
    // The ids are authored as 9, 3, 5, 1 so that authored order and numeric order differ, and the
    // start node is not the first one.
    auto result = DialogueTreeLoader::LoadText(R"({"name": "replies", "start": 5,
        "actors": [{"name": "周", "$type": "TestContactActor", "ContactConfig": 102001003}],
        "nodes": [
            {"id": 9, "$type": "TestPassNode", "connections": [3]},
            {"id": 3, "$type": "TestPassNode"},
            {"id": 5, "$type": "TestPassNode", "actor": "周", "connections": [3]},
            {"id": 1, "$type": "TestPassNode", "connections": [1]}
        ]})",
                                               "replies.json");
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const DialogueTree& tree = *result.Value();
    // Sorting by id would give 5, 9. Node 3 is reached from 9 and 5, and a node's connection to
    // itself is enough to keep it out of the roots.
    EXPECT_EQ(Ids(tree.RootNodes()), (std::vector<int>{9, 5}));  // 1 points at itself
    EXPECT_EQ(Ids(tree.NodeById(3)->InConnections()), (std::vector<int>{9, 5}));
    // The cast succeeds only if "$type" chose the subclass; a plain DialogueActor would give null.
    const auto* actor = dynamic_cast<const TestContactActor*>(tree.FindActor("周"));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->ContactConfig, 102001003);
}

TEST(DialogueTreeLoaderTest, LoadErrorsNameTheFileTheNodeAndTheMember) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A valid node, so that in the cases using it the error comes from the text around it or,
    // where it appears twice, from the repeated id.
    const std::string pass = R"({"id": 1, "$type": "TestPassNode"})";
    // Each row pairs a text with a part of the message it must give. A node is named by position,
    // as nodes[0], while its id is unusable, and by id afterwards. The id 4294967296 is 2^32,
    // which cut to 32 bits would become 0, so it must be refused rather than narrowed. Paths count
    // from zero: in "connections": [1, 7] the dangling entry is connections[1], and
    // availableChoices[1].condition.$type points into the second choice.
    const Case cases[] = {
        {R"({"name": "t", "start": 1, "nodes": [)", "bad.json: JSON parse error at line 1"},
        {"\"tree\"", "bad.json: the tree must be a JSON object"},
        {R"({"start": 1, "nodes": [)" + pass + "]}",
         "bad.json: member \"name\": the tree needs its asset name"},
        {R"({"name": "t", "nodes": [)" + pass + "]}", "member \"start\": expected the start node's id"},
        {R"({"name": "t", "start": 1, "nodes": []})", "the tree has no nodes"},
        {R"({"name": "t", "start": 2, "nodes": [)" + pass + "]}",
         "member \"start\": the start node 2 is not in the tree"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "NoSuchNode"}]})",
         "node 1: member \"$type\": no registered class is named \"NoSuchNode\""},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "NotADialogueNode"}]})",
         "node 1: member \"$type\": class NotADialogueNode is not a DialogueNode"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1}]})",
         "node 1: member \"$type\": expected a class name"},
        {R"({"name": "t", "start": 1, "nodes": [{"$type": "TestPassNode"}]})",
         "nodes[0]: member \"id\": expected a 32-bit integer"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 4294967296, "$type": "TestPassNode"}]})",
         "nodes[0]: member \"id\": expected a 32-bit integer"},
        {R"({"name": "t", "start": 1, "nodes": [)" + pass + ", " + pass + "]}",
         "node 1: member \"id\": the id is used by another node"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "TestPassNode", "connections": [1, 7]}]})",
         "node 1: member \"connections[1]\": leads to node 7, which is not in the tree"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "StatementNode", "connections": [1, 1]}]})",
         "node 1: member \"connections\": StatementNode takes at most 1 connection, found 2"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "TestPassNode", "actor": "无名"}]})",
         "node 1: member \"actor\": the tree has no actor named \"无名\""},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "TestPassNode", "lable": "x"}]})",
         "node 1: member \"lable\": TestPassNode has no field of that name"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "StatementNode", "statement": 5}]})",
         "node 1: member \"statement\": expected a statement (a string or {\"text\": ...}), found an "
         "integer"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "StatementNode", "statement": {"text": 5}}]})",
         "node 1: member \"statement.text\": expected a string, found number"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "MultipleChoiceNode",
             "availableChoices": [{"statement": "甲"}, {"statement": "乙", "condition": {"$type": "SetVariable"}}]}]})",
         "node 1: member \"availableChoices[1].condition.$type\": class SetVariable does not derive from "
         "ConditionTask"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "ConditionNode",
             "condition": {"$type": "CheckVariable", "compare": "Bigger"}}]})",
         "node 1: member \"condition.compare\": \"Bigger\" names no CompareMethod value"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "ConditionNode"}]})",
         "node 1: member \"condition\": a condition node needs its condition"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "ActionNode", "action": {"variable": "x"}}]})",
         "node 1: member \"action\": no \"$type\" member naming a class derived from ActionTask"},
        {R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": "TestClashingNode"}]})",
         "node 1: TestClashingNode: class TestClashingNode has a field named \"actor\", which the file uses for itself"},
        {R"({"name": "t", "start": 1, "actors": [{"name": "甲"}, {"name": "甲"}], "nodes": [)" + pass + "]}",
         "actors[1]: two actors are named \"甲\""},
        {R"({"name": "t", "start": 1, "actors": [{"name": "甲", "$type": "TestPassNode"}], "nodes": [)" +
             pass + "]}",
         "actors[0]: member \"$type\": class TestPassNode is not a DialogueActor"},
        {R"({"name": "t", "start": 1, "variables": {"x": 1}, "nodes": [)" + pass + "]}",
         "member \"variables.x\": expected a string"},
        {R"({"name": "t", "start": 1, "mood": "calm", "nodes": [)" + pass + "]}",
         "member \"mood\": DialogueTree has no field of that name"},
    };
    for (const Case& c : cases) {
        auto result = DialogueTreeLoader::LoadText(c.text, "bad.json");
        ASSERT_FALSE(result.Ok()) << c.text;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the source name.
        EXPECT_EQ(result.ErrorText().rfind("bad.json: ", 0), 0u) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\n     got: " << result.ErrorText();
    }
    auto missing = DialogueTreeLoader::LoadFile("/nonexistent/tree.json");
    ASSERT_FALSE(missing.Ok());
    // The path is part of the sentence here, without the "source: " prefix that the cases above
    // require.
    EXPECT_EQ(missing.ErrorText(), "no file /nonexistent/tree.json");
}

TEST(DialogueTreeLoaderTest, VariableSubstitution) {
    Blackboard variables;
    variables.Set("玩家", "小林");
    variables.Set("n", "3");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The rows cover a mark inside text, marks side by side with one used twice, brackets around a
    // name that is no variable, nested brackets, a bracket that never closes, and empty text.
    const Case cases[] = {
        {"你好，[玩家]！", "你好，小林！"},     {"[玩家][n][玩家]", "小林3小林"},
        {"[图片] 不是变量", "[图片] 不是变量"}, {"[[n]]", "[3]"},
        {"未闭合 [玩家", "未闭合 [玩家"},       {"", ""},
    };
    for (const Case& c : cases) {
        // The clip and meta are filled in so that the checks below notice if a replacement drops
        // them.
        const Statement original(c.text, "clip", "meta");
        const Statement replaced = original.BlackboardReplace(&variables);
        EXPECT_EQ(replaced.text, c.expected) << c.text;
        EXPECT_EQ(replaced.audio, "clip");
        EXPECT_EQ(replaced.meta, "meta");
        EXPECT_EQ(original.text, c.text);  // a copy; the authored statement is untouched
    }
    const Statement plain("没有变量 [玩家]");
    // Comparing whole statements covers text, audio and meta together. A null blackboard is
    // allowed and means there is nothing to replace.
    EXPECT_EQ(plain.BlackboardReplace(nullptr), plain);
    const Blackboard empty;
    EXPECT_EQ(plain.BlackboardReplace(&empty), plain);  // a tree without variables changes nothing
}

TEST(DialogueTreeLoaderTest, TheLibraryLoadsTheContentFolderByUniqueName) {
    DialogueTreeLibrary library;
    // The story's trees name the game's node classes, which this build does not have.
    const std::vector<std::string> errors = library.LoadFolder(GAME_SOURCE_DIR "/content/dialogue");
    for (const std::string& error : errors) EXPECT_NE(error.find("no registered class is named"), std::string::npos) << error;
    ASSERT_NE(library.Find("sample_chat"), nullptr);
    // The resolver is a callable from name to tree. It must hand out the same object as Find, and
    // null for an unknown name.
    EXPECT_EQ(library.Resolver()("sample_chat"), library.Find("sample_chat"));
    EXPECT_EQ(library.Resolver()("missing"), nullptr);

    // Loading the same folder again: every name is taken.
    const std::vector<std::string> again = library.LoadFolder(GAME_SOURCE_DIR "/content/dialogue");
    std::size_t taken = 0;
    for (const std::string& error : again) taken += error.find("already loaded") != std::string::npos ? 1 : 0;
    // Only trees that loaded the first time hold their names, so the number of "already loaded"
    // errors equals the library's count. Files that failed before fail again with their own error
    // and are not counted.
    EXPECT_EQ(taken, library.Count());

    // A folder that cannot be read gives one error, so it differs from an empty folder's result.
    EXPECT_EQ(library.LoadFolder("/nonexistent").size(), 1u);
}

}  // namespace
}  // namespace Engine::Dialogue
