// The double-seventh entrance and hub and the marketing pages in the headless game over the
// sample content, through the real templates, input and services (the settings files served
// from the test's remote folder).

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config/QixiSettings.h"
#include "definitions/channel/ChannelId.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "framework/config/IConfigGetter.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/ContainerContext.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "ui/events/UIQixiEvent.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shell/UiTemplates.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::LogLevel;

constexpr std::int32_t kAnonymousPage = 139001001, kGiftPage = 139001002, kMessenger = 101001001, kShopApp = 101001014;
constexpr const char* kHub = "UiManagerDefault/DialogRoot/UIQixiEvent/Card/";
constexpr const char* kPage = "UiManagerDefault/DialogRoot/UIMarketingEvent";

class QixiScreensTest : public ScreenTest {
protected:
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    void TapIn(GameSession& game, const std::string& path, double seconds = 0.5) {
        Tap(Find(path));
        game.Seconds(seconds);
    }
    UI::Events::UIQixiEntrance* MakeEntrance(GameSession& game) {
        UI::Shell::UiTemplates templates;
        auto prototype = templates.Get("ui/events/UIQixiEntrance");
        if (!prototype) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(**prototype, Find("UiManagerDefault"));
        // The game scene's container: the entrance opens dialogs through the scene's launcher.
        Engine::GameObject::Find("SceneContext")->GetComponent<Engine::ContainerContext>()->GetContainer()->InjectGameObject(*go);
        (void)game;
        return go->GetComponent<UI::Events::UIQixiEntrance>();
    }
    const Config::MarketingEventConfig* Record(GameSession& game, std::int32_t id) {
        return game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::MarketingEventConfig>(id);
    }
    UI::Events::UIMarketingEvent* OpenPage(GameSession& game, std::int32_t id) {
        Launcher().Prepare(Defined::UiDialogType("UIMarketingEvent")).SetArguments({std::any(Record(game, id))}).Launch();
        Engine::GameObject* page = Find(kPage);
        return page ? page->GetComponent<UI::Events::UIMarketingEvent>() : nullptr;
    }
};

// The settings come down at the start (the sample's August period); the entrance decides when
// it first runs: inside the period (both days included at their midnight) and not hidden for
// the build's channel.
TEST_F(QixiScreensTest, TheEntranceShowsInsideThePeriodForShownChannels) {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    auto& settings = game.Resolve<Config::QixiSettings>();
    EXPECT_EQ(settings.StartDate, "2024-08-01") << "downloaded once the clock was calibrated";
    EXPECT_EQ(settings.EndDate, "2024-08-31");
    const std::string channel = Defined::ChannelIdName(game.Resolve<Config::IChannelInfo>().GetChannelId());

    const struct {
        const char* name;
        std::string file;
        bool shown;
    } cases[] = {
        {"the sample's August", R"({"EventId": "q", "StartDate": "2024-08-01", "EndDate": "2024-08-31", "TaobaoLink": "", "HiddenChannels": []})", false},
        {"inside", R"({"EventId": "q", "StartDate": "2024-01-25", "EndDate": "2024-01-28", "TaobaoLink": "", "HiddenChannels": []})", true},
        {"starting today", R"({"EventId": "q", "StartDate": "2024-01-26", "EndDate": "2024-01-28", "TaobaoLink": "", "HiddenChannels": []})", true},
        {"ending today: only its midnight counts", R"({"EventId": "q", "StartDate": "2024-01-20", "EndDate": "2024-01-26", "TaobaoLink": "", "HiddenChannels": []})", false},
        {"this channel hidden", R"({"EventId": "q", "StartDate": "2024-01-25", "EndDate": "2024-01-28", "TaobaoLink": "", "HiddenChannels": ["Other", ")" + channel + R"("]})", false},
        {"another channel hidden", R"({"EventId": "q", "StartDate": "2024-01-25", "EndDate": "2024-01-28", "TaobaoLink": "", "HiddenChannels": ["NoSuchChannel"]})", true},
        {"no channel list: the dates read before it still count", R"({"EventId": "q", "StartDate": "2024-01-25", "EndDate": "2024-01-28", "TaobaoLink": ""})", true},
    };
    for (const auto& c : cases) {
        settings = Config::QixiSettings{};
        settings.Initialize(c.file);
        UI::Events::UIQixiEntrance* entrance = MakeEntrance(game);
        ASSERT_NE(entrance, nullptr);
        game.Frames(2);
        EXPECT_EQ(On(entrance->goRoot.Get()), c.shown) << c.name;
        // Decided once: settings changed later leave this entrance as it is.
        settings = Config::QixiSettings{};
        game.Frames(2);
        EXPECT_EQ(On(entrance->goRoot.Get()), c.shown) << c.name;
        Engine::DestroyImmediate(entrance->GetGameObject());
    }
}

