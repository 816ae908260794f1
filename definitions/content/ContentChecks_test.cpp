/*
 * Feeds bad content to the checker and the loader and asserts what gets reported and where. Some
 * tests hand texts or files straight to a ContentChecker function; others stage JSON in a
 * ContentLoader, commit it into a fresh container and settings store, then read the commit's
 * report or run a check over the result. Loading and checking are separate stages, so several
 * tests first assert a commit without errors and expect the problem from the check that follows.
 * Problems are matched by file, part, field or record id, and by a piece of the message rather
 * than its full wording.
 */
#include "definitions/content/ContentChecks.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "definitions/condition/TkCommand.h"
#include "definitions/condition/TkCondition.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ProjectInstallerSetting.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ContentChecker.h"
#include "definitions/content/ContentLoader.h"
#include "framework/config/BaseConfig.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/graph/GraphNode.h"

namespace Brevant::Content {
namespace Testing {

// Node kinds for the planted broken graphs: a source that may start, and a gate between two.
class TestGraphSourceNode : public Engine::Graph::GraphNode {
    ENGINE_TYPE(TestGraphSourceNode, Engine::Graph::GraphNode)
public:
    TestGraphSourceNode() { AddOutput("Output"); }
    // The gate below has no such override, so of the two kinds this is the one that declares
    // itself usable as a start node.
    bool AllowAsStart() const override { return true; }
    static void DescribeType(Engine::TypeBuilder<TestGraphSourceNode>&) {}
};

class TestGraphGateNode : public Engine::Graph::GraphNode {
    ENGINE_TYPE(TestGraphGateNode, Engine::Graph::GraphNode)
public:
    // The port names matter: graph files name ports by text, and the unknown-port case relies on
    // "Inptu" matching neither of these.
    TestGraphGateNode() {
        AddInput("Input");
        AddOutput("Output");
    }
    static void DescribeType(Engine::TypeBuilder<TestGraphGateNode>&) {}
};

}  // namespace Testing
}  // namespace Brevant::Content

// Registration makes the class findable by name, which a "$type" in a JSON file needs. It stands
// at global scope, after the namespaces close, with the fully qualified class name.
ENGINE_REGISTER_TYPE(Brevant::Content::Testing::TestGraphSourceNode);
ENGINE_REGISTER_TYPE(Brevant::Content::Testing::TestGraphGateNode);

