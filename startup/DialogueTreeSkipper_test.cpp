// The testers' dialogue skipper over the real game: fixture trees played in the real scene
// dialogue, skipped in one call, their effects read from the real inventory.

#if GAME_DEVELOPER_BUILD

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/DialogueTreeSkipper.h"
#include "definitions/configs/ContactConfigs.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/world/Tag.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatIntros.h"

namespace Brevant::Installers {
namespace {

using Skipper = UI::DialogueTreeUi::DialogueTreeSkipper;
using UI::SceneChat::UISceneChat;

// The same ids are written as plain numbers inside the JSON trees below, so a change here must be
// made there too.
constexpr std::int32_t kCoin = 108001002, kGift = 118001001, kZhou = 102001001;

// The tests add a tree, launch it in the scene dialogue, skip it, and compare inventory counts and
// confidence with the values read before. The game session is shared within a test, so earlier
// effects stay in the inventory.
class DialogueTreeSkipperTest : public Testing::ScreenTest {
protected:
    Testing::GameSession& OpenLoggedIn() {
        Testing::GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        return game;
    }
    // Adds a tree given as content text to the running game.
    void AddTree(Testing::GameSession& game, const std::string& name, const std::string& nodes) {
        // Wraps the node text in a full tree that starts at node 1 and knows a single actor. The
        // nodes passed in must therefore include id 1, and their "actor" must be 林雨.
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": ")" + name + R"(", "$type": "BrevantDialogueTree", "start": 1,
                "actors": [{"name": "林雨", "$type": "NpcDialogueActor", "ContactConfig": 102001001}],
                "nodes": [)" + nodes + "]}",
            name + ".json");
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on and fails
        // later, when it launches the missing tree.
        ASSERT_TRUE(tree) << tree.ErrorText();
        // Command lists name records by id; the content loader binds them for the game's trees.
        for (const auto& node : tree.Value()->Nodes()) {
            // As gives null for other kinds of node, so only command nodes have their targets
            // bound.
            if (auto* command = node->As<BusinessLogic::DialogueTrees::ExecuteCommand>()) {
                for (auto& entry : command->Commands) entry.Target.Bind(game.Configs().GetBaseConfig(entry.Target.Id));
            }
        }
        // Add answers with an error text, and an empty one means the library took the tree.
        ASSERT_EQ(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()), "");
    }
    // Starts the dialogue view with the tree's name as its only argument and gives it 20 frames to
    // come up. The result may be null, since the check here only records a failure, so callers
    // assert on it.
    UISceneChat* Launch(Testing::GameSession& game, const std::string& tree) {
        std::vector<std::any> arguments;
        arguments.emplace_back(tree);
        Launcher().Prepare(Defined::UiDialogType("UINotRecordSceneChat")).SetArguments(std::move(arguments)).Launch();
        game.Frames(20);
        UISceneChat* view = Engine::FindObjectOfType<UISceneChat>();
        EXPECT_TRUE(view && view->Run() && view->Run()->IsRunning());
        return view;
    }
    // Gives -1 when the player has no such contact. The cases compare differences, so a contact
    // absent both before and after reads as -1 - -1 = 0, no change.
    std::int32_t Confidence(Testing::GameSession& game) {
        auto* contact = game.Inventory().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kZhou);
        return contact ? contact->QueryPropertyValue(Defined::ContactPropertyType::Confidence) : -1;
    }
};

// `next` is pasted unchanged between the brackets of "connections": "2" leads to node 2, and an
// empty string gives [], a node that ends its tree.
std::string Say(int id, const std::string& next, const char* text = "……") {
    return R"({"id": )" + std::to_string(id) + R"(, "$type": "SayNode", "actor": "林雨", "connections": [)" + next +
           R"(], "statement": ")" + text + R"("})";
}

