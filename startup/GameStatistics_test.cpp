// The statistics sinks over the game's project container: the two analytics sinks over their
// SDK recorders, the local sink over the record the container made, and the record's trip
// through the archive.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/SettingsAssets.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/inventory/User.h"
#include "framework/items/ItemBase.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/gamestatistics/GameStatSaveToLocal.h"
#include "logic/gamestatistics/GameStatSinks.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/DesignEventAnalytics.h"
#include "platform/device/LabelEventAnalytics.h"
#include "platform/di/SignalBus.h"
#include "startup/testing/GameProject.h"

namespace Brevant::Installers {
namespace {

namespace GS = BusinessLogic::GameStatistics;
namespace S = BusinessLogic::Signals;
using Lines = std::vector<std::string>;

// Fires signals on one project's bus and compares what comes out: text lines made from the SDK
// recorders' events for the analytics sinks, counters and log lists for the local record. Project
// builds the container and the two currencies that the tests start from. The analytics sinks are
// made by hand on its bus, and are constructed and then initialized before a signal is fired. The
// local record comes out of the container and gets a manual clock, so its time stamps can be
// compared as fixed text.
S::OnShareToSocialFinishedSignal Share(bool success, std::int32_t illustration) {
    S::OnShareToSocialFinishedSignal s;
    s.Success = success;
    s.IllustrationId = illustration;
    return s;
}

// Twenty-four lowercase hex digits, the only key below that is expected to start the label SDK.
// The bad keys of the second test each break one part of that shape: empty, upper case, one digit
// short, or a last character that is not hex.
constexpr const char* kKey = "5f3a9c0e7b21d4a86c0e9f17";

// Kind, name and parameters joined by spaces, with empty parts left out: a bonus has no name and
// gives "bonus {...}", an event without parameters gives "event ChunjieFire". The tests compare
// this text exactly, so the order of the parameters and the form of a number (30.0, not 30) count
// too.
std::string Describe(const Engine::AnalyticsEvent& e) {
    std::string text = e.kind;
    if (!e.name.empty()) text += " " + e.name;
    if (!e.parameters.empty()) text += " " + e.parameters.dump();
    return text;
}
// Keeps the recorder's order, so a sink that sends two events for one signal is also held to their
// sequence.
Lines Described(const Engine::AnalyticsRecorder& recorder) {
    Lines lines;
    for (const auto& e : recorder.Events()) lines.push_back(Describe(e));
    return lines;
}

// Id and name both matter to the callers: the label SDK's lines show them together, as in
// [109001001/S1].
template <class T>
const T* Add(TK::GameBase::ConfigContainer& configs, std::int32_t id, const char* name) {
    auto config = std::make_unique<T>();
    config->Id = id;
    config->Name = name;
    // Taken before the move, which leaves config null. The container owns the object from then on,
    // so the pointer is good only while the container keeps it.
    const T* raw = config.get();
    configs.AddConfig(std::move(config));
    return raw;
}

// prefs is declared before game, so it is built first and destroyed last, after the game that was
// given it.
struct Project {
    Engine::Prefs prefs{std::filesystem::temp_directory_path() / "startup-stat-tests-prefs-never-written.json"};
    std::unique_ptr<Testing::GameProject> game;
    const Config::CurrencyConfig* coin = nullptr;
    const Config::CurrencyConfig* hp = nullptr;
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        game = earlier ? std::make_unique<Testing::GameProject>(prefs, earlier, std::vector<std::string>{"p1"})
                       : std::make_unique<Testing::GameProject>(prefs);
        // The ids come from Constants; by them the local record tells coin and battery from
        // another currency in the last test.
        coin = Add<Config::CurrencyConfig>(game->configs, Constants::GCoinId, "金币");
        hp = Add<Config::CurrencyConfig>(game->configs, Constants::HpId, "电池");
    }
    // The tests call this again for each use and rely on getting the same bus: the sinks listen on
    // the result of one call and the signals are fired on another.
    Engine::SignalBus& Bus() { return game->Resolve<Engine::SignalBus>(); }
    GS::LocalGameStat& Local() { return game->Resolve<GS::LocalGameStat>(); }
};

TEST(GameStatisticsTest, EachHandlerReportsToBothSdksAsTheTableSays) {
    // Starts before the project is built, so lines logged while the container starts are caught as
    // well.
    Engine::Testing::LogCapture log;
    Project project;
    auto& configs = project.game->configs;
    const auto* schedule = Add<Config::ScheduleConfig>(configs, 109001001, "S1");
    const auto* memory = Add<Config::MemoryConfig>(configs, 114001001, "M1");
    const auto* commodity = Add<Config::CommodityConfig>(configs, 116005001, "电池包");
    const auto* post = Add<Config::TimelineConfig>(configs, 104001001, "T1");
    const auto* lead = Add<Config::LeadConfig>(configs, 111001001, "L1");
    Config::BuildInfo build;
    build.LabelAnalyticsAppKey = kKey;
    // The SDKs stand after the project and before the sinks. Locals are destroyed in reverse, so
    // the sinks go first, then the SDKs they were given, then the bus.
    Engine::LabelEventAnalytics label;
    Engine::DesignEventAnalytics design;
    GS::GameStatUMeng umeng;
    umeng.Construct(project.Bus(), project.game->Resolve<Config::IChannelInfo>(),
                    project.game->Resolve<Defined::Interfaces::IUser>(), label, &build);
    GS::GameStatGA ga;
    ga.Construct(project.Bus(), project.game->Resolve<Defined::Interfaces::IUser>(), design);
    umeng.Initialize();
    ga.Initialize();
    EXPECT_TRUE(label.IsStarted());
    EXPECT_TRUE(design.IsInitialized());
    for (const char* line : {"[GameStat]初始化", "[GameStatUMeng]Initialize", "[GameStatGA]Initialize"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, line)) << line;

    // One signal and the complete output expected from each SDK; an empty list means that SDK must
    // receive nothing.
    struct Case {
        const char* what;
        std::function<void(Engine::SignalBus&)> fire;
        Lines label, design;
    };
    // The label SDK mostly gets "[id/name]" and the design SDK the bare id after the event's name;
    // a reviewed investigation sends the bracketed form to both. The bonus of 12.9 keeps its
    // fraction in the label SDK's bonus line and in the design resource, but its BonusCoin event
    // carries the whole number 12.
    const std::vector<Case> cases = {
        {"first schedule dialogue", [&](auto& b) { b.Fire(S::OnPlayScheduleDialogueSignal(schedule, true)); },
         {R"(event FirstCheckSchedule {"label":"[109001001/S1]"})"}, {"design FirstCheckSchedule:109001001"}},
        {"replayed memory", [&](auto& b) { b.Fire(S::OnPlayMemoryDialogueSignal(memory, false)); },
         {R"(event ReviewMemory {"label":"[114001001/M1]"})"}, {"design ReviewMemory:114001001"}},
        {"bought by coin",
         [&](auto& b) {
             // Type and name reach the label SDK joined as one item, "Cloth红裙", and the design SDK
             // as two fields. The count of 2 appears only on the label side.
             S::OnBuyItemByCoinSignal s;
             s.Price = 30;
             s.ItemType = "Cloth";
             s.ItemName = "红裙";
             s.Num = 2;
             b.Fire(s);
         },
         {R"(use Cloth红裙 {"count":2,"price":30.0})", R"(event UserBuy {"attributes":{"item":"Cloth红裙"},"value":2})"},
         {R"(resource {"flow":"sink","currency":"GCoin","amount":30.0,"itemType":"Cloth","itemId":"红裙"})"}},
        {"a bonus of 12.9", [&](auto& b) { b.Fire(S::OnBonusCoinSignal(12.9, S::CoinSource::Ads)); },
         {R"(bonus {"amount":12.9,"source":7})", R"(event BonusCoin {"attributes":{"Source":"Ads"},"value":12})"},
         {R"(resource {"flow":"source","currency":"GCoin","amount":12.9,"itemType":"Ads","itemId":"Ads"})"}},
        {"commodity", [&](auto& b) { b.Fire(S::OnCommodityPurchasedSignal(commodity, 2)); },
         {R"(event BuyCommodity {"label":"[116005001/电池包]"})"}, {"design BuyCommodity:116005001"}},
        {"schedule finished", [&](auto& b) { b.Fire(S::OnScheduleFinishedSignal(schedule)); },
         {R"(event FinishSchedule {"label":"[109001001/S1]"})"}, {"design FinishSchedule:109001001"}},
        {"replies finished", [&](auto& b) { b.Fire(S::OnTimelineReplyFinishedSignal(post)); },
         {R"(event FinishTimelineReplies {"label":"[104001001/T1]"})"}, {"design FinishTimelineReplies:104001001"}},
        {"investigation reviewed", [&](auto& b) { b.Fire(S::OnReviewInvestigationResultSignal(lead)); },
         {R"(event ReviewInvestigation {"label":"[111001001/L1]"})"}, {"design ReviewInvestigation:[111001001/L1]"}},
        {"rated", [&](auto& b) { b.Fire(S::OnUserRatedSignal("5")); }, {R"(event UserRating {"label":"5"})"},
         {"design UserRating:5"}},
        {"ad played", [&](auto& b) { b.Fire(Defined::Signals::OnAdsPlayedSignal{}); },
         {R"(event OnAdsPlayed {"label":"False"})"}, {"design OnAdsPlayed:False"}},
        {"whack-a-mole", [&](auto& b) { b.Fire(S::OnWamGameFinishedSignal(88)); }, {R"(event Tuboshu {"label":"88"})"},
         {"design Tuboshu:88"}},
        {"season pack seen", [&](auto& b) { b.Fire(GS::Signals::OnCheckSeasonHpCommoditySignal{}); },
         {"event CheckSeasonHpCommodity"}, {}},
        {"failed share", [&](auto& b) { b.Fire(Share(false, 121001001)); }, {}, {}},
        {"share", [&](auto& b) { b.Fire(Share(true, 121001001)); }, {"event ShareToWeChat"},
         {"design ShareToWeChat"}},
        {"quiz failed", [&](auto& b) { b.Fire(BusinessLogic::Quiz::OnNormalQuizFinishedSignal(nullptr, false)); },
         {R"(event FailQuiz {"label":""})"}, {}},
        {"hide and seek", [&](auto& b) { b.Fire(BusinessLogic::HideAndSeek::OnHideAndSeekStatUpdatedSignal{}); },
         {"event HideAndSeekCount"}, {}},
        {"new-year reward",
         [&](auto& b) { b.Fire(BusinessLogic::Chunjie::OnChunjieFireRewardAcquiredSignal(commodity, 1)); },
         {R"(event ChunjieFireReward {"label":"[116005001/电池包]"})"}, {}},
        {"new-year fire", [&](auto& b) { b.Fire(BusinessLogic::Chunjie::OnChunjieFireTriggeredSignal{}); },
         {"event ChunjieFire"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders pile up events, so without clearing, those of the start and of earlier
        // cases would be compared too.
        label.Recorder().Clear();
        design.Recorder().Clear();
        c.fire(project.Bus());
        // Whole lists are compared, so an extra event fails the case just as a missing one does.
        EXPECT_EQ(Described(label.Recorder()), c.label);
        EXPECT_EQ(Described(design.Recorder()), c.design);
    }
}

TEST(GameStatisticsTest, AMissingOrMalformedAppKeyIsOneErrorAndTheLabelSdkStaysOff) {
    Project project;
    struct Case {
        const char* key;
        bool started;
    } cases[] = {{"", false}, {"5F3A9C0E7B21D4A86C0E9F17", false}, {"5f3a9c0e7b21d4a86c0e9f1", false},
                 {"5f3a9c0e7b21d4a86c0e9f1g", false}, {kKey, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each key, so the counts below belong to that key alone.
        Engine::Testing::LogCapture log;
        Config::BuildInfo build;
        build.LabelAnalyticsAppKey = c.key;
        // SDK and sink are made anew as well; a start with one key cannot pass for a start with
        // the next.
        Engine::LabelEventAnalytics label;
        GS::GameStatUMeng umeng;
        umeng.Construct(project.Bus(), project.game->Resolve<Config::IChannelInfo>(),
                        project.game->Resolve<Defined::Interfaces::IUser>(), label, &build);
        umeng.Initialize();
        EXPECT_EQ(label.IsStarted(), c.started);
        // Counts only lines that are errors and also carry the sink's tag; an error from elsewhere
        // does not add to it.
        std::size_t errors = 0;
        for (const auto& line : log.Lines())
            errors += line.level == Engine::LogLevel::Error && line.message.find("[GameStatUMeng]") != std::string::npos;
        EXPECT_EQ(errors, c.started ? 0u : 1u);
        // Fired for rejected keys too: the sink itself has to hold the event back, so that no
        // warning is logged.
        project.Bus().Fire(S::OnUserRatedSignal("4"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "nothing is sent to a stopped SDK";
        if (!c.started) {
            // A rejected key must not be written to the log. Searching for an empty string would
            // match at position 0 of every line, so the empty key is replaced by a control
            // character.
            for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(c.key[0] ? c.key : "\x01"), std::string::npos);
        }
    }
}

TEST(GameStatisticsTest, TheLocalSinkCountsAndLogsIntoTheRecordFirst) {
    Project project;
    GS::LocalGameStat& local = project.Local();
    // Gives the stamp 2412312359 in the lists below: two digits each for year, month, day, hour
    // and minute, with the 30 seconds dropped.
    TK::Testing::ManualDateTime clock(Engine::DateTime(2024, 12, 31, 23, 59, 30, 0));
    // Has to come before the first signal, or the entries would not carry the manual clock's time.
    local.Construct(clock, project.game->Resolve<TK::GameBase::IItemGetter>());
    auto& configs = project.game->configs;
    // Neither coin nor battery: gaining 5 and spending 9 of it must leave all four lists and both
    // totals as they were.
    const auto* other = Add<Config::CurrencyConfig>(configs, 108001009, "other");
    auto& bus = project.Bus();
    // A listener that comes after the container's start sees the click counted already.
    std::int32_t seen = -1;
    // The start value -1 is no possible count, so a 1 shows both that this listener ran and that
    // the record had counted before it.
    auto connection = bus.Connect<S::OnClickDesktopCatSignal>([&] { seen = local.ClickDesktopCatCount; });
    bus.Fire(S::OnClickDesktopCatSignal{});
    EXPECT_EQ(seen, 1);

    // Null configs on purpose: these counters must work from the signal alone, without reading the
    // config.
    bus.Fire(S::OnScheduleFinishedSignal(nullptr));
    bus.Fire(S::OnPlayMemoryDialogueSignal(nullptr, true));
    bus.Fire(S::OnPlayMemoryDialogueSignal(nullptr, false));
    bus.Fire(S::OnTimelineReplyFinishedSignal(nullptr));
    bus.Fire(S::OnInvestigationFinishedSignal{});
    bus.Fire(Share(false, 0));
    bus.Fire(Share(true, 0));
    // A gain names its currency by id, a spend by config pointer; both must end in the same split
    // between coin and battery.
    bus.Fire(S::OnAcquireCurrencySignal(20, Constants::GCoinId, "dh"));
    bus.Fire(S::OnAcquireCurrencySignal(2, Constants::HpId, "bs"));
    bus.Fire(S::OnAcquireCurrencySignal(5, 108001009, "x"));
    bus.Fire(S::OnCurrencyConsumedSignal(project.coin, 7, false, "r_116005001"));
    bus.Fire(S::OnCurrencyConsumedSignal(project.hp, 3, false, "chat"));
    bus.Fire(S::OnCurrencyConsumedSignal(other, 9, false, "x"));
    EXPECT_EQ(local.ScheduleFinishedCount, 1);
    EXPECT_EQ(local.MemoryFinishCount, 1) << "a replay counts nothing";
    EXPECT_EQ(local.TimeLineFinishCount, 1);
    EXPECT_EQ(local.InvestigationFinishCount, 1);
    EXPECT_EQ(local.ShareIllustrationCount, 1);
    EXPECT_EQ(local.coinAdd, (Lines{"2412312359|20|dh"}));
    EXPECT_EQ(local.hpAdd, (Lines{"2412312359|2|bs"}));
    EXPECT_EQ(local.coinSub, (Lines{"2412312359|7|r_116005001"}));
    EXPECT_EQ(local.hpSub, (Lines{"2412312359|3|chat"}));
    // One spend of 7 gives 7: the total adds up amounts, not events.
    EXPECT_EQ(local.ConsumeCoinCount, 7);
    EXPECT_EQ(local.ConsumeHpCount, 3);

    // The first purchase sets the time; a later one keeps it; no money price is added.
    bus.Fire(S::OnCommodityPurchasedSignal(nullptr, 1));
    const std::int64_t first = clock.Now().Ticks();
    // Without the move, a second purchase that overwrote the stamp would store the same ticks and
    // go unnoticed.
    clock.Advance(Engine::TimeSpan::FromHours(1));
    bus.Fire(S::OnCommodityPurchasedSignal(nullptr, 1));
    EXPECT_EQ(local.FirstPurchasedCommodityTimeStamp, first);
    EXPECT_EQ(local.TotalRecharge, 0.0);
}

}  // namespace
}  // namespace Brevant::Installers
