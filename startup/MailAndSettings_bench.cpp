// The settings app and the mail app in the headless game over the sample content, at
// 1080 x 2340 on the software renderer, with a mail box of 100 mails (the service's maximum):
//   - BM_MailListScrollFrame: a frame of the mail list scrolling by 37 px, drawn in full;
//   - BM_SettingsAppOpen / BM_MailAppOpen: the app launched through the app launcher to the end
//     of the first frame that shows it (closed again between runs, untimed);
//   - BM_MailRefreshUi100: the list's models rebuilt, sorted and handed to the list view;
//     reported: allocations per refresh.
// Goals and the last release figures are in README.md's table.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/testing/BenchAllocations.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/mail/UIMailApp.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

using Brevant::Installers::Testing::GameSessionOptions;
using Brevant::Installers::Testing::PhoneBenchWorld;

constexpr std::int32_t kSettingsApp = 101001009, kMailApp = 101001017;
const std::filesystem::path kFixtures = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "testdata" / "remote";

// The fixture configuration beside a box of 100 mails: every fourth read, every third with coins.
std::filesystem::path HundredMails(const Engine::Testing::TempFolder& box) {
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures))
        std::filesystem::copy_file(entry.path(), box.Path() / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream out(box.Path() / "mails.json", std::ios::trunc);
    out << R"({"code": 0, "message": "ok", "body": {"mails": [)";
    for (int i = 1; i <= 100; ++i) {
        out << (i > 1 ? "," : "") << R"({"id": )" << i << R"(, "title": "邮件标题)" << i
            << R"(", "content": "内容", "sender": "运营团队", "read": )" << (i % 4 == 0 ? 1 : 0)
            << R"(, "award": 0, "startTime": 1782892800000, "expiredTime": )" << (1786708800000LL + i * 3600000LL)
            << R"(, "props": ")" << (i % 3 == 0 ? R"([{\"propId\":\"108001002\",\"count\":5}])" : "") << R"("})";
    }
    out << "]}}";
    return box.Path();
}

GameSessionOptions WithBox(const Engine::Testing::TempFolder& box) {
    GameSessionOptions options;
    options.remoteConfigFolder = HundredMails(box);
    return options;
}

struct MailWorld {
    Engine::Testing::TempFolder box;
    PhoneBenchWorld world{1, true, WithBox(box)};
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    MailWorld() {
        if (!world.Opened()) return;
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    Brevant::UI::MailUtils::UIMailApp* OpenMail() {
        if (!apps) return nullptr;
        apps->Launch(kMailApp);
        world.game->Seconds(1);
        Engine::GameObject* app = Engine::GameObject::Find("SceneContext/Canvas/UiManagerApps/DialogRoot/UIMailApp");
        auto* mail = app ? app->GetComponent<Brevant::UI::MailUtils::UIMailApp>() : nullptr;
        return mail && mail->Models().size() == 100 ? mail : nullptr;
    }
    void Frame() {
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
};

void BM_MailListScrollFrame(benchmark::State& state) {
    MailWorld world;
    if (!world.OpenMail()) return state.SkipWithError("the mail app did not show 100 mails");
    Engine::GameObject* content =
        Engine::GameObject::Find("SceneContext/Canvas/UiManagerApps/DialogRoot/UIMailApp/SafeArea/List/Viewport/Content");
    if (!content) return state.SkipWithError("no list content");
    Engine::RectTransform& rect = *content->GetRectTransform();
    const float range = rect.Size().y - 1500;
    float y = 0;
    for (auto _ : state) {
        y += 37;
        if (y > range) y = 0;
        rect.SetAnchoredPosition({0, y});
        world.Frame();
    }
}
BENCHMARK(BM_MailListScrollFrame)->Unit(benchmark::kMillisecond);

void OpenApp(benchmark::State& state, std::int32_t appId, const char* name) {
    MailWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    const std::string path = std::string("SceneContext/Canvas/UiManagerApps/DialogRoot/") + name;
    for (auto _ : state) {
        world.apps->Launch(appId);
        world.Frame();
        state.PauseTiming();
        Engine::GameObject* app = Engine::GameObject::Find(path);
        if (!app || !app->ActiveInHierarchy()) return state.SkipWithError("the app did not show");
        world.apps->KillAll();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
void BM_SettingsAppOpen(benchmark::State& state) { OpenApp(state, kSettingsApp, "UISettingApp"); }
void BM_MailAppOpen(benchmark::State& state) { OpenApp(state, kMailApp, "UIMailApp"); }
BENCHMARK(BM_SettingsAppOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MailAppOpen)->Unit(benchmark::kMillisecond);

void BM_MailRefreshUi100(benchmark::State& state) {
    MailWorld world;
    Brevant::UI::MailUtils::UIMailApp* mail = world.OpenMail();
    if (!mail) return state.SkipWithError("the mail app did not show 100 mails");
    long allocations = 0, refreshes = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        mail->RefreshUi();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++refreshes;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(refreshes);
}
BENCHMARK(BM_MailRefreshUi100)->Unit(benchmark::kMicrosecond);

}  // namespace
