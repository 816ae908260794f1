// Choices whose options carry conditions, played in the scene view's double over the game's
// own composition and the sample content: each option is offered by the player's state, for
// the ordinary, the quiz and the work-through choice alike.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/contact/ItemContact.h"
#include "logic/testing/SceneDialogueDouble.h"
#include "platform/core/Format.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

using BusinessLogic::Testing::Answer;
using BusinessLogic::Testing::RequestKind;
using BusinessLogic::Testing::SceneDialogueDouble;
using Lines = std::vector<std::string>;

constexpr std::int32_t kZhou = 102001001;    // Confidence starts at 50
constexpr std::int32_t kLiweiya = 102001002;  // no starting values; not met yet

class ChoiceConditionsTest : public Testing::GameSessionTest {};

// {"$type": "CheckContactProperty", ...} for the contact's property against the value.
std::string Condition(std::int32_t contact, const char* property, const char* compare, int value) {
    return Engine::Format(R"({{"$type": "CheckContactProperty", "NpcConfig": {0}, "PropertyType": "{1}",
                             "CheckType": "{2}", "Value": {3}}})",
                          contact, property, compare, value);
}

TEST_F(ChoiceConditionsTest, EachOptionIsOfferedByThePlayersState) {
    Testing::GameSessionOptions options;
    options.startUp = Testing::GameSession::StartUp::Project;
    Testing::GameSession& game = Open(options);
    ASSERT_TRUE(game.Opened());
    game.Login();
    ASSERT_FALSE(game.Inventory().HasItem(kLiweiya));

    const std::string options3 = std::string("[") +
        R"({"statement": "五十及以上", "condition": )" + Condition(kZhou, "Confidence", "GreaterOrEqualTo", 50) + "}," +
        R"({"statement": "五十以上", "condition": )" + Condition(kZhou, "Confidence", "GreaterThan", 50) + "}," +
        R"({"statement": "莉薇娅", "condition": )" + Condition(kLiweiya, "Tolerance", "EqualTo", 0) + "}]";
    struct Case {
        const char* node;
        const char* connections;  // one per option; the work-through choice has its exit too
        RequestKind kind;
        std::string offered;  // the request as the screen wrote it down
    };
    const std::vector<Case> cases = {
        {"MultipleChoiceWithNode", "[2, 2, 2]", RequestKind::Choice, "Choice #1 我: 0=五十及以上 2=莉薇娅"},
        {"QuizMultipleChoiceWithNode", "[2, 2, 2]", RequestKind::QuizChoice, "QuizChoice #1 我: 0=五十及以上 2=莉薇娅"},
        {"MultipleChoiceForceAll", "[2, 2, 2, 2]", RequestKind::Choice, "Choice #1 我: 0=五十及以上 2=莉薇娅"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.node);
        const std::string name = "conditions_" + std::to_string(i);
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": ")" + name + R"(", "start": 1, "actors": [{"name": "我"}], "nodes": [
                {"id": 1, "$type": ")" + c.node + R"(", "actor": "我", "connections": )" + c.connections + R"(,
                 "availableChoices": )" + options3 + R"(},
                {"id": 2, "$type": "FinishNode"}]})",
            name + ".json");
        ASSERT_TRUE(tree) << tree.ErrorText();
        // Every option's condition is handed to the runner, which prepares it with the tree.
        std::size_t conditions = 0;
        for (auto* task : tree.Value()->NodeById(1)->GetSubTasks()) conditions += task != nullptr;
        EXPECT_EQ(conditions, 3u);
        ASSERT_EQ(game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()), "");
        SceneDialogueDouble view(game.Project(), SceneDialogueDouble::Mode::Base);
        view.screen.Script(c.kind, 1, Answer::Select(2));
        ASSERT_TRUE(view.Show(name));
        ASSERT_FALSE(view.screen.log.empty());
        EXPECT_EQ(view.screen.log.front(), c.offered);
        EXPECT_EQ(view.finished, 1) << "the tree went on along the chosen option";
        // The condition on a contact not met yet added it, as the player meets it.
        EXPECT_TRUE(game.Inventory().HasItem(kLiweiya));
    }

    // The player's state moves: an option excluded a moment ago is offered now.
    game.Inventory().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kZhou)->UpdateProperty(
        Defined::ContactPropertyType::Confidence, 1);
    SceneDialogueDouble view(game.Project(), SceneDialogueDouble::Mode::Base);
    ASSERT_TRUE(view.Show("conditions_0"));
    ASSERT_FALSE(view.screen.log.empty());
    EXPECT_EQ(view.screen.log.front(), "Choice #1 我: 0=五十及以上 1=五十以上 2=莉薇娅");
}

}  // namespace
}  // namespace Brevant::Installers
