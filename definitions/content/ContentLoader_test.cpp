/*
 * These tests run the content checker and the loader over the game's sample content, over edited
 * copies of it and over short JSON texts, and compare what is reported with what gets loaded. The
 * sample tests read the source tree directly and pin known ids and values, so a change to that
 * content can call for a change here. Planted errors go into a temporary copy that the fixture
 * makes and removes. The text tests skip the disk: they feed a loader, commit it once, then look
 * at the report, the container and the settings store together.
 */
#include "definitions/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/content/ContentChecker.h"
#include "platform/io/Json.h"

namespace Brevant::Content {
namespace {

namespace fs = std::filesystem;
using Engine::Json;

// Points into the source tree through a path the build defines, so the tests see the content as it
// is being edited. Nothing here may write below it; tests that change files work on the fixture's
// copy.
const fs::path kContent = fs::path(GAME_SOURCE_DIR) / "content";

// One line for each problem, warnings included, passed to the assertions so that a failure shows
// the whole report and not just a wrong count.
std::string Describe(const ContentReport& report) {
    std::string text;
    for (const auto& p : report.problems) text += p.ToString() + "\n";
    return text;
}

// Runs the checker over the content first, then loads the same files and follows values,
// references and embedded objects through the loaded records.
TEST(SampleContentTest, LoadsWithoutProblems) {
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    const ContentReport report = ContentChecker::CheckAll(kContent);
    // Until the build registers the unlock graph's node kinds, the season's graph is checked by
    // its shape only, and says so; the same for the story's trees and the game's dialogue classes,
    // and the rules layer's settings are left out.
    for (const ContentProblem& p : report.problems) {
        // A problem passes only if it is a warning and also carries one of these three texts. Any
        // error fails, and so does a warning with another wording, so rewording one of these
        // messages in the checker or the loader means changing it here too.
        EXPECT_TRUE(p.severity == ContentProblem::Severity::Warning &&
                    (p.message.find("checked without the graph loader") != std::string::npos ||
                     p.message.find("checked without the tree loader") != std::string::npos ||
                     p.message.find("this build registers no settings class") != std::string::npos))
            << p.ToString();
    }
    EXPECT_EQ(report.recordsSkipped, 0);

    // The check above was given only the path, so the container and the store are still empty and
    // this load is what fills them.
    const ContentReport load = ContentLoader::LoadDirectory(kContent, container, settings);
    // Fatal, because the lines below look up records by id and dereference them; going on after a
    // failed load would hide the report behind a crash.
    ASSERT_FALSE(load.HasErrors()) << Describe(load);
    const auto* chat = container.GetConfig<Config::ChatConfig>(107001001);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->Contact.Get(), nullptr);
    EXPECT_EQ(chat->Contact.Get()->Name, "周明轩");
    EXPECT_EQ(chat->Dialogue.Name, "chat_c1");
    ASSERT_EQ(chat->Clues.size(), 1u);
    // The clues are held through their base class, so the cast also proves that "$type" created
    // the right subclass.
    const auto* text = dynamic_cast<const Config::TextClue*>(chat->Clues[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Id, 1001);
    EXPECT_EQ(text->Indices, (std::vector<Config::TextClue::ClueIndex>{{3, 3}}));
    ASSERT_NE(container.GetConfig<Config::HpConfig>(108002001), nullptr);
    EXPECT_NE(container.GetConfig<Config::CurrencyConfig>(108001002), nullptr);
    EXPECT_NE(container.GetConfig<Config::PlayerConfig>(102003001), nullptr);
    // References inside embedded records resolve too: a condition pack's target, a holder.
    const auto* anonymous = container.GetConfig<Config::AnonymousChatConfig>(107003001);
    ASSERT_NE(anonymous, nullptr);
    ASSERT_EQ(anonymous->GetTkCondition()->Conditions.size(), 1u);
    // The count above was taken through GetTkCondition() and the element is read through
    // UnlockCondition, so the test relies on both showing the same list.
    const auto* afterS1 =
        dynamic_cast<const Defined::Condition::TkConditionSchedule*>(anonymous->UnlockCondition.Conditions[0].get());
    ASSERT_NE(afterS1, nullptr);
    // Compares addresses: a resolved reference must lead to the very object the container returns
    // for that id, not to an equal copy.
    EXPECT_EQ(afterS1->Target.Get(), container.GetBaseConfig(109001001));
    EXPECT_EQ(afterS1->State, Defined::ScheduleState::Finished);
    const auto* linyu = container.GetConfig<Config::ContactConfig>(102001001);
    EXPECT_EQ(linyu->InitValueOf(Defined::ContactPropertyType::Confidence), 50);
    EXPECT_EQ(linyu->InitValueOf(Defined::ContactPropertyType::Tolerance), 0);
    // Flags by name and by number: the helper is kept off the contact list, A is open to detectives.
    EXPECT_FALSE(linyu->IsBlocked(Defined::ContactBlockedScenario::AppointDetective));
    EXPECT_FALSE(linyu->IsBlocked(Defined::ContactBlockedScenario::ContactList));
    const auto* helper = container.GetConfig<Config::ContactConfig>(102001099);
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->IsBlocked(Defined::ContactBlockedScenario::ContactList));
    EXPECT_FALSE(helper->IsBlocked(Defined::ContactBlockedScenario::AppointDetective));
    const auto* first = container.GetConfig<Config::ScheduleConfig>(109001001);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsNormalChatSchedule());
    // The list is read with at(), which throws on an empty list, so a missing command shows up as
    // a failed test and not as a read past the end.
    EXPECT_EQ(first->CommandsAfterFinish.at(0).Target.Get(), linyu);
    const auto* gift = container.GetConfig<Config::ScheduleConfig>(109001010);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->IsGiftChatSchedule());
    EXPECT_EQ(gift->S1.Get(), first);

    const auto* schedule = settings.Get<Config::ScheduleSettings>();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->SkipTimeScale, 10);
    ASSERT_NE(settings.Get<Config::BuildInfo>(), nullptr);
    const auto* desktop = settings.Get<Config::DesktopDressUpSetting>();  // a settings asset with references
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->DefaultPortrait.Get(), container.GetBaseConfig(129007001));
}