// Each tree stands on node 1 when skipped: the nodes the skip entered, the effects it applied,
// and how the view ended.
TEST_F(DialogueTreeSkipperTest, ASkipWalksEachKindOfTreeToItsEndAndAppliesItsEffects) {
    Testing::GameSession& game = OpenLoggedIn();
    auto& skipper = game.Resolve<Skipper>();
    // Node 3 of the choice tree: it grants one gift and leads on to node 5.
    const std::string gain = R"({"id": 3, "$type": "AcquireItem", "connections": [5], "ItemConfig": 118001001, "Num": 1})";
    // Only the "Commands" member, without braces, so that it can be pasted into a node that brings
    // its own id and connections.
    const std::string coins5 = R"("Commands": [{"CommandType": "AcquireItem", "Target": 108001002, "Num": 5}])";
    // Added before the loop because skip_outer names it as its subtree. Its confidence gain of 10
    // is what that case expects to see.
    AddTree(game, "skip_inner",
            Say(1, "2") + R"(, {"id": 2, "$type": "UpdateProperty", "connections": [3], "ContactConfig": 102001001,
                 "PropertyType": "Confidence", "Num": 10}, )" + Say(3, ""));

    // An empty `entered` means the path is not compared, as for the endless loop. `error` is the
    // start of the expected log line, and null means the skipper must log nothing.
    struct Case {
        const char* name;
        std::string nodes;
        std::vector<std::string> entered;
        std::int32_t coins, gifts, confidence;  // changes
        const char* error;                      // one error line expected, or none
    };
    // In skip_choice the first option is taken: 1, 2, 3, 5 gives one gift, and node 4's confidence
    // is never applied. In skip_force_all nodes 3, 4 and 5 each lead back to node 2, which is
    // listed once, and its fourth connection, node 6, is the way out after all three options. In
    // skip_effects nodes 3 and 4 have no entry of their own, yet their 5 coins and 2 gifts must
    // arrive.
    const std::vector<Case> cases = {
        {"skip_choice",
         Say(1, "2") + R"(, {"id": 2, "$type": "MultipleChoiceWithNode", "actor": "林雨", "connections": [3, 4],
            "availableChoices": [{"statement": "好"}, {"statement": "不好"}]}, )" + gain +
             R"(, {"id": 4, "$type": "UpdateProperty", "ContactConfig": 102001001, "PropertyType": "Confidence", "Num": 10}, )" +
             Say(5, ""),
         {"skip_choice#1", "skip_choice#2", "skip_choice#3", "skip_choice#5"}, 0, 1, 0, nullptr},
        {"skip_force_all",
         Say(1, "2") + R"(, {"id": 2, "$type": "MultipleChoiceForceAll", "actor": "林雨", "connections": [3, 4, 5, 6],
            "availableChoices": [{"statement": "一"}, {"statement": "二"}, {"statement": "三"}]}, )" + Say(3, "2") +
             R"(, {"id": 4, "$type": "ExecuteCommand", "connections": [2], )" + coins5 + "}, " + Say(5, "2") + ", " +
             Say(6, ""),
         {"skip_force_all#1", "skip_force_all#2", "skip_force_all#3", "skip_force_all#4", "skip_force_all#5",
          "skip_force_all#6"},
         5, 0, 0, nullptr},
        {"skip_outer",
         Say(1, "2") + R"(, {"id": 2, "$type": "SubTreeNode", "connections": [3], "subTree": "skip_inner"}, )" + Say(3, ""),
         {"skip_outer#1", "skip_outer#2", "skip_inner#1", "skip_inner#2", "skip_inner#3", "skip_outer#3"}, 0, 0, 10,
         nullptr},
        {"skip_effects",
         Say(1, "2") + R"(, {"id": 2, "$type": "UpdateProperty", "connections": [3], "ContactConfig": 102001001,
            "PropertyType": "Confidence", "Num": 10}, {"id": 3, "$type": "ExecuteCommand", "connections": [4], )" +
             coins5 + R"(}, {"id": 4, "$type": "AcquireItem", "connections": [5], "ItemConfig": 118001001, "Num": 2}, )" +
             Say(5, ""),
         {"skip_effects#1", "skip_effects#2", "skip_effects#5"}, 5, 2, 10, nullptr},
        // A work-through choice without its exit: once its two branches are walked nothing is left.
        {"skip_malformed",
         R"({"id": 1, "$type": "MultipleChoiceForceAll", "actor": "林雨", "connections": [2, 3],
            "availableChoices": [{"statement": "一"}, {"statement": "二"}]}, )" + Say(2, "1") + ", " + Say(3, "1"),
         {"skip_malformed#1", "skip_malformed#2", "skip_malformed#3"}, 0, 0, 0,
         "[DialogueTreeSkipper]对话树[skip_malformed]的节点[1]没有可走的分支"},
        // First options that lead round for good.
        {"skip_loop",
         Say(1, "2") + R"(, {"id": 2, "$type": "MultipleChoiceWithNode", "actor": "林雨", "connections": [1, 3],
            "availableChoices": [{"statement": "再说一遍"}, {"statement": "走吧"}]}, )" + Say(3, ""),
         {}, 0, 0, 0, "[DialogueTreeSkipper]对话树[skip_loop]在节点["},
    };
    // All cases run in one game, so each reads its own starting counts and waits for its view to
    // close before the next one launches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddTree(game, c.name, c.nodes);
        UISceneChat* view = Launch(game, c.name);
        ASSERT_NE(view, nullptr);
        const std::int32_t coins = game.Count(kCoin), gifts = game.Count(kGift), confidence = Confidence(game);
        // Cleared after the launch, so the line counts below cover only the skip and the view's
        // ending.
        log_.Clear();

        // The whole walk happens inside this call. No frame runs before the checks that follow, so
        // the effects must already be in the inventory when it returns.
        skipper.SkipCurrentDialogueTree();

        EXPECT_FALSE(skipper.IsSkipping());
        // The loop case has no fixed list of nodes to compare, only its error line and the
        // unchanged counts.
        if (!c.entered.empty()) {
            EXPECT_EQ(skipper.EnteredNodes(), c.entered);
        }
        EXPECT_EQ(game.Count(kCoin) - coins, c.coins);
        EXPECT_EQ(game.Count(kGift) - gifts, c.gifts);
        EXPECT_EQ(Confidence(game) - confidence, c.confidence);
        // Counts all lines with the skipper's tag, so an extra message fails the case even when
        // the expected one is present.
        EXPECT_EQ(Testing::CountLines(log_, "[DialogueTreeSkipper]"), c.error ? 1u : 0u) << Testing::ErrorLines(log_);
        if (c.error) {
            // The loop's expected text breaks off at the opening bracket, which leaves open the
            // node where the skipper gives up.
            EXPECT_EQ(Testing::CountLines(log_, c.error), 1u) << Testing::ErrorLines(log_);
        }
        // Holds for the malformed and looping trees as well: giving up must still end the view
        // normally, so the player is not left in a stuck dialogue.
        EXPECT_EQ(view->LastFinish(), 1) << "ended as after a normal finish";
        ASSERT_TRUE(game.RunUntil([&] { return !view->GetGameObject().ActiveInHierarchy(); }, 120)) << "the view closed";
        EXPECT_EQ(Testing::CountLines(log_, "[UISceneChat]场景对话结束"), 1u);
        // Coins are counted again once the view has closed, because its own finish could run the
        // effects a second time.
        EXPECT_EQ(game.Count(kCoin) - coins, c.coins) << "nothing applied twice at the view's finish";
    }
}