// The hub by taps: hide-and-seek (the hub hides), the second marketing page (the hub stays), the
// anonymous-chat page (no ownership asked), the shop and the quiz app.
TEST_F(QixiScreensTest, TheHubLeadsToItsScreens) {
    GameSessionOptions options;
    options.debugDate = "2024-08-02 10:00:00";
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    auto& settings = game.Resolve<Config::QixiSettings>();
    ASSERT_TRUE(settings.IsRunning(game.Now()));
    UI::Events::UIQixiEntrance* entrance = MakeEntrance(game);
    ASSERT_NE(entrance, nullptr);
    game.Frames(2);
    ASSERT_TRUE(On(entrance->goRoot.Get()));
    Tap(entrance->goRoot.Get());
    game.Seconds(0.5);
    Engine::GameObject* hub = Find("UiManagerDefault/DialogRoot/UIQixiEvent");
    ASSERT_TRUE(On(hub));
    Screenshot("hub");

    TapIn(game, std::string(kHub) + "Marketing");
    auto* page = Find(kPage)->GetComponent<UI::Events::UIMarketingEvent>();
    EXPECT_TRUE(On(&page->GetGameObject()));
    ASSERT_NE(page->Shown(), nullptr);
    EXPECT_EQ(page->Shown()->Id, kGiftPage);
    EXPECT_TRUE(On(hub)) << "the hub stays under it";
    TapIn(game, std::string(kPage) + "/Card/Close");

    TapIn(game, std::string(kHub) + "HideAndSeek");
    EXPECT_TRUE(On(Find("UiManagerDefault/DialogRoot/UIHideAndSeekEvent")));
    EXPECT_FALSE(On(hub));
    TapIn(game, "UiManagerDefault/DialogRoot/UIHideAndSeekEvent/Card/Close");

    Tap(entrance->goRoot.Get());
    game.Seconds(0.5);
    TapIn(game, std::string(kHub) + "AnonymousChat");
    EXPECT_EQ(page->Shown()->Id, kAnonymousPage);
    EXPECT_FALSE(On(hub));
    TapIn(game, std::string(kPage) + "/Card/Close");

    Tap(entrance->goRoot.Get());
    game.Seconds(0.5);
    TapIn(game, std::string(kHub) + "Shop", 1);
    EXPECT_TRUE(Apps().IsAppAlive(kShopApp));
    EXPECT_FALSE(On(hub));
    Engine::DestroyImmediate(entrance->GetGameObject());
}

// A marketing page shows its record's text first and the server's "Description" once its file
// has arrived; shown again, the built-in text first. A record whose file is not served keeps its
// own, with one warning naming the file; its button opens the record's app.
TEST_F(QixiScreensTest, AMarketingPageTakesTheServersDescriptionOnceItArrives) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    const Config::MarketingEventConfig* anonymous = Record(game, kAnonymousPage);
    ASSERT_NE(anonymous, nullptr);

    UI::Events::UIMarketingEvent* page = OpenPage(game, kAnonymousPage);
    ASSERT_NE(page, nullptr);
    Engine::Text& desc = *page->txtDesc.Get();
    game.Frames(1);
    const std::string served = desc.GetText();
    EXPECT_NE(served, anonymous->Description) << "the fixture's file arrives within a frame";
    EXPECT_EQ(served, "春节期间，匿名聊天上新：每天都有人在互动室里等你说说心里话。");
    Screenshot("anonymous-page");
    TapIn(game, std::string(kPage) + "/Card/Go", 1);
    EXPECT_TRUE(Apps().IsAppAlive(kMessenger));
    Apps().KillAll();
    game.Seconds(1);

    // The page already holds the next showing's text when it shows again; the file comes after.
    page->OnConfigDownloaded("not json");
    page->OnConfigDownloaded(R"({"Other": 1})");
    page->OnConfigDownloaded(R"({"Description": 5})");
    EXPECT_EQ(desc.GetText(), served) << "unreadable files change nothing";

    Engine::Testing::LogCapture log;
    OpenPage(game, kGiftPage);
    game.Seconds(0.5);
    EXPECT_EQ(desc.GetText(), Record(game, kGiftPage)->Description);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UIMarketingEvent]139001002.json download failed: 404"));
}

// A failed settings download: one warning naming the file with the code and message; what the
// settings held stays.
TEST_F(QixiScreensTest, AFailedSettingsDownloadWarnsAndKeepsTheSettings) {
    Engine::Testing::TempFolder remote;
    for (const char* file : {"RemoteConfig.json", "RemoteConfigCommon.json"})
        std::filesystem::copy_file(ContentFolder() / "testdata" / "remote" / file, remote.Path() / file);
    GameSessionOptions options;
    options.remoteConfigFolder = remote.Path();
    Engine::Testing::LogCapture log;
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[InitializeQixiSettings]Qixi.json download failed: 404 Qixi.json not found"));
    EXPECT_EQ(game.Resolve<Config::QixiSettings>().StartDate, "");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
