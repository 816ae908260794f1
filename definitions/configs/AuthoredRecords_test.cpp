/*
 * Checks config records and settings in two ways: against the sample content of the source tree,
 * and against small objects built inside the tests. The sample is loaded once and shared by the
 * tests, which only read it; a test that needs different data copies the object and changes the
 * copy. MatchAuthored compares a JSON value with an object through its reflected type and returns
 * a text that is empty when they agree. Ids, names and numbers expected here come from the sample
 * content, so the two must be edited together.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/IllustrationConfig.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/content/testing/AuthoredMatch.h"
#include "framework/config/ConfigContainer.h"
#include "platform/io/Json.h"

namespace Brevant::Config {
namespace {

namespace fs = std::filesystem;
using Engine::Json;

// Initialised before main starts the tests, so it is ready when the first test triggers the load.
const fs::path kContent = fs::path(GAME_SOURCE_DIR) / "content";

// Reads the file again instead of asking the loader, so the expected values come from the authored
// text and not from the objects under test.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The sample content, loaded once for the whole file.
struct Loaded {
    // Owns the loaded records. Pointers that tests take from it stay comparable by address because
    // the whole struct lives until the program ends.
    TK::GameBase::ConfigContainer container;
    Content::SettingsStore settings;
    Content::ContentReport report;
    // Loads in the constructor body, when all three members exist, since the loader fills two of
    // them and returns the third. Errors are only recorded here; the read-back test is the one
    // that asserts there are none.
    Loaded() { report = Content::ContentLoader::LoadDirectory(kContent, container, settings); }
};
// Whichever test runs first triggers the load, so a single test can also be run alone. The
// reference is not const, but a change made through it would be seen by the tests that follow.
Loaded& Sample() {
    static Loaded loaded;
    return loaded;
}

// Every authored value of every sample file (records and settings) reads back from the loaded
// object: the descriptions name the right members, and references are bound.
TEST(AuthoredRecordsTest, EverySampleFileReadsBackFromItsLoadedObjects) {
    Loaded& s = Sample();
    // An assertion and not an expectation: after a failed load, the comparisons below would only
    // repeat the same cause many times.
    ASSERT_FALSE(s.report.HasErrors());
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "records")) {
        const Json doc = ReadJson(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        for (const Json& record : doc.at("records")) {
            const std::int32_t id = record.at("Id").get<std::int32_t>();
            // Looked up by id alone, without a class, so that the next check can compare the class
            // the object really has with the one the file names.
            const TK::GameBase::BaseConfig* config = s.container.GetBaseConfig(id);
            ASSERT_NE(config, nullptr) << id;
            EXPECT_EQ(config->GetType().Name(), doc.at("class").get<std::string>());
            // dynamic_cast to const void* gives the start of the complete object. A record class
            // may have several bases, so the BaseConfig pointer need not be that start, and field
            // positions of the full type would be applied to the wrong address.
            EXPECT_EQ(
                Content::Testing::MatchAuthored(record, dynamic_cast<const void*>(config), config->GetType()),
                "")
                << id;
            ++checked;
        }
    }
    for (const auto& entry : fs::directory_iterator(kContent / "settings")) {
        const Json doc = ReadJson(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        // Classes the loader lists as pending are skipped before counting, which keeps the total
        // below in step with settingsLoaded.
        if (Content::ContentLoader::IsPendingSettingsClass(doc.at("class").get<std::string>())) continue;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(doc.at("class").get<std::string>());
        ASSERT_NE(type, nullptr);
        // Settings have no id; the store is asked by type and returns an untyped pointer, which is
        // why the type is passed along to the matcher.
        const void* asset = s.settings.Find(*type);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(Content::Testing::MatchAuthored(doc.at("settings"), asset, *type), "");
        ++checked;
    }
    // Catches what the loops cannot see: a record the loader counted but no file lists, or an
    // entry it left out of its count, makes the totals differ.
    EXPECT_EQ(checked, s.report.recordsLoaded + s.report.settingsLoaded);
}

// A post's picture names the commodity it advertises, and prints it; an illustration can be
// unlocked by using a vent prop.
TEST(AuthoredRecordsTest, PicturesNameTheirCommodityAndIllustrationsTheirVentProp) {
    Loaded& s = Sample();
    const auto* post = s.container.GetConfig<TimelineConfig>(104001001);
    ASSERT_NE(post, nullptr);
    const auto* commodity = s.container.GetConfig<ShopCommodityConfig>(116001001);
    ASSERT_NE(commodity, nullptr);
    // Compares addresses: the reference must be bound to the very object in the container, not to
    // an equal copy.
    EXPECT_EQ(post->Pic.CommodityConfig.Get(), commodity);
    const std::string text = post->Pic.ToString();
    // The qualified call runs the base version of ToString, bypassing the override, so the
    // expected text is the base text with the picture's own parts added.
    EXPECT_EQ(text, "[" + post->Pic.ClueBase::ToString() +
                        ", ImageRef=timeline/rainy_cafe, CommodityConfig=" + commodity->ShortDesc() + "]");
    // The expected text above was itself built with ShortDesc, so this separately makes sure that
    // a real title appears in it.
    EXPECT_NE(text.find("林雨的画册"), std::string::npos);
    // With no commodity set, the text simply ends after the equals sign.
    EXPECT_TRUE(ImageClue().ToString().ends_with(", CommodityConfig=]")) << ImageClue().ToString();

    // Exported like the other records; a picture has no cached text to empty.
    ImageClue pic = post->Pic;
    // Works on a copy, because the export hook may change the object and the sample is shared.
    auto* client = dynamic_cast<Defined::MiniProgram::IMiniProgramJsonClient*>(&pic);
    ASSERT_NE(client, nullptr);
    client->OnWillExport();
    EXPECT_EQ(pic.ToString(), text);
    // Inheritance in C++ and the bases listed for reflection are separate declarations; the cast
    // above checks the first and this line the second.
    EXPECT_TRUE(Engine::TypeOf<ImageClue>().IsA<Defined::MiniProgram::IMiniProgramJsonClient>());

    const auto* room = s.container.GetConfig<IllustrationConfig>(121001003);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->VentPropUnlockBy.Get(), s.container.GetConfig<VentPropConfig>(131002001));
    EXPECT_EQ(room->IllustrationType, Defined::IllustrationType::InteractionRoom);
    EXPECT_FALSE(s.container.GetConfig<IllustrationConfig>(121001001)->VentPropUnlockBy.IsSet());
}

// What a newly created object holds before content fills it, for the fields with defaults.
TEST(AuthoredRecordsTest, DefaultsOfRecordsAndSettings) {
    // Pairs a registered class name with the JSON its new object must match. PurchaseLimit shows
    // why both commodity classes are listed: 1 for the pack, -1 for the extended one.
    struct Case {
        const char* cls;
        const char* defaults;
    } cases[] = {
        {"SlapSettings", R"({"Duration": 10, "SlapTargets": []})"},
        {"HpPackCommodityConfig",
         R"({"PurchaseLimit": 1, "Payment": {"PaymentType": "NotSpecified", "GCoinInfo": null},
                                      "productType": "Consumable", "HasDiscount": false})"},
        {"ExtendedCommodityConfig",
         R"({"PurchaseLimit": -1, "ResetType": "NeverReset", "PurchasedItems": []})"},
        {"WAMGameSetting", R"({"AddTimePrice": {"Currency": null, "Num": 0}, "ContactSettings": []})"},
        {"ChunjieFireSettings",
         R"({"SecondsToAutoClaimRedPack": 0, "RewardPool": [], "GuaranteedRewards": []})"},
        {"HideAndSeekSettings", R"({"EventId": "", "Candidates": [], "UniquePageRange": {"x": 0, "y": 0}})"},
        {"RecordUtteranceUnlockMapConfig", R"({"ScheduleRecordedUtteranceMap": {"keys": [], "values": []},
                                               "ClothRecordedUtteranceMap": {"keys": [], "values": []},
                                               "LineRecordedUtteranceMap": {"keys": [], "values": []}})"},
        {"DetectiveConfig", R"({"InvestigationFees": {"Currency": null, "Num": 0}, "TrueLeadChance": 0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // Finding the class by name also proves that it is registered.
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(c.cls);
        ASSERT_NE(type, nullptr);
        // CreateRaw returns an untyped object that the test must give back to DestroyRaw of the
        // same type. The check in between is an expectation, because an assertion would leave the
        // function before the object is destroyed.
        void* object = type->CreateRaw();
        EXPECT_EQ(Content::Testing::MatchAuthored(Json::parse(c.defaults), object, *type), "");
        type->DestroyRaw(object);
    }
    const SlapSettings slap;  // the matcher is not vacuous: a value off by one is reported
    EXPECT_NE(Content::Testing::MatchAuthored(Json::parse(R"({"Duration": 11})"), &slap,
                                              Engine::TypeOf<SlapSettings>()),
              "");
    // Types nested in or used by a setting are built directly and described through TypeOf,
    // without a look-up by name.
    const WAMGameSetting::ContactSetting contact;
    EXPECT_EQ(Content::Testing::MatchAuthored(Json::parse(R"({"QuickChance": 0.05, "HelmetChance": 0.2,
        "StartDelay": 1, "TimeLeft": 30, "ShowDelay": 3, "HideDelay": 2, "HitTargetBonus": 10, "Levels": []})"),
                                              &contact, Engine::TypeOf<WAMGameSetting::ContactSetting>()),
              "");
    const Level level;
    EXPECT_EQ(Content::Testing::MatchAuthored(Json::parse(R"({"scoreToNextLevel": 200, "timeBonus": 5,
        "maximumTargets": 2})"),
                                              &level, Engine::TypeOf<Level>()),
              "");
}

TEST(AuthoredRecordsTest, CommodityPurchaseLimitsAndEntries) {
    ExtendedCommodityConfig extended;
    HpPackCommodityConfig pack;
    struct Case {
        // A purchase is allowed while purchased plus count stays within limit: with limit 3 and 2
        // bought, one more makes 3 and passes, two more make 4 and fail. A limit of -1 means none.
        // In the last case the sum does not fit in 32 bits; wrapped to a negative number it would
        // look as if it were within the limit.
        std::int32_t limit, purchased, count;
        bool purchasable;
    } cases[] = {
        {-1, 1000, 1000, true}, {3, 2, 1, true},  {3, 2, 2, false},
        {1, 0, 1, true},        {1, 1, 1, false}, {2147483647, 2147483647, 1, false},  // no wrap-around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        extended.PurchaseLimit = c.limit;
        EXPECT_EQ(extended.IsPurchasable(c.purchased, c.count), c.purchasable);
    }
    EXPECT_TRUE(pack.IsPurchasable(0, 1));  // the default limit: once
    EXPECT_FALSE(pack.IsPurchasable(1, 1));

    // The argument is the number of purchases already made, so 0 asks for the first entry. Without
    // entries the answer is null.
    EXPECT_EQ(extended.EntryForPurchase(0), nullptr);
    extended.PurchasedItems.resize(3);
    EXPECT_EQ(extended.EntryForPurchase(0), &extended.PurchasedItems[0]);
    // Three entries have indexes 0 to 2, so a count of 3 is past the end and stays at the last
    // entry, as does 99.
    EXPECT_EQ(extended.EntryForPurchase(3), &extended.PurchasedItems[2]);  // the fourth purchase
    EXPECT_EQ(extended.EntryForPurchase(99), &extended.PurchasedItems[2]);
}

TEST(AuthoredRecordsTest, LookUpsOfTheSampleSettings) {
    Loaded& s = Sample();
    const auto& c = s.container;
    const auto* cloth = c.GetConfig<ClothConfig>(129005001);
    const auto* line = c.GetConfig<RecordedUtteranceConfig>(130001001);

    const auto* dressUp = s.settings.Get<DressUpUnlockMapConfig>();
    ASSERT_NE(dressUp, nullptr);
    const auto* dateCloth = c.GetConfig<ClothConfig>(129005002);
    const CommodityConfig* commodity = nullptr;
    EXPECT_TRUE(dressUp->Find(dateCloth, commodity));
    EXPECT_EQ(commodity, c.GetBaseConfig(116007003));
    // commodity still holds the hit from the call before, so the null check after this miss proves
    // that Find resets its output.
    EXPECT_FALSE(dressUp->Find(c.GetConfig<DressUpItemConfig>(129001001), commodity));
    EXPECT_EQ(commodity, nullptr);
    DressUpUnlockMapConfig twice = *dressUp;  // two entries for one item: the first wins
    // push_back accepts an element of its own vector, even when the vector has to grow.
    twice.map.push_back(twice.map[0]);
    // Gives the second entry another commodity; otherwise the result could not tell which of the
    // two was used.
    twice.map.back().CommodityConfig.SetTarget(c.GetConfig<CommodityConfig>(116002001));
    EXPECT_TRUE(twice.Find(dateCloth, commodity));
    EXPECT_EQ(commodity, c.GetBaseConfig(116007003));

    const auto* utterances = s.settings.Get<RecordUtteranceUnlockMapConfig>();
    ASSERT_NE(utterances, nullptr);
    EXPECT_TRUE(utterances->IsUnlockBySchedule(line));
    const RecordedUtteranceConfig* found = nullptr;
    EXPECT_TRUE(utterances->TryGetRecordedUtteranceUnlockByCloth(cloth, found));
    EXPECT_EQ(found, line);
    // Again a miss after a hit: found must be reset to null and not keep the earlier utterance.
    EXPECT_FALSE(utterances->TryGetRecordedUtteranceUnlockByLine(c.GetConfig<LineConfig>(129002001), found));
    EXPECT_EQ(found, nullptr);
    RecordUtteranceUnlockMapConfig clothOnly = *utterances;  // unlocked by a cloth, by no schedule
    // Empties just the schedule map. The cloth map still leads to the same utterance and must not
    // influence the answer.
    clothOnly.ScheduleRecordedUtteranceMap = {};
    EXPECT_FALSE(clothOnly.IsUnlockBySchedule(line));

    const auto* season = s.settings.Get<Season::SeasonHpPackConfig>();
    ASSERT_NE(season, nullptr);
    // at() throws when the sample has no season or pack, where plain indexing would be undefined
    // behaviour.
    EXPECT_EQ(season->Seasons.at(0).CommodityPacks.at(0).CommodityConfig.Get()->HpCount, 10);
}

TEST(AuthoredRecordsTest, QuizOrder) {
    NormalQuizConfig a, b, c, stray;
    QuizSet set;
    // The set refers to quizzes that are local variables. They are declared before it and so are
    // destroyed after it.
    for (const NormalQuizConfig* q : {&a, &b, &c}) set.AllQuiz.emplace_back(q);
    // Starts at a quiz that no case expects as a result, so a call that leaves the output
    // unwritten is noticed.
    const NormalQuizConfig* next = &stray;
    struct Case {
        const NormalQuizConfig* quiz;
        // Positions count from one: a is 1 and c is 3. Zero stands for a quiz outside the set and
        // also for null.
        std::int32_t index;
        const NormalQuizConfig* next;
        const NormalQuizConfig* prev;
    } cases[] = {{&a, 1, &b, nullptr},
                 {&c, 3, nullptr, &b},
                 {&stray, 0, nullptr, nullptr},
                 {nullptr, 0, nullptr, nullptr}};
    for (const Case& k : cases) {
        EXPECT_EQ(set.GetQuizIndex(k.quiz), k.index);
        EXPECT_EQ(set.TryGetNextQuiz(k.quiz, next), k.next != nullptr);
        // Checked on failure too: after the last quiz, a stray one or null, the output must be
        // null and not the value of the previous case.
        EXPECT_EQ(next, k.next);
        EXPECT_EQ(set.GetPrevQuiz(k.quiz), k.prev);
    }
}

TEST(AuthoredRecordsTest, MiniGameLookUps) {
    WAMGameSetting::ContactSetting contact;
    // Ranges include their start and exclude their end: 100 belongs to the second range and gives
    // 3, while 200 belongs to none. The list is filled before the table below, which keeps a
    // pointer into it.
    contact.ScoreRangeInteractionPoints = {{{0, 100}, 1}, {{100, 200}, 3}};
    struct Case {
        std::int32_t score, points;
        const WAMGameSetting::ScoreRangeInteractionPoint* next;
    } cases[] = {
        {0, 1, &contact.ScoreRangeInteractionPoints[1]},
        {100, 3, nullptr},  // the last range has no next
        {200, 0, nullptr},  // no range: 0 with an error
        {-1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(contact.GetInteractionPointNum(c.score), c.points);
        EXPECT_EQ(contact.GetNextScoreRangeInteractionPoint(c.score), c.next);
    }

    Loaded& s = Sample();
    const auto* wam = s.settings.Get<WAMGameSetting>();
    ASSERT_NE(wam, nullptr);
    // The contact with the higher id comes first in the sample list, so these two lines show that
    // the look-up goes by contact and not by position.
    EXPECT_EQ(wam->GetSetting(s.container.GetConfig<ContactConfig>(102001002)), &wam->ContactSettings[0]);
    EXPECT_EQ(wam->GetSetting(s.container.GetConfig<ContactConfig>(102001001)), &wam->ContactSettings[1]);
    EXPECT_EQ(wam->GetSetting(s.container.GetConfig<ContactConfig>(102001099)), nullptr);
    EXPECT_EQ(wam->GetSetting(nullptr), nullptr);

    SlapSettings slap;
    // The Invalid entry is listed first on purpose, so that the look-up has something it must
    // refuse to return.
    slap.SlapTargets = {{Defined::ContactId::Invalid, "a", "b"}, {Defined::ContactId::Xiaoman, "c", "d"}};
    EXPECT_EQ(slap.FindSlapTarget(Defined::ContactId::Invalid), nullptr);  // even when listed
    EXPECT_EQ(slap.FindSlapTarget(Defined::ContactId::Xiaoman), &slap.SlapTargets[1]);
    EXPECT_EQ(slap.FindSlapTarget(Defined::ContactId::Sunruolan), nullptr);

    const auto* hide = s.settings.Get<HideAndSeekSettings>();
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->GetName(Defined::HideAndSeekTarget::Liweiya), "莉薇娅");
    EXPECT_EQ(hide->GetAvatar(Defined::HideAndSeekTarget::ProducerCat), "ui/events/pictures/hide_producercat");
    EXPECT_EQ(hide->StartDate(), *Engine::DateTime::Parse("2024-01-25"));
    HideAndSeekSettings three = *hide;
    // Three sets make the cycle visible: 4 modulo 3 is 1, the index of the second set. A negative
    // day gives null; its remainder in C++ would be a negative index.
    three.Candidates.resize(3);
    EXPECT_EQ(three.GetCandidates(4), &three.Candidates[1]);  // day 4 of three sets: the second
    EXPECT_EQ(three.GetCandidates(-1), nullptr);
}

}  // namespace
}  // namespace Brevant::Config
