// Loading authored content: the whole sample content from disk, and a generated set of
// 20,000 records (10,000 of the game's record classes with references and embedded clues,
// 10,000 of ten bench classes that name them), parsed, resolved and committed; and the peak
// memory of one load of that set alone (BM_LoadGeneratedContentPeakMemory).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/testing/BenchMemory.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/content/RecordFamily.h"

namespace Brevant::Content {

// Bench-only record classes, ten families of a thousand ids each.
class BenchRecordBase : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(BenchRecordBase, TK::GameBase::BaseConfig)
    std::string Description;
    ConfigRef<Config::ContactConfig> Contact;
    std::vector<ConfigRef<Config::ChatConfig>> Chats;
    std::int32_t Order = 0;
    static void DescribeType(Engine::TypeBuilder<BenchRecordBase>& t) {
        t.Field("Description", &BenchRecordBase::Description)
            .Field("Contact", &BenchRecordBase::Contact)
            .Field("Chats", &BenchRecordBase::Chats)
            .Field("Order", &BenchRecordBase::Order);
    }
};

// The ten classes add no fields; they differ in type, and so in the family registered for them
// below.
#define BENCH_RECORD(N)                                                  \
    class BenchRecord##N : public BenchRecordBase {                      \
        ENGINE_TYPE(BenchRecord##N, BenchRecordBase)                     \
        static void DescribeType(Engine::TypeBuilder<BenchRecord##N>&) {} \
    };
BENCH_RECORD(1)
BENCH_RECORD(2)
BENCH_RECORD(3)
BENCH_RECORD(4)
BENCH_RECORD(5)
BENCH_RECORD(6)
BENCH_RECORD(7)
BENCH_RECORD(8)
BENCH_RECORD(9)
BENCH_RECORD(10)

}  // namespace Brevant::Content

// The two numbers must agree with the ids Generated builds for the class: BenchRecord3 is family
// 190, 3 and gets the ids 190003000 to 190003999.
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord1, 190, 1);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord2, 190, 2);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord3, 190, 3);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord4, 190, 4);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord5, 190, 5);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord6, 190, 6);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord7, 190, 7);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord8, 190, 8);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord9, 190, 9);
BREVANT_CONFIG_RECORD(Brevant::Content::BenchRecord10, 190, 10);