namespace Brevant::Content {
namespace {

namespace fs = std::filesystem;

// One problem per line, streamed into failing assertions so that a wrong count shows which
// problems were really there.
std::string Describe(const ContentReport& report) {
    std::string text;
    for (const auto& p : report.problems) text += p.ToString() + "\n";
    return text;
}

// Broken copies of trees and graphs, each refused by the runtime's loader; the checker reports
// each where it is: file, node (or connection) and member.
TEST(ContentChecksTest, EveryPlantedBrokenTreeAndGraphIsRefusedWhereItIs) {
    const fs::path broken = fs::path(GAME_SOURCE_DIR) / "content" / "testdata" / "broken";
    // The part and field must match exactly, and an empty string there means the problem has none:
    // a missing start node belongs to the whole tree, not to one node. The message needs to appear
    // somewhere in the reported text, so surrounding wording may change freely.
    struct Case {
        const char* file;
        const char* part;
        const char* field;
        const char* message;
    } cases[] = {
        {"dialogue/connection_to_no_node.json", "node 1", "connections[0]",
         "leads to node 9, which is not in the tree"},
        {"dialogue/missing_start_node.json", "", "start", "the start node 5 is not in the tree"},
        {"dialogue/two_nodes_one_id.json", "node 2", "id", "the id is used by another node"},
        {"dialogue/unknown_node_class.json", "node 2", "$type",
         "no registered class is named \"StatmentNode\""},
        {"dialogue/sub_tree_naming_no_tree.json", "node 1", "subTree",
         "\"没有这棵树\", which no file under dialogue/"},
        {"graphs/start_node_naming_no_node.json", "", "startNode", "there is no node 9"},
        {"graphs/single_start_without_one.json", "", "startNode", "a graph with one start node needs it"},
        {"graphs/unknown_port.json", "connection 0", "toPort", "has no port \"Inptu\""},
        {"graphs/connection_twice.json", "connection 1", "", "node 1 is already connected to node 2"},
    };
    // A single run covers the whole folder, so one report serves all the cases, and a broken file
    // must not stop the files after it from being checked.
    const ContentReport report = ContentChecker::CheckAll(broken);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int found = 0;
        for (const ContentProblem& p : report.problems) {
            // Reported names carry a folder prefix ahead of the case's path, hence the comparison
            // by ending. Problems of other files are passed over here and belong to their own
            // cases.
            if (!p.file.ends_with(c.file)) continue;
            EXPECT_EQ(p.severity, ContentProblem::Severity::Error) << p.ToString();
            EXPECT_EQ(p.part, c.part) << p.ToString();
            EXPECT_EQ(p.field, c.field) << p.ToString();
            EXPECT_NE(p.message.find(c.message), std::string::npos) << p.ToString();
            ++found;
        }
        // Exactly one: zero means the fault went unnoticed, and two mean that a single fault set
        // off a follow-up problem as well.
        EXPECT_EQ(found, 1) << Describe(report);
    }
    // No broken file goes unreported.
    for (const char* folder : {"dialogue", "graphs"}) {
        // Works in the other direction from the loop above, from the folder to the table. Adding a
        // file to either folder without adding a row to the cases fails here.
        for (const auto& entry : fs::directory_iterator(broken / folder)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            bool listed = false;
            for (const Case& c : cases) listed = listed || name == c.file;
            EXPECT_TRUE(listed) << name << " has no case here";
        }
    }
    // The broken folder has no records folder, and that warning is expected ahead of the tree and
    // graph errors. The name begins with "broken" because reports use the last part of the root
    // path. rfind with position 0 tests for a prefix.
    const ContentProblem& sample = report.problems.front();
    EXPECT_EQ(sample.ToString().rfind("warning: broken/records: no such folder", 0), 0u) << sample.ToString();
}

// Covers the shapes a tree loader's error can take: with a part and a member, with a part alone,
// and with neither. The last row shows that "node x" is no part, since x is not a number, so the
// text stays whole in the message.
TEST(ContentChecksTest, LoaderErrorsSplitIntoPartFieldAndText) {
    struct Case {
        const char* error;
        const char* part;
        const char* field;
        const char* message;
    } cases[] = {
        {"a.json: node 3: member \"statement.text\": expected a string", "node 3", "statement.text",
         "expected a string"},
        {"a.json: connection 2: member \"via\" is not part of a connection", "connection 2", "via",
         "is not part of a connection"},
        {"a.json: nodes[0]: member \"id\": expected a 32-bit integer", "nodes[0]", "id",
         "expected a 32-bit integer"},
        {"a.json: actors[1]: two actors are named \"甲\"", "actors[1]", "", "two actors are named \"甲\""},
        {"a.json: JSON parse error at line 1", "", "", "JSON parse error at line 1"},
        {"a.json: node x: odd", "", "", "node x: odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ContentReport report;
        // The first argument is the name to report; the second is the name the error text begins
        // with, which has to be cut off before the part and field can be read.
        report.TreeLoaderError("content/a.json", "a.json", c.error);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].file, "content/a.json");
        EXPECT_EQ(report.problems[0].part, c.part);
        EXPECT_EQ(report.problems[0].field, c.field);
        EXPECT_EQ(report.problems[0].message, c.message);
    }
}