// What a skip leaves alone or tidies up: two tagged controllers, no dialogue, a second skip
// asked for during a skip, a pop-up standing open over the dialogue.
TEST_F(DialogueTreeSkipperTest, ASkipIsIgnoredWhenItCannotTellTheDialogueAndClosesPopUps) {
    Testing::GameSession& game = OpenLoggedIn();
    auto& skipper = game.Resolve<Skipper>();
    AddTree(game, "skip_plain",
            Say(1, "2") + R"(, {"id": 2, "$type": "AcquireItem", "connections": [3], "ItemConfig": 118001001, "Num": 1}, )" +
                Say(3, ""));

    log_.Clear();
    // Called before any dialogue is launched: the skipper must say so in one line and do nothing
    // else.
    skipper.SkipCurrentDialogueTree();
    EXPECT_EQ(Testing::CountLines(log_, "[DialogueTreeSkipper]没有正在播放的对话"), 1u) << "nothing plays";

    UISceneChat* view = Launch(game, "skip_plain");
    ASSERT_NE(view, nullptr);
    Engine::GameObject& second = Engine::GameObject::Create("SecondController");
    // The tag alone makes this empty object count as a second dialogue controller. The skipper
    // then cannot choose between them, and it must leave the running tree untouched without
    // logging.
    Engine::SetTag(second, "DialogueTreeControllerTag");
    log_.Clear();
    skipper.SkipCurrentDialogueTree();
    EXPECT_TRUE(skipper.EnteredNodes().empty());
    EXPECT_EQ(game.Count(kGift), 0);
    EXPECT_TRUE(view->Run()->IsRunning()) << "two controllers: nothing happens";
    EXPECT_EQ(Testing::CountLines(log_, "[DialogueTreeSkipper]"), 0u);
    Engine::SceneManager::Current().Destroy(second);
    // Runs a frame after the removal so that the next skip finds a single controller again.
    game.Frames(1);

    // A contact's card left open over the dialogue, and a second skip asked for on the way.
    const auto* contact = game.Configs().GetConfig<Config::ContactConfig>(kZhou);
    ASSERT_NE(contact, nullptr);
    std::vector<std::any> arguments;
    // The card takes a pointer to the contact's record, unlike the dialogue view, which takes a
    // tree name.
    arguments.emplace_back(contact);
    Launcher().Prepare(Defined::UiDialogType("UIContactIntro")).SetArguments(std::move(arguments)).Launch();
    game.Frames(20);
    auto* card = Engine::FindObjectOfType<UI::SceneChat::UIContactIntro>();
    ASSERT_TRUE(card && card->GetGameObject().ActiveInHierarchy());
    int nested = 0;
    // Node 2 of skip_plain raises this request in the middle of the walk, which makes it the place
    // to ask for a second skip from inside the first.
    Engine::EventConnection asked = game.Resolve<BusinessLogic::DialogueTrees::DialogueRequestHub>().OnAcquireItem.Connect(
        [&](const BusinessLogic::DialogueTrees::AcquireItemRequestInfo&) {
            // Counts only requests that arrive while a skip is under way, so the expected 1 proves
            // both that the handler ran once and that the inner call was a nested one.
            nested += skipper.IsSkipping() ? 1 : 0;
            skipper.SkipCurrentDialogueTree();
        });
    skipper.SkipCurrentDialogueTree();
    EXPECT_EQ(nested, 1);
    // A restarted walk would lose or repeat entries here, and the gift count of 1 below shows that
    // node 2 took effect once.
    EXPECT_EQ(skipper.EnteredNodes(), (std::vector<std::string>{"skip_plain#1", "skip_plain#2", "skip_plain#3"}))
        << "the second skip neither restarted nor disturbed the walk";
    EXPECT_EQ(game.Count(kGift), 1);
    EXPECT_FALSE(card->GetGameObject().ActiveInHierarchy()) << "the card closed at the first step";
    // The dialogue view must still close by itself after a skip that was interrupted by a nested
    // request and had a card to close.
    EXPECT_TRUE(game.RunUntil([&] { return !view->GetGameObject().ActiveInHierarchy(); }, 120));
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