namespace Brevant::Content {
namespace {

using TK::Testing::ResetPeakRss;
using TK::Testing::StatusKb;

// `files` holds complete JSON texts, so a benchmark can load them without touching the disk;
// `records` is the sum over all of them.
struct GeneratedContent {
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    int records = 0;
};

// Builds the text of one records file and adds `count` to `total`. An id is major * 1000000 +
// minor * 1000 + i, so 107, 1 and index 5 give 107001005. `count` must stay at or below 1000, or
// the ids run into those of the next minor number. `body` returns further members for index i; its
// text follows the name directly, so it is either empty or starts with a comma.
std::string Records(const char* cls, int major, int minor, int count, const auto& body, int& total) {
    std::string text = std::string("{\"class\": \"") + cls + "\", \"records\": [";
    for (int i = 0; i < count; ++i) {
        const int id = major * 1000000 + minor * 1000 + i;
        if (i) text += ",\n";
        text += "{\"Id\": " + std::to_string(id) + ", \"Name\": \"记录" + std::to_string(i) + "\"" + body(i) + "}";
    }
    total += count;
    return text + "]}";
}

// Built on the first call and then shared, so the cost falls on whichever benchmark runs first;
// both callers fetch it ahead of their timed loop.
const GeneratedContent& Generated() {
    static const GeneratedContent content = [] {
        GeneratedContent g;
        auto none = [](int) { return std::string(); };
        auto add = [&](const char* cls, int major, int minor, const auto& body) {
            g.files.emplace_back(std::string(cls) + ".json", Records(cls, major, minor, 1000, body, g.records));
        };
        add("LeadConfig", 103, 1, [](int) { return std::string(", \"IsTrueLead\": true, \"Dialogue\": \"sample_chat\""); });
        // The lead has the same index as the contact: contact 102001007 names lead 103001007,
        // which the LeadConfig file above defines. Changing the count or the family numbers of one
        // file breaks the references of the others.
        add("ContactConfig", 102, 1, [](int i) {
            return ", \"Description\": \"一位联系人的简介，写得不长不短。\", \"AvatarRef\": \"avatars/a" + std::to_string(i) +
                   "\", \"Leads\": [" + std::to_string(103001000 + i) + "], \"Age\": 20, \"JobTitle\": \"职员\"";
        });
        add("PlayerConfig", 102, 3, [](int) { return std::string(", \"AnonymousName\": \"匿名\""); });
        // The clue is an object inside the record, and its "$type" names the class to create. This
        // makes the load cover embedded objects as well as references between records.
        add("ChatConfig", 107, 1, [](int i) {
            return ", \"Contact\": " + std::to_string(102001000 + i) +
                   ", \"Dialogue\": \"chat\", \"Clues\": [{\"$type\": \"TextClue\", \"IsClue\": true, \"Id\": "
                   "638200000000000000, \"Text\": \"那晚上一起吃饭吧？\", \"Indices\": [{\"Start\": 2, \"Length\": 2}]}]";
        });
        add("SpecialChatConfig", 107, 2, [](int i) {
            return ", \"Contact\": " + std::to_string(102001000 + i) + ", \"Instigator\": " + std::to_string(102001000 + i);
        });
        add("LocationConfig", 104, 5, [](int) { return std::string(", \"MapRef\": \"maps/m\""); });
        add("CurrencyConfig", 108, 1, [](int) { return std::string(", \"SourceUiType\": \"UIShop\""); });
        add("HpConfig", 108, 2, none);
        add("DizevazUduriDuzeroveviConfig", 135, 1, [](int) { return std::string(", \"ValidDays\": 30"); });
        add("JumpToShoppingLinkConfig", 117, 1, [](int) { return std::string(", \"URL\": \"https://shop.example.com\""); });
        const char* bench[] = {"BenchRecord1", "BenchRecord2", "BenchRecord3", "BenchRecord4", "BenchRecord5",
                               "BenchRecord6", "BenchRecord7", "BenchRecord8", "BenchRecord9", "BenchRecord10"};
        // `n` is both the minor id number and, less one, the index of the class name, so the array
        // must list the classes in the order of their families.
        for (int n = 1; n <= 10; ++n) {
            add(bench[n - 1], 190, n, [](int i) {
                // The second chat wraps around: index 999 names 107001999 and 107001000. Without
                // the modulo it would name 107002000, an id from the SpecialChatConfig file.
                return ", \"Description\": \"生成的记录\", \"Contact\": " + std::to_string(102001000 + i) + ", \"Chats\": [" +
                       std::to_string(107001000 + i) + ", " + std::to_string(107001000 + (i + 1) % 1000) +
                       "], \"Order\": " + std::to_string(i);
            });
        }
        return g;
    }();
    return content;
}


// The container and the settings store are new in each iteration, so a load never meets records of
// the one before. Creating and destroying them is part of the measured time.
void BM_LoadSampleContent(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    int records = 0;
    for (auto _ : state) {
        TK::GameBase::ConfigContainer container;
        SettingsStore settings;
        ContentReport report = ContentLoader::LoadDirectory(root, container, settings);
        records = report.recordsLoaded;
        benchmark::DoNotOptimize(report);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_LoadSampleContent)->Unit(benchmark::kMillisecond);

// One load of the generated set per iteration: parse, resolve, commit.
void LoadGeneratedOnce(benchmark::State& state, const GeneratedContent& content, int& loaded) {
    TK::GameBase::ConfigContainer container;
    SettingsStore settings;
    ContentLoader loader;
    // The texts are only handed over here; the container and the settings store are not passed in
    // until Commit.
    for (const auto& [name, text] : content.files) loader.AddRecordsText(text, name);
    ContentReport report = loader.Commit(container, settings);
    loaded = report.recordsLoaded;
    // An error count above zero means that `problems` has an entry, so index 0 exists. The first
    // problem's text becomes the reason the benchmark reports.
    if (report.HasErrors()) state.SkipWithError(report.problems[0].ToString().c_str());
}

void BM_LoadGeneratedContent(benchmark::State& state) {
    const GeneratedContent& content = Generated();
    int loaded = 0;
    for (auto _ : state) LoadGeneratedOnce(state, content, loaded);
    // The second counter below starts from 20000 / 1000.0 = 20 per iteration. The rate flag
    // multiplies that by the iterations and divides by the elapsed time, and kInvert turns the
    // result over: a load of 40 ms shows as 2 ms.
    state.counters["records"] = loaded;
    // Time per 1,000 records.
    state.counters["per_1000_records"] = benchmark::Counter(
        content.records / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadGeneratedContent)->Unit(benchmark::kMillisecond);

// The memory one load needs, alone: a single iteration (no calibration runs), after freed
// memory went back to the system and the peak mark was lowered to what is resident then, so
// that neither earlier benchmarks nor the generated texts' building count. load_peak_KiB is
// the peak above what was resident before the load; peak_rss_KiB the process's peak.
void BM_LoadGeneratedContentPeakMemory(benchmark::State& state) {
    const GeneratedContent& content = Generated();
    // Without a lowered mark the peak could belong to earlier work, so the benchmark gives up
    // before its loop and reports no figures.
    if (!ResetPeakRss()) {
        state.SkipWithError("cannot lower the peak memory mark (/proc/self/clear_refs)");
        return;
    }
    // Read after the reset and before the loop. The generated texts are resident by now, so the
    // subtraction below takes them out of load_peak_KiB.
    const long before = StatusKb("VmRSS");
    int loaded = 0;
    for (auto _ : state) LoadGeneratedOnce(state, content, loaded);
    // The container is already destroyed here, but the high-water mark stays at its highest value,
    // so reading it after the loop is enough. With 90000 before and a peak of 150000,
    // load_peak_KiB is 60000.
    const long peak = StatusKb("VmHWM");
    state.counters["records"] = loaded;
    state.counters["peak_rss_KiB"] = static_cast<double>(peak);
    state.counters["load_peak_KiB"] = static_cast<double>(peak - before);
}
// The fixed count matters: memory kept by the allocator after a first load would blur the figures
// of a second one.
BENCHMARK(BM_LoadGeneratedContentPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brevant::Content