// A marked reference takes its class or a class derived from it: the player is a contact, a
// contact is not the player.
TEST(ContentChecksTest, MarkedTargetsTakeTheirClassOrADerivedOne) {
    // The three texts are staged first and their references are looked up at Commit, so a record
    // may name another that is added later or from a different text.
    ContentLoader loader;
    loader.AddRecordsText(R"({"class": "ContactConfig", "records": [{"Id": 102001001}]})", "c.json");
    loader.AddRecordsText(R"({"class": "PlayerConfig", "records": [{"Id": 102003001}]})", "p.json");
    // The first record must pass: a player is accepted where a contact is asked for, and the
    // unlocked-item condition accepts the contact. The second hides its fault inside a pack, a
    // confidence condition naming contact 102001001, which is not a player. This proves that the
    // check goes down into nested conditions.
    loader.AddRecordsText(R"({"class": "AnonymousChatConfig", "records": [
        {"Id": 107003001, "UnlockCondition": {"Conditions": [
            {"$type": "TkConditionInteractionPoint", "Target": 102003001},
            {"$type": "TkConditionConfidence", "Target": 102003001},
            {"$type": "TkConditionItemUnlocked", "Target": 102001001}]}},
        {"Id": 107003002, "UnlockCondition": {"Conditions": [
            {"$type": "TkConditionPack", "Conditions": [{"$type": "TkConditionConfidence", "Target": 102001001}]}]}}]})",
                          "a.json");
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    const ContentReport report = loader.Commit(container, settings);
    ASSERT_EQ(report.ErrorCount(), 1u) << Describe(report);
    EXPECT_EQ(report.problems[0].recordId, 107003002);
    // The path spells out the nesting: the first condition is the pack, and the first condition
    // within it holds the bad Target.
    EXPECT_EQ(report.problems[0].field, "UnlockCondition.Conditions[0].Conditions[0].Target");
    EXPECT_NE(report.problems[0].message.find("takes PlayerConfig"), std::string::npos);
    // One bad record is left out by itself. Its neighbour from the same text still reaches the
    // container.
    EXPECT_NE(container.GetBaseConfig(107003001), nullptr);
    EXPECT_EQ(container.GetBaseConfig(107003002), nullptr);
}

// Every mark of every condition and command record names a registered record class and points
// at the field it names, so a misspelt class can never silently mark nothing.
TEST(ContentChecksTest, EveryMarkNamesARecordClassAndItsOwnField) {
    using Defined::Condition::IMarkedTargets;
    std::vector<const Engine::TypeInfo*> classes;
    // The registry can list abstract classes too. Those cannot be instantiated below, so they are
    // filtered out.
    for (const Engine::TypeInfo* t : Engine::TypeRegistry::DerivedFrom(Engine::TypeOf<IMarkedTargets>()))
        if (t->CanCreate()) classes.push_back(t);
    // Guards against passing with nothing tested: if registration were lost, the loop below would
    // run over an empty list and find no fault.
    ASSERT_GE(classes.size(), 30u);
    std::set<std::string> marked;
    for (const Engine::TypeInfo* type : classes) {
        SCOPED_TRACE(type->Name());
        // The object comes back untyped and is owned by this loop, so it has to be destroyed
        // through the same type, as the end of the loop body does.
        void* object = type->CreateRaw();
        // The older record covers many kinds of condition in one class, so what it marks depends
        // on its ConditionType. The kind is set before MarkedTargets is called so that its Target
        // is among the marks, which the last loop of this test asks for. The cast yields null for
        // the other classes, which stay as created.
        if (auto* old = dynamic_cast<Defined::Condition::UnionConditionConfig*>(
                static_cast<IMarkedTargets*>(type->Upcast(object, Engine::TypeOf<IMarkedTargets>()))))
            old->ConditionType = Defined::ConditionType::ScheduleState;
        // Upcast is used because a base part of an object can lie at another address than the
        // object itself. A plain cast from the untyped pointer would be wrong for such a class.
        const auto* targets =
            static_cast<const IMarkedTargets*>(type->Upcast(object, Engine::TypeOf<IMarkedTargets>()));
        for (const auto& target : targets->MarkedTargets()) {
            const Engine::TypeInfo* record = Engine::TypeRegistry::Find(target.recordClass);
            ASSERT_NE(record, nullptr) << target.recordClass;
            EXPECT_TRUE(record->IsA<TK::GameBase::BaseConfig>()) << target.recordClass;
            // Stays null when no field carries the marked name, so a misspelt field fails the
            // comparison below just as a mark pointing at a different field does.
            const void* address = nullptr;
            type->ForEachField(object, [&](const Engine::FieldInfo& field, void* a) {
                if (field.Name() == target.field) address = a;
            });
            EXPECT_EQ(address, static_cast<const void*>(target.ref)) << target.field;
            marked.insert(type->Name() + "." + std::string(target.field));
        }
        type->DestroyRaw(object);
    }
    // The schedule condition of the older record and the new one, a dress-up part, a command.
    for (const char* m : {"UnionConditionConfig.Target", "TkConditionSchedule.Target",
                          "TkConditionDressUp.Cloth", "UnionCommandConfig.ChatConfig"})
        EXPECT_TRUE(marked.count(m)) << m;
}


}  // namespace
}  // namespace Brevant::Content

