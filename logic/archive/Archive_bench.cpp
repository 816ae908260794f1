// The archive's save (every client's pass, the summary keys, the atomic write) and load (read,
// parse, every client's load pass) of an archive holding an inventory of 5,000 items, beside
// nlohmann-json's plain dump and parse of the same document (nlohmann::json, the faster of its
// two object forms: the yardstick of the goals in README.md); and enciphering 1 MiB of text
// for the cloud copy.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/persistence/PersistInventory.h"
#include "framework/testing/ItemWorld.h"
#include "framework/testing/QuietLog.h"
#include "logic/archive/EasySaveArchive.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "platform/di/Container.h"
#include "platform/io/Json.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace fs = std::filesystem;

// Large enough that the items outweigh the few fixed keys in the saved document.
constexpr int kItems = 5000;

// The shared setup: a world of items, a container to inject them, and an archive already saved
// once, with its text at hand. Members are destroyed in reverse order, so the archive goes before
// the registry it was given, and the registry before the container and the world.
struct BenchArchive {
    BenchArchive() : folder(fs::temp_directory_path() / ("archive_bench_" + std::to_string(::getpid()))),
                     archive(folder) {
        for (int i = 0; i < kItems; ++i) {
            // The ids run from 102001000 to 102005999, each with a config of its own, so the
            // inventory holds separate items and not one large stack. The counts go round from 0
            // to 6.
            const std::int32_t id = 102001000 + i;
            world.AddConfig<TK::Testing::TestContactConfig>(id, "联系人" + std::to_string(i));
            world.updater.AddItem(id, i % 7);
        }
        // Loaded items are injected as the project container injects them.
        container.Bind<TK::Interface::IConfigGetter>().FromInstance(&world.configGetter);
        container.Bind<TK::GameBase::IItemRemover>().FromInstance(&world.remover);
        container.Bind<TK::Date::IDateTime>().FromInstance(&world.clock);
        container.Bind<TK::Notification::ISendNotification>().FromInstance(&world.notifications);
        container.Bind<Engine::SignalBus>().FromInstance(&world.signalBus);
        // Started after the last binding and before the archive first loads.
        container.Start();
        archive.Construct(world.notifications, nullptr, &world.getter);
        registry.Add(world.inventory);
        // The order counts: the inventory is in the registry and the registry with the archive
        // before the first load, and saving works only after a load has enabled it.
        archive.Register(registry);
        archive.CreateAndLoad("bench");
        archive.Save();
        // Taken after the save, so the text is the full document. The JSON benchmarks work on it
        // and the byte rates are based on its size.
        text = archive.Export();
    }
    ~BenchArchive() { fs::remove_all(folder); }

    // First member, so it is made before the others and outlives them.
    TK::Testing::QuietLog quiet;
    fs::path folder;
    TK::Testing::ItemWorld world;
    Engine::Container container;
    TK::Interface::PersistInventory registry{container};
    Archive::EasySaveArchive archive;
    std::string text;
};

// Built by the first benchmark that asks and shared by the rest. Each one calls it before its
// timed loop, which keeps the setup out of the measurement.
BenchArchive& Bench() {
    static BenchArchive* bench = new BenchArchive();
    return *bench;
}

void BM_Archive_Save(benchmark::State& state) {
    BenchArchive& b = Bench();
    for (auto _ : state) b.archive.Save();
    // The rate counts the document's size once per pass, as the JSON benchmarks do, so the figures
    // can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_Archive_Save)->Unit(benchmark::kMillisecond);

void BM_Archive_Load(benchmark::State& state) {
    BenchArchive& b = Bench();
    // Reads the file that the setup saved, or that the save benchmark has since rewritten from the
    // same items.
    for (auto _ : state) b.archive.Load("bench");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.text.size()));
}
BENCHMARK(BM_Archive_Load)->Unit(benchmark::kMillisecond);

void BM_Archive_JsonDump(benchmark::State& state) {
    // Parsed outside the loop, so that only the dump is timed.
    const nlohmann::json document = nlohmann::json::parse(Bench().text);
    for (auto _ : state) {
        std::string text = document.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bench().text.size()));
}
BENCHMARK(BM_Archive_JsonDump)->Unit(benchmark::kMillisecond);

void BM_Archive_JsonParse(benchmark::State& state) {
    const std::string& text = Bench().text;
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Archive_JsonParse)->Unit(benchmark::kMillisecond);

void BM_Cipher_Encipher1MiB(benchmark::State& state) {
    using namespace Brevant::Business::Safety;
    // The settings have to be in place before EncryptData runs. They are made up for this
    // benchmark and cleared at its end.
    CipherSettings::Install(*CipherSettings::Parse(R"({"passPhrase":"Bench!Only#Phrase-20","salt":"0011223344556677"})"));
    // 1 << 20 is 1,048,576 bytes; the text is built once, outside the timed loop.
    const std::string text(1 << 20, 'a');
    for (auto _ : state) {
        std::string cipher = EncryptUtility::EncryptData(text);
        benchmark::DoNotOptimize(cipher);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    CipherSettings::Clear();
}
BENCHMARK(BM_Cipher_Encipher1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