// A copy of the sample content in a temporary folder, edited by each case.
class PlantedErrorsTest : public ::testing::Test {
public:
    // The copy sits in a folder with a random number in its name, so that runs side by side do not
    // share files. Its last part stays "content" because problem files are named relative to the
    // root's parent. Only that parent is created here; the recursive copy creates the root itself
    // and brings the subfolders along.
    PlantedErrorsTest() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("content_check_" + std::to_string(rd())) / "content";
        fs::create_directories(root.parent_path());
        fs::copy(kContent, root, fs::copy_options::recursive);
    }
    // Removes the numbered folder above the root, not just the root. The error_code overload keeps
    // a failed removal from throwing out of a destructor.
    ~PlantedErrorsTest() override {
        std::error_code ec;
        fs::remove_all(root.parent_path(), ec);
    }
    Json Read(const std::string& file) {
        std::ifstream in(root / file);
        return Json::parse(in);
    }
    // Replaces the whole file. The stream is closed when the method returns, so the text is on
    // disk before a checker or loader opens it.
    void Write(const std::string& file, const Json& json) {
        std::ofstream out(root / file, std::ios::trunc);
        out << json.dump(2);
    }
    // The callback gets a reference into the parsed document, so whatever it changes is what gets
    // written back; the other members of the file are kept.
    void EditRecords(const std::string& cls, const std::function<void(Json& records)>& edit) {
        Json doc = Read("records/" + cls + ".json");
        edit(doc["records"]);
        Write("records/" + cls + ".json", doc);
    }
    // The record of that id in a records list (the list's order is not the test's concern).
    static Json& Record(Json& records, std::int64_t id) {
        for (Json& r : records) {
            if (r["Id"] == id) return r;
        }
        // A missing id marks the test failed but cannot stop it, since a reference has to be
        // returned. The first record stands in, which needs a list that is not empty.
        ADD_FAILURE() << "no record " << id;
        return records[0];
    }
    fs::path root;
};