namespace Brevant::Content {
namespace {

TEST(ContentChecksTest, ChatTreesBranchOnlyAtTheirChoicesAndClueIdsAreOnce) {
    // Node 1 has two choices and two connections, yet it is a plain MultipleChoiceNode, and that
    // is the branching the check reports.
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        R"({"name": "branchy", "start": 1, "nodes": [
            {"id": 1, "$type": "MultipleChoiceNode", "connections": [2, 3],
             "availableChoices": [{"statement": "a"}, {"statement": "b"}]},
            {"id": 2, "$type": "FinishNode"}, {"id": 3, "$type": "FinishNode"}]})",
        "branchy.json");
    // Must stop the test on failure, because the next line takes the tree's value.
    ASSERT_TRUE(tree) << tree.ErrorText();
    std::map<std::string, std::shared_ptr<Engine::Dialogue::DialogueTree>> trees{{"branchy", tree.Value()}};
    TK::GameBase::ConfigContainer container;
    // Both chats carry a clue with id 1001, so the second one clashes with the first. Only
    // 107001001 names the tree, under the key it has in the map, so the branching is reported
    // once.
    for (std::int32_t id : {107001001, 107001002}) {
        auto chat = std::make_unique<Config::ChatConfig>();
        chat->Id = id;
        auto clue = std::make_unique<Config::TextClue>();
        clue->Id = 1001;
        chat->Clues.push_back(std::move(clue));
        if (id == 107001001) chat->Dialogue.Name = "branchy";
        container.AddConfig(std::move(chat));
    }
    ContentReport report;
    // The third argument is 1, for which the N-2 characters of a preview would be -1. That is the
    // third of the expected problems, after the branching and the repeated clue id.
    ContentChecker::CheckMessengerContent(trees, container, 1, report);
    const std::string text = Describe(report);
    EXPECT_EQ(report.problems.size(), 3u) << text;
    EXPECT_NE(text.find("node 1 (MultipleChoiceNode) has several ways on"), std::string::npos) << text;
    EXPECT_NE(text.find("uses the clue id 1001, which record 107001001 already uses"), std::string::npos) << text;
    EXPECT_NE(text.find("a preview keeps N-2 characters"), std::string::npos) << text;
}


