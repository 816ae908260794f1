// The developer tools in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, the console switched on (its options and every developer component's):
//   - BM_ToolsPanelFrame: one frame with the options panel open, drawn in full;
//   - BM_ToolsPanelOpen: the panel opened to the end of the first frame that shows it, its rows
//     (the console's and every component's buttons) built again;
//   - BM_EncryptConfigTree / BM_DecryptConfigTree: the encryptor over a tree of 1,000
//     configuration files of 10 KB (10 folders of 100); reported per file and in bytes/s.

#if GAME_DEVELOPER_BUILD

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "debug/ConfigFileTools.h"
#include "debug/DebugConsole.h"
#include "framework/testing/QuietLog.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/io/AtomicFile.h"
#include "startup/testing/PhoneBenchWorld.h"

namespace {

namespace fs = std::filesystem;
using Brevant::UI::Debugging::DebugConsole;

// The constructor returns early when the world did not open or the console has no host, and panel
// is then still null, so a benchmark must test panel before it touches anything else. With panel
// set, the console is on, its panel is open and two frames have run since.
struct ToolsWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Engine::DebugOptionsPanel* panel = nullptr;
    ToolsWorld() : PhoneBenchWorld(2) {
        if (!Opened()) return;
        game->Resolve<Brevant::BusinessLogic::CustomReward::CustomRewardExchanger>().TryToExchange(
            game->Resolve<std::int32_t>("DebugConsoleId"), 1);
        game->Frames(2);
        DebugConsole& console = game->Resolve<DebugConsole>();
        panel = console.Host() ? console.Host()->Panel() : nullptr;
        if (!panel) return;
        panel->Open();
        game->Frames(2);
    }
};

void BM_ToolsPanelFrame(benchmark::State& state) {
    ToolsWorld world;
    if (!world.panel) {
        state.SkipWithError("the console did not open");
        return;
    }
    for (auto _ : state) {
        // Clearing, running the frame and drawing are all inside the timed loop. Reading the pixel
        // at (540, 1170), the centre of the 1080 x 2340 frame, gives the drawing a result that the
        // optimizer has to keep.
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_ToolsPanelFrame)->Unit(benchmark::kMillisecond);

void BM_ToolsPanelOpen(benchmark::State& state) {
    ToolsWorld world;
    if (!world.panel) {
        state.SkipWithError("the console did not open");
        return;
    }
    Engine::DebugOptionsRegistry& registry = world.game->Resolve<DebugConsole>().Registry();
    // The number of options is reported beside the time, because the cost of building the rows
    // depends on how many there are.
    state.counters["options"] = static_cast<double>(registry.Count());
    for (auto _ : state) {
        // The panel has to be closed first, so that the change is announced while it is shut and
        // the rebuild falls to the opening that follows. The close itself is timed as well.
        world.panel->Close();
        registry.Changed();  // the rows are built again when it opens
        world.panel->Open();
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_ToolsPanelOpen)->Unit(benchmark::kMillisecond);

constexpr int kFiles = 1000;
constexpr std::size_t kFileBytes = 10 * 1024;

// The cipher settings are installed for the whole process, so a tree has to stay alive for as long
// as its benchmark encrypts or decrypts, and two trees should not overlap.
struct ConfigTree {
    TK::Testing::QuietLog quiet;
    Engine::Testing::TempFolder folder;
    ConfigTree() {
        Brevant::Business::Safety::CipherSettings::Install(*Brevant::Business::Safety::CipherSettings::Parse(
            R"({"passPhrase":"Xy7#kq!Lm2$Pw9&Rt4*Z","salt":"3a91c4e07b5d2f68"})"));
        // The head is 11 bytes and each entry 33 in UTF-8, so the loop stops after 310 entries at
        // 10,241 bytes, and the tail makes 10,245. The empty object in the tail follows the last
        // comma and keeps the JSON valid.
        std::string text = R"({"Values":[)";
        while (text.size() < kFileBytes - 16) text += R"({"Id":139001001,"Name":"七夕"},)";
        text += "{}]}";
        for (int i = 0; i < kFiles; ++i) {
            // Integer division picks the folder: file 250 becomes src/group2/250.json.
            const fs::path file = folder.Path() / "src" / ("group" + std::to_string(i / 100)) / (std::to_string(i) + ".json");
            fs::create_directories(file.parent_path());
            (void)Engine::WriteFileAtomically(file, text);
        }
    }
    ~ConfigTree() { Brevant::Business::Safety::CipherSettings::Clear(); }
};

void BM_EncryptConfigTree(benchmark::State& state) {
    ConfigTree tree;
    for (auto _ : state) {
        auto written = Brevant::EditorOnly::RemoteConfigEncryption::Encrypt(tree.folder.Path(), "src", "dst", ".json");
        benchmark::DoNotOptimize(written);
    }
    // The rate divides by the measured seconds and the inversion turns it over, which leaves
    // microseconds per file. Three passes in 6 s give 0.003 / 6 = 0.0005, inverted 2,000 us.
    state.counters["per_file_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFiles * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}
BENCHMARK(BM_EncryptConfigTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecryptConfigTree(benchmark::State& state) {
    // The enciphered tree is made once, before the loop, so its cost stays out of the decryption
    // time.
    ConfigTree tree;
    (void)Brevant::EditorOnly::RemoteConfigEncryption::Encrypt(tree.folder.Path(), "src", "dst", ".json");
    for (auto _ : state) {
        auto texts = Brevant::EditorOnly::RemoteConfigEncryption::Decrypt(tree.folder.Path(), "dst", ".json");
        benchmark::DoNotOptimize(texts);
    }
    state.counters["per_file_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFiles * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The bytes are counted from the nominal plain size, as for encryption, so the two throughputs
    // can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}
BENCHMARK(BM_DecryptConfigTree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

#endif  // GAME_DEVELOPER_BUILD
