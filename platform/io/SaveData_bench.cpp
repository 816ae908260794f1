// Saving and loading a save file of 5,000 items of three classes in one map, beside
// nlohmann-json's own dump and parse of the very same document: the difference is the
// cost of the reflection walk (and of checking a load whole before writing it). The save's
// walk writes text as it goes; EncodeOnly builds a tree instead (records and replies do).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/SaveData.h"
#include "platform/io/SaveDataCodec.h"
#include "platform/io/testing/SaveDataTestTypes.h"

namespace {

using namespace Engine;
using SaveDataTest::StoredInventory;

constexpr int kItems = 5000;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("savedata_bench_" + std::to_string(::getpid()));
}

const StoredInventory& Inventory() {
    static const StoredInventory* inventory = [] {
        auto* made = new StoredInventory();
        SaveDataTest::FillInventory(*made, kItems);
        return made;
    }();
    return *inventory;
}

SaveDataFile OpenEmpty() {
    auto file = SaveDataFile::Open(BenchFolder(), "bench-user");  // not on disk: starts empty
    return std::move(file).Value();
}

const std::string& SaveText() {
    static const std::string text = [] {
        SaveDataFile file = OpenEmpty();
        (void)file.Save("Inventory", Inventory());
        return file.RawText();
    }();
    return text;
}

void BM_SaveData_Save(benchmark::State& state) {
    SaveDataFile file = OpenEmpty();
    for (auto _ : state) {
        SaveDataStatus s = file.Save("Inventory", Inventory());
        std::string text = file.RawText();
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveText().size()));
}
BENCHMARK(BM_SaveData_Save)->Unit(benchmark::kMillisecond);

// The yardsticks: nlohmann-json's plain form (std::map objects), the faster of its two.
void BM_Json_Dump(benchmark::State& state) {
    const nlohmann::json document = nlohmann::json::parse(SaveText());
    for (auto _ : state) {
        std::string text = document.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveText().size()));
}
BENCHMARK(BM_Json_Dump)->Unit(benchmark::kMillisecond);

void BM_SaveData_Load(benchmark::State& state) {
    for (auto _ : state) {
        auto document = SaveDataDocument::Parse(SaveText());
        StoredInventory inventory;
        SaveDataStatus s = document->LoadInto("Inventory", inventory);
        benchmark::DoNotOptimize(s);
        if (inventory.dictItems.Count() != kItems) state.SkipWithError("load lost items");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveText().size()));
}
BENCHMARK(BM_SaveData_Load)->Unit(benchmark::kMillisecond);

void BM_Json_Parse(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(SaveText());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SaveText().size()));
}
BENCHMARK(BM_Json_Parse)->Unit(benchmark::kMillisecond);

// The walks alone, without text: objects to the document, and the document to objects.
void BM_SaveData_EncodeOnly(benchmark::State& state) {
    for (auto _ : state) {
        Json out;
        SaveDataStatus s = SaveDataCodec::Encode(TypeOf<StoredInventory>(), &Inventory(), out, "Inventory");
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SaveData_EncodeOnly)->Unit(benchmark::kMillisecond);

void BM_SaveData_DecodeOnly(benchmark::State& state) {
    const Json document = Json::parse(SaveText());
    const Json& value = document["keys"]["Inventory"]["value"];
    for (auto _ : state) {
        StoredInventory inventory;
        SaveDataStatus s = SaveDataCodec::Decode(value, TypeOf<StoredInventory>(), &inventory, "Inventory");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SaveData_DecodeOnly)->Unit(benchmark::kMillisecond);

// The whole save to disk: walk, text, temporary file, fsync, rename, folder fsync.
void BM_SaveData_WriteToDisk(benchmark::State& state) {
    std::filesystem::create_directories(BenchFolder());
    SaveDataFile file = OpenEmpty();
    for (auto _ : state) {
        SaveDataStatus saved = file.Save("Inventory", Inventory());
        SaveDataStatus written = file.Write();
        if (!saved || !written) state.SkipWithError("write failed");
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_SaveData_WriteToDisk)->Unit(benchmark::kMillisecond);

}  // namespace