// The final tip's contact goes with the tip only when no other chat names it; a contact that
// another chat, special chat or anonymous chat names is warned about, once per naming record.
TEST(ContentChecksTest, TheFinalTipsContactNamedByAnotherChatIsWarned) {
    struct Case {
        const char* name;
        // Each text holds a single record, so the expected list has at most one id. In the two
        // rows with both a Contact and an Instigator, just one of them names 102001099, which
        // shows that either member counts.
        const char* others;  // records naming contacts, besides the tip's chat
        std::vector<std::int32_t> warned;
    };
    const Case cases[] = {
        {"its own contact", R"({"class": "ChatConfig", "records": [{"Id": 107001001, "Contact": 102001001}]})", {}},
        {"a chat", R"({"class": "ChatConfig", "records": [{"Id": 107001001, "Contact": 102001099}]})", {107001001}},
        {"a special chat's instigator",
         R"({"class": "SpecialChatConfig", "records": [{"Id": 107002001, "Contact": 102001001, "Instigator": 102001099}]})",
         {107002001}},
        {"an anonymous chat's contact",
         R"({"class": "AnonymousChatConfig", "records": [{"Id": 107003001, "Instigator": 102001001, "Contact": 102001099}]})",
         {107003001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLoader loader;
        loader.AddRecordsText(R"({"class": "ContactConfig", "records": [{"Id": 102001001}, {"Id": 102001099}]})", "c.json");
        // The chain under test: schedule 109001099 unlocks chat 107001099, whose contact is
        // 102001099. The chat itself naming that contact is no reason for a warning, as the first
        // case shows.
        loader.AddRecordsText(R"({"class": "ChatConfig", "records": [{"Id": 107001099, "Contact": 102001099}]})", "tip.json");
        loader.AddRecordsText(R"({"class": "ScheduleConfig", "records": [{"Id": 109001099, "ItemAutoUnlocked": 107001099}]})",
                              "s.json");
        loader.AddRecordsText(c.others, "o.json");
        TK::GameBase::ConfigContainer container;
        SettingsStore settings;
        // The content is well formed for the loader in each case. The shared contact is found by
        // the separate check below.
        ASSERT_FALSE(loader.Commit(container, settings).HasErrors());
        ContentReport report;
        ContentChecker::CheckFinalTip(container.GetConfig<Config::ScheduleConfig>(109001099), container, report);
        std::vector<std::int32_t> warned;
        for (const auto& p : report.problems) warned.push_back(p.recordId);
        EXPECT_EQ(warned, c.warned) << Describe(report);
        ContentReport none;
        // A null schedule is valid input and yields no problem.
        ContentChecker::CheckFinalTip(nullptr, container, none);
        EXPECT_TRUE(none.problems.empty());
    }
}

// A memory's date is read exactly as "yyyy/MM/dd" with a real day; the checker refuses any other
// (naming the memory) and passes the good ones.
TEST(ContentChecksTest, AMemoryWhoseDateCannotBeReadIsRefused) {
    // The refused rows cover a 29 February outside a leap year, a missing leading zero, the wrong
    // separator, month 13, day 0, an empty text and a trailing space. 2020/02/29 must pass, so the
    // day is tested against the month and the year.
    const struct {
        const char* text;
        std::optional<Config::MemoryDate> date;
    } dates[] = {
        {"2019/05/03", Config::MemoryDate{2019, 5, 3}}, {"2020/02/29", Config::MemoryDate{2020, 2, 29}},
        {"2019/02/29", std::nullopt}, {"2019/5/3", std::nullopt}, {"2019-05-03", std::nullopt},
        {"2019/13/01", std::nullopt}, {"2019/05/00", std::nullopt}, {"", std::nullopt}, {"2019/05/03 ", std::nullopt},
    };
    for (const auto& d : dates) EXPECT_EQ(Config::ParseOccurrenceTime(d.text), d.date) << d.text;

    ContentLoader loader;
    loader.AddRecordsText(R"({"class": "MemoryConfig", "records": [
        {"Id": 114001001, "OccurrenceTime": "2019/05/03"}, {"Id": 114001002, "OccurrenceTime": "2019.05.03"}]})",
                          "MemoryConfig.json");
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    // The loader takes the date as plain text, so the dotted one gets through the commit.
    // CheckMemories is what refuses it.
    ASSERT_FALSE(loader.Commit(container, settings).HasErrors());
    ContentReport report;
    ContentChecker::CheckMemories(container, report);
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_EQ(report.problems[0].recordId, 114001002);
    EXPECT_TRUE(report.HasErrors());
}

// A quiz answer with fewer than two parts is warned where it is; "name|age|answer" passes.
TEST(ContentChecksTest, AQuizAnswerWithoutItsPartsIsWarned) {
    // The answers sit in the second node, whose id is 2 but whose place in the array is 1. The
    // expected path therefore tells array positions apart from node ids: the second answer of the
    // second node is nodes[1].availableChoices[1].
    ContentReport report;
    ContentChecker::CheckQuizOptionText(R"({"name": "q", "nodes": [{"id": 1, "$type": "SayNode"},
        {"id": 2, "$type": "QuizMultipleChoiceWithNode", "availableChoices": [{"statement": "甲|20|答案"}, {"statement": "答案"}]}]})",
                                        "dialogue/q.json", report);
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_FALSE(report.HasErrors());
    EXPECT_NE(report.problems[0].ToString().find("nodes[1].availableChoices[1]"), std::string::npos) << Describe(report);
}