// One error to plant and where it must be reported. File and message are matched in part, record
// id and field exactly.
struct PlantedCase {
    const char* name;
    // Works on the fixture from outside, through a reference to the base fixture class. That is
    // why the fixture's helpers are public: protected members could not be reached this way from
    // the generated test class.
    std::function<void(PlantedErrorsTest&)> plant;
    const char* file;  // ends with
    // Zero for problems that belong to a file and not to a record, such as those in graphs,
    // dialogue trees and settings.
    std::int32_t recordId;
    // The path from the record or file down to the faulty value, with list positions counted from
    // zero, as in "Clues[0].Indices[0].Start".
    const char* field;
    const char* message;  // contains
};

TEST_F(PlantedErrorsTest, EachPlantedErrorIsReportedWhereItIs) {
    const PlantedCase cases[] = {
        {"wrong family",
         [](PlantedErrorsTest& t) {
             // The id starts with 103, while this class takes 102 followed by 001 and three free
             // digits, so 103001009 is outside its family although it has nine digits.
             t.EditRecords("ContactConfig", [](Json& r) { r.push_back({{"Id", 103001009}, {"Name", "错"}}); });
         },
         "records/ContactConfig.json", 103001009, "Id", "is not an id of ContactConfig (102/001nnn)"},
        {"duplicate id",
         [](PlantedErrorsTest& t) {
             // The sample already has a contact 102001002. Both holders are in the same file under
             // the same id, so the case does not show which of the two the problem was raised for.
             t.EditRecords("ContactConfig", [](Json& r) { r.push_back({{"Id", 102001002}, {"Name", "重复"}}); });
         },
         "records/ContactConfig.json", 102001002, "Id", "already used by a record in"},
        {"dangling reference",
         [](PlantedErrorsTest& t) { t.EditRecords("ChatConfig", [](Json& r) { r[0]["Contact"] = 102001098; }); },
         "records/ChatConfig.json", 107001001, "Contact", "names 102001098, which is no record"},
        {"wrong referenced class",
         [](PlantedErrorsTest& t) { t.EditRecords("ChatConfig", [](Json& r) { r[0]["Contact"] = 108001002; }); },
         "records/ChatConfig.json", 107001001, "Contact", "a CurrencyConfig; this field takes ContactConfig"},
        {"price in a record that is no currency",
         [](PlantedErrorsTest& t) {
             t.EditRecords("ChatConfig", [](Json& r) { r[0]["Hp"]["Currency"] = 102001001; });
         },
         "records/ChatConfig.json", 107001001, "Hp.Currency", "a ContactConfig; this field takes CurrencyConfig"},
        {"unknown field",
         [](PlantedErrorsTest& t) { t.EditRecords("ContactConfig", [](Json& r) { r[1]["Nmae"] = "周"; }); },
         "records/ContactConfig.json", 102001002, "Nmae", "has no field of that name"},
        {"wrong type",
         [](PlantedErrorsTest& t) { t.EditRecords("ContactConfig", [](Json& r) { r[1]["Age"] = "二十七"; }); },
         "records/ContactConfig.json", 102001002, "Age", "expected a whole number"},
        {"wrong type inside an embedded record",
         [](PlantedErrorsTest& t) {
             t.EditRecords("ChatConfig", [](Json& r) { r[0]["Clues"][0]["Indices"][0]["Start"] = true; });
         },
         "records/ChatConfig.json", 107001001, "Clues[0].Indices[0].Start", "expected a whole number"},
        {"contact property type without its record",
         [](PlantedErrorsTest& t) {
             // "Tolerance" is a valid name and reads as type 3. The error comes only from there
             // being no ContactPropertyConfig for that type, so adding one to the sample content
             // would break this case.
             t.EditRecords("ScheduleConfig", [](Json& r) { Record(r, 109001001)["CommandsAfterFinish"][0]["PropertyType"] = "Tolerance"; });
         },
         "records/ScheduleConfig.json", 109001001, "CommandsAfterFinish[0].PropertyType",
         "uses contact property type 3, which has no ContactPropertyConfig"},
        {"unlock graph node names a record of another class",
         [](PlantedErrorsTest& t) {
             // The planted id is an existing chat, so the class is wrong and not the id. The case
             // counts on the second node of the sample graph being one that takes a
             // ScheduleConfig.
             Json g = t.Read("graphs/main.json");
             g["nodes"][1]["ScheduleConfig"] = 107001001;
             t.Write("graphs/main.json", g);
         },
         "graphs/main.json", 0, "nodes[1].ScheduleConfig", "a ChatConfig; this member takes ScheduleConfig"},
        {"cycle",
         [](PlantedErrorsTest& t) {
             // Adds a new file and leaves the sample graphs alone. The connections 1 to 2 and 2 to
             // 1 close the loop that the message spells out as "1 -> 2 -> 1".
             t.Write("graphs/cycle.json",
                     Json::parse(R"({"name": "cycle", "allowMultiStartNode": true, "startNodes": [],
                                     "nodes": [{"id": 1, "$type": "AndNode"}, {"id": 2, "$type": "AndNode"}],
                                     "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 1}]})"));
         },
         "graphs/cycle.json", 0, "connections", "the connections make a cycle: 1 -> 2 -> 1"},
        {"duplicate dialogue tree name",
         [](PlantedErrorsTest& t) { t.Write("dialogue/zz_copy.json", t.Read("dialogue/sample_chat.json")); },
         "dialogue/zz_copy.json", 0, "name", "\"sample_chat\" is already used"},
        {"a record-keyed map listing a key twice",
         [](PlantedErrorsTest& t) {
             Json m = t.Read("settings/RecordUtteranceUnlockMapConfig.json");
             // Two keys and two values, so the lengths agree and only the repeated key is wrong.
             // The problem names keys[1], the second use, and not the first.
             m["settings"]["ClothRecordedUtteranceMap"] = {{"keys", {129005001, 129005001}},
                                                          {"values", {130001001, 130001001}}};
             t.Write("settings/RecordUtteranceUnlockMapConfig.json", m);
         },
         "settings/RecordUtteranceUnlockMapConfig.json", 0, "settings.ClothRecordedUtteranceMap.keys[1]",
         "lists the key 129005001 a second time"},
        {"a record-keyed map with a key but no value",
         [](PlantedErrorsTest& t) {
             Json m = t.Read("settings/RecordUtteranceUnlockMapConfig.json");
             // The keys stay as the sample has them and only the values go. The expected text
             // leaves out the number of keys, so it does not depend on how many the sample lists.
             m["settings"]["ClothRecordedUtteranceMap"]["values"] = Json::array();
             t.Write("settings/RecordUtteranceUnlockMapConfig.json", m);
         },
         "settings/RecordUtteranceUnlockMapConfig.json", 0, "settings.ClothRecordedUtteranceMap",
         "keys but 0 values"},
        {"a schedule condition naming a contact, which can never meet it",
         [](PlantedErrorsTest& t) {
             t.EditRecords("AnonymousChatConfig", [](Json& r) {
                 // Replaces the whole condition with one whose type and state are valid. The
                 // target exists as well, so a plain lookup would accept it; what catches it is
                 // the rule that this condition's target must be a schedule.
                 r[0]["UnlockCondition"]["Conditions"][0] = {
                     {"$type", "TkConditionSchedule"}, {"Target", 102001001}, {"State", "Finished"}};
             });
         },
         "records/AnonymousChatConfig.json", 107003001, "UnlockCondition.Conditions[0].Target",
         "names 102001001, a ContactConfig; this field of TkConditionSchedule takes ScheduleConfig"},
        {"an unlock-chat command naming a contact",
         [](PlantedErrorsTest& t) {
             // The same kind of rule for a command: 102001001 is a real record, but this field has
             // to name a chat.
             t.EditRecords("ScheduleConfig",
                           [](Json& r) { Record(r, 109001001)["CommandsAfterFinish"][0]["ChatConfig"] = 102001001; });
         },
         "records/ScheduleConfig.json", 109001001, "CommandsAfterFinish[0].ChatConfig",
         "a ContactConfig; this field of UnionCommandConfig takes ChatConfig"},
        {"missing dialogue tree",
         [](PlantedErrorsTest& t) { t.EditRecords("ChatConfig", [](Json& r) { r[0]["Dialogue"] = "没有这棵树"; }); },
         "records/ChatConfig.json", 107001001, "Dialogue", "which no file under dialogue/ defines"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy. Removing the old one first matters twice: files
        // added by an earlier case, such as graphs/cycle.json, would otherwise stay, and the copy
        // has no overwrite option, so it would fail on files already there.
        fs::remove_all(root);
        fs::copy(kContent, root, fs::copy_options::recursive);
        c.plant(*this);
        const ContentReport report = ContentChecker::CheckAll(root);
        bool found = false;
        for (const ContentProblem& p : report.problems) {
            // One error must match in all parts at once. Other problems are allowed beside it,
            // since a broken record can cause errors in the records that name it.
            found = found || (p.severity == ContentProblem::Severity::Error && p.file.ends_with(c.file) &&
                              p.recordId == c.recordId && p.field == c.field &&
                              p.message.find(c.message) != std::string::npos);
        }
        // Not fatal, so the remaining cases still run; the trace above says which case failed.
        EXPECT_TRUE(found) << Describe(report);
        EXPECT_TRUE(report.HasErrors());
    }
}

// Breaks one contact and follows the loss along the references: contact 102001001, then chat
// 107001001 that names it, then schedule 109001001 that unlocks the chat.
TEST_F(PlantedErrorsTest, ABrokenRecordAndTheRecordsNamingItAreLeftOutTheRestLoads) {
    TK::GameBase::ConfigContainer reference;
    SettingsStore referenceSettings;
    // The count for the untouched content, which the sum further down is compared with. It equals
    // the number of records only as long as the sample loads without leaving one out.
    const int all = ContentLoader::LoadDirectory(kContent, reference, referenceSettings).recordsLoaded;

    // The contact breaks; the records naming it (directly or through another) go with it.
    EditRecords("ContactConfig", [](Json& r) { r[0]["Age"] = -1.5; });
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    const ContentReport report = ContentLoader::LoadDirectory(root, container, settings);
    // Asks for the break itself and at least one consequence, and makes the index below valid.
    ASSERT_GE(report.problems.size(), 2u);
    // The unreadable field comes first because records are read before Commit resolves references,
    // and the later errors arise only from that resolving.
    EXPECT_EQ(report.problems[0].recordId, 102001001);
    EXPECT_EQ(report.problems[0].field, "Age");
    // Every further error is the break going on (the warnings are the rules layer's settings).
    for (std::size_t i = 1; i < report.problems.size(); ++i) {
        if (report.problems[i].severity == ContentProblem::Severity::Warning) continue;
        EXPECT_NE(report.problems[i].message.find("left out because of its own problems"), std::string::npos)
            << Describe(report);
    }
    // Each record ends up either loaded or skipped, so the two counts must add up to the full
    // load; a record dropped without being counted would show here.
    EXPECT_EQ(report.recordsLoaded + report.recordsSkipped, all);
    EXPECT_EQ(container.GetBaseConfig(102001001), nullptr);
    EXPECT_EQ(container.GetBaseConfig(107001001), nullptr);  // its chat
    EXPECT_EQ(container.GetBaseConfig(109001001), nullptr);  // the schedule unlocking that chat
    EXPECT_NE(container.GetBaseConfig(102001002), nullptr);
    EXPECT_NE(container.GetBaseConfig(108001002), nullptr);
}

// Each text has exactly one fault, from a file cut off in the middle to a bad value deep inside a
// record. Unlike the planted cases, this demands a single error, so a fault must not set off
// further ones.
TEST(ContentLoaderTest, DamagedFilesAndClassesAreReportedWithoutLoadingThem) {
    struct Case {
        const char* text;
        const char* field;
        const char* message;
    } cases[] = {
        {R"({"class": "ContactConfig", "records": [)", "", "JSON"},
        {R"({"class": "NoSuchConfig", "records": []})", "class", "no registered class is named"},
        {R"({"class": "ClueBase", "records": []})", "class", "is not a config record"},
        {R"({"class": "ContactConfig", "records": {}})", "records", "expected an array"},
        {R"({"class": "ContactConfig", "records": [], "extra": 1})", "extra", "unknown member"},
        {R"({"class": "ContactConfig", "records": [{"Name": "无名"}]})", "Id", "needs its nine-digit Id"},
        {R"({"class": "ChatConfig", "records": [{"Id": 107001005, "Clues": [{"$type": "ContactConfig"}]}]})",
         "Clues[0].$type", "does not derive from ClueBase"},
        {R"({"class": "ShopCommodityConfig", "records": [{"Id": 116001009, "Discount": {"BeginDate": "明天"}}]})",
         "Discount.BeginDate", "is no date-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Staged records and problems gather in the loader and Commit is meant to run once, so
        // each case gets its own loader, container and store.
        ContentLoader loader;
        // The file name is only a label for the problems; nothing is opened. That it does not
        // match the class in the text raises no error.
        loader.AddRecordsText(c.text, "content/records/test.json");
        TK::GameBase::ConfigContainer container;
        SettingsStore settings;
        const ContentReport report = loader.Commit(container, settings);
        // Fatal, since problems[0] is read next and would not exist in an empty report.
        ASSERT_EQ(report.ErrorCount(), 1u) << Describe(report);
        EXPECT_EQ(report.problems[0].field, c.field);
        EXPECT_NE(report.problems[0].message.find(c.message), std::string::npos) << Describe(report);
        EXPECT_EQ(report.recordsLoaded, 0);
    }
}

// The second record repeats "Name" with "Age" in between, so a repeat has to be noticed even when
// the two are not next to each other. The first record is sound and must still load.
TEST(ContentLoaderTest, AMemberWrittenTwiceIsReportedWithItsRecordWhichIsLeftOut) {
    ContentLoader loader;
    loader.AddRecordsText(R"({"class": "ContactConfig", "records": [
        {"Id": 102001101, "Name": "甲"},
        {"Id": 102001102, "Name": "乙", "Age": 3, "Name": "丙"}]})",
                          "content/records/test.json");
    // The same fault in a settings file, where the whole asset is left out because there are no
    // records to drop singly.
    loader.AddSettingsText(R"({"class": "ScheduleSettings", "settings": {"SkipTimeScale": 4, "SkipTimeScale": 5}})",
                           "content/settings/s.json");
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    const ContentReport report = loader.Commit(container, settings);
    ASSERT_EQ(report.ErrorCount(), 2u) << Describe(report);
    // The problems come in the order the texts were added: the records first, then the settings.
    EXPECT_EQ(report.problems[0].file, "content/records/test.json");
    EXPECT_EQ(report.problems[0].recordId, 102001102);
    EXPECT_EQ(report.problems[0].field, "Name");
    EXPECT_EQ(report.problems[0].message, "the member is written twice");
    EXPECT_EQ(report.problems[1].file, "content/settings/s.json");
    EXPECT_EQ(report.problems[1].field, "SkipTimeScale");
    EXPECT_EQ(report.recordsLoaded, 1);
    EXPECT_NE(container.GetBaseConfig(102001101), nullptr);
    EXPECT_EQ(container.GetBaseConfig(102001102), nullptr);
    // Null and not an asset with default values: neither 4 nor 5 is picked.
    EXPECT_EQ(settings.Get<Config::ScheduleSettings>(), nullptr);
}

// Three texts for two classes: the first is sound, the second gives the same class again, and the
// third has a fault in its one member. That makes two errors and one loaded asset.
TEST(ContentLoaderTest, SettingsAreOnePerClassAndResolvedLikeRecords) {
    ContentLoader loader;
    loader.AddSettingsText(R"({"class": "ScheduleSettings", "settings": {"SkipTimeScale": 4}})", "a.json");
    loader.AddSettingsText(R"({"class": "ScheduleSettings", "settings": {}})", "b.json");
    loader.AddSettingsText(R"({"class": "BuildInfo", "settings": {"Version": 3}})", "c.json");
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    const ContentReport report = loader.Commit(container, settings);
    EXPECT_EQ(report.ErrorCount(), 2u) << Describe(report);
    EXPECT_EQ(report.settingsLoaded, 1);
    ASSERT_NE(settings.Get<Config::ScheduleSettings>(), nullptr);
    // The first asset stays with its value from a.json; the later one neither replaces it nor is
    // merged into it.
    EXPECT_EQ(settings.Get<Config::ScheduleSettings>()->SkipTimeScale, 4);
    EXPECT_EQ(settings.Get<Config::BuildInfo>(), nullptr);
}

}  // namespace
}  // namespace Brevant::Content