// The project installer's values: a reversed detective range, a step of 0 and a share outside
// [0, 1] are refused where they are authored.
TEST(ContentChecksTest, InstallerSettingRefusesAReversedDetectiveRange) {
    struct Case {
        const char* name;
        const char* settings;
        // The names of the fields expected to be refused, in report order; empty when the values
        // are fine. Members a case leaves out keep their defaults, so those must pass the check
        // too.
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"the sample's", R"({"detectiveMarketCapacityRange": {"x": 1, "y": 2}, "detectivePickStep": 3})", {}},
        {"x = y", R"({"detectiveMarketCapacityRange": {"x": 2, "y": 2}})", {}},
        {"reversed", R"({"detectiveMarketCapacityRange": {"x": 3, "y": 1}})", {"detectiveMarketCapacityRange"}},
        {"no step", R"({"detectivePickStep": 0})", {"detectivePickStep"}},
        {"a share above 1", R"({"investigateFailRefundPercentage": 1.5})", {"investigateFailRefundPercentage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLoader loader;
        loader.AddSettingsText(std::string(R"({"class": "ProjectInstallerSetting", "settings": )") + c.settings + "}", "p.json");
        TK::GameBase::ConfigContainer container;
        SettingsStore settings;
        // Loading does not judge the values: even the reversed range and the step of 0 commit
        // without an error. The limits are applied by CheckInstallerSetting.
        ASSERT_FALSE(loader.Commit(container, settings).HasErrors());
        // The pointer belongs to the settings store, so it is valid for as long as that store
        // lives.
        const auto* installer = settings.Get<Config::ProjectInstallerSetting>();
        ASSERT_NE(installer, nullptr);
        ContentReport report;
        ContentChecker::CheckInstallerSetting(*installer, report);
        std::vector<std::string> refused;
        for (const auto& p : report.problems) {
            EXPECT_EQ(p.severity, ContentProblem::Severity::Error);
            refused.push_back(p.field);
        }
        EXPECT_EQ(refused, c.refused) << Describe(report);
    }
}

// The dialog mappings: every row names a catalogued template, once per dialog name.
TEST(ContentChecksTest, DialogMappingsNameCataloguedTemplatesOncePerDialog) {
    // One template and one picture, each with a key and an address. A row may refer to an asset by
    // either, as the first case does with both.
    Engine::AssetCatalogue catalogue;
    ASSERT_TRUE(catalogue.Add({"k1", "ui/shell/MessageBox", "Template", "ui/shell/MessageBox.json"}));
    ASSERT_TRUE(catalogue.Add({"k2", "ui/pictures/card", "Sprite", "ui/pictures/card.png"}));
    struct Case {
        const char* name;
        const char* rows;
        const char* error;  // null: clean
    };
    const std::vector<Case> cases = {
        {"by address and by key", R"([{"Type": "UINotice", "Prefab": "ui/shell/MessageBox"}, {"Type": "UIBill", "Prefab": "k1"}])", nullptr},
        {"not catalogued", R"([{"Type": "UINotice", "Prefab": "ui/shell/Notice"}])", "which the catalogue lacks"},
        {"a picture", R"([{"Type": "UINotice", "Prefab": "ui/pictures/card"}])", "a Sprite and no template"},
        {"a name twice", R"([{"Type": "UINotice", "Prefab": "k1"}, {"Type": "UINotice", "Prefab": "k1"}])", "has a second row"},
        {"no name", R"([{"Type": "", "Prefab": "k1"}])", "without a dialog name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentReport report;
        const std::string text = std::string(R"({"class": "UiDialogMappings", "settings": {"mappings": )") + c.rows + "}}";
        ContentChecker::CheckDialogMappingsText(text, "ui/shell/UiDialogMappings.json", catalogue, report);
        // A clean case has to be free of warnings as well, so the whole list is tested and not
        // just the errors.
        if (!c.error) {
            EXPECT_TRUE(report.problems.empty()) << Describe(report);
            continue;
        }
        ASSERT_EQ(report.ErrorCount(), 1u) << Describe(report);
        EXPECT_NE(report.problems.front().message.find(c.error), std::string::npos) << Describe(report);
    }
    // A file of another class is an error, not a file without mappings.
    ContentReport damaged;
    ContentChecker::CheckDialogMappingsText(R"({"class": "Other", "settings": {}})", "m.json", catalogue, damaged);
    EXPECT_TRUE(damaged.HasErrors());
}

}  // namespace
}  // namespace Brevant::Content
