// The testers' way into the developer tools in a real window, worked by real X input (developer
// builds): a save played headless past the new game's start is handed to the game in the window,
// over a copy of the content whose remote configuration shows the redeem entry. The settings
// app, the redeem entry, the access code typed on the keyboard and 兑换 open the console; its
// trigger, the panel's column dragged to its end and UiDialogDebugger's Launch show "UIAllStaff".
// Where each widget lies comes from the same steps headless, over a copy of the played folder,
// at the window's size.

#if GAME_DEVELOPER_BUILD

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/testing/StartMenuWindow.h"
#include "debug/DebugConsole.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/InputField.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::GameWindow;
using Engine::Testing::PixelIs;
using Engine::Testing::PointerDriver;

// Prefix for the full scene paths that Find looks up; the paths below it start at a UI manager's
// name.
constexpr const char* kCanvas = "SceneContext/Canvas/";
constexpr Engine::Color32 kAllStaffBackground{0xF4, 0xF5, 0xF7, 255};
// Shared by the headless run and the window: Launch's measured place holds only if both make the
// same number of drags.
constexpr int kColumnDrags = 8;  // enough to bring the column to its end
const fs::path kShots = "/work/briefs/shots";

// The redeem entry of the settings app shown in every remote configuration under `root`.
bool ShowRedeemEntry(const fs::path& root) {
    // Counts rewritten files, so a tree without the switched-off setting makes the function return
    // false and the test stops before any play.
    int changed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // The match is on exact text, including the single space after the colon. A file spelled
        // differently, or already set to true, is passed over, and only the first occurrence in a
        // file is replaced.
        const std::string off = R"("ExchangeCdKeyEnabled": false)";
        const std::size_t at = json.find(off);
        if (at == std::string::npos) continue;
        json.replace(at, off.size(), R"("ExchangeCdKeyEnabled": true)");
        // The whole text is already in `json`, so truncating the file loses nothing. Rewriting an
        // existing file adds no new entry to the walk.
        std::ofstream(entry.path(), std::ios::trunc) << json;
        ++changed;
    }
    return changed > 0;
}

// Gets the save, measures it and then replays it. PlayPastTheStart makes the save, Find walks the
// route headless and records a point for each click, and the test repeats the route in the window
// with those points. The two routes must stay in step: a tap, drag or closing added to one has to
// be added to the other, or later points no longer match what is on screen.
class DebugToolsWindowTest : public Testing::StartMenuWindowTest {
protected:
    // S1 finished in `folder` after the new game's start; the game's clock when it closed.
    static std::string PlayPastTheStart(const fs::path& folder) {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        // FinishSchedule runs only if the game opened. Either failure gives an empty string, which
        // the test takes as no date.
        if (!game.Opened() || !game.FinishSchedule(109001001)) return {};
        game.Seconds(5);
        // One minute past the closing clock, so the next start falls after the save: a clock of
        // 10:07:30 gives 10:08:30. The format is the same as that of the debug date set above.
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    // Screen points at the window's size, converted by WindowPointOf before use. `found` turns
    // true only after the last step, so a run that stops early returns a partly filled set that
    // the test rejects.
    struct Points {
        Engine::Vector2 settings, entry, code, exchange, cancel, close, trigger, dragFrom, dragTo, launch, panelClose;
        bool found = false;
    };
    // The column dragged as in the window: pressed, moved, held still, let go.
    static void DragColumn(Testing::GameSession& game, Engine::Vector2 from, Engine::Vector2 to) {
        Engine::Input::InjectPointerDown(0, from);
        game.Frame();
        // Twelve equal moves, one per frame: a 600-pixel drag advances 50 pixels each time, and i
        // = 12 lands exactly on `to`, where the pointer is later released.
        for (int i = 1; i <= 12; ++i) {
            Engine::Input::InjectPointerMove(0, from + (to - from) * (static_cast<float>(i) / 12));
            game.Frame();
        }
        // The pointer rests at `to` before the release, and the frames after it let the column
        // settle before the next drag or measurement.
        game.Frames(30);
        Engine::Input::InjectPointerUp(0, to);
        game.Frames(40);
    }
    static Points Find(const fs::path& folder, const fs::path& remote, int width, int height, const std::string& date) {
        Points p;
        Testing::GameSessionOptions options;
        options.debugDate = date;
        options.remoteConfigFolder = remote;
        OwnGame own(folder, options);
        Testing::GameSession& game = *own.game;
        if (!game.Opened()) return p;
        // Set before anything is measured, since the points are used in a window of this same
        // size.
        game.App().GetScreen().SetSize(width, height);
        game.Seconds(5);
        PointerDriver pointer;
        // Waits until the object exists and is active, lets 30 more frames pass so that it is
        // measured at rest, then writes its centre to `at`. On a timeout it returns null and
        // leaves `at` as it was.
        const auto shown = [&](const std::string& path, Engine::Vector2& at) -> Engine::GameObject* {
            Engine::GameObject* object = nullptr;
            if (!game.RunUntil([&] { return (object = Engine::GameObject::Find(kCanvas + path)) && object->ActiveInHierarchy(); },
                               300))
                return nullptr;
            game.Frames(30);
            at = PointerDriver::ScreenCenterOf(*object);
            return object;
        };
        Engine::GameObject* settings = shown("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/设置", p.settings);
        if (!settings) return p;
        pointer.Tap(*settings);
        Engine::GameObject* entry = shown("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey", p.entry);
        if (!entry) return p;
        pointer.Tap(*entry);
        const std::string redeem = "UiManagerDefault/DialogRoot/UIExchangeRewards/";
        // All three are measured while the dialog is open and before the code is entered, because
        // the window run clicks them in turn without looking them up again.
        Engine::GameObject* code = shown(redeem + "Code", p.code);
        Engine::GameObject* exchange = shown(redeem + "Buttons/Exchange", p.exchange);
        Engine::GameObject* cancel = shown(redeem + "Buttons/Cancel", p.cancel);
        if (!code || !exchange || !cancel) return p;
        pointer.Tap(*code);
        // The text goes straight into the field here, after the tap on it; the window run types
        // the same text through the keyboard.
        code->GetComponent<Engine::InputField>()->ProcessTextInput("KJFMZQT");
        pointer.Tap(*exchange);
        game.Seconds(2);
        auto& console = game.Resolve<UI::Debugging::DebugConsole>();
        // The console's own state shows whether the code was accepted; without it there is no
        // trigger to look for.
        if (!console.IsOn()) return p;
        // The redeem dialog is closed first, then the settings app under it, and the window run
        // closes them in the same order before it clicks the trigger.
        pointer.Tap(*cancel);
        game.Seconds(1);
        Engine::GameObject* close = shown("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close", p.close);
        if (!close) return p;
        pointer.Tap(*close);
        game.Seconds(1);
        UI::Debugging::DebugConsoleHost* host = console.Host();
        if (!host || !host->Trigger()) return p;
        p.trigger = PointerDriver::ScreenCenterOf(*host->Trigger());
        pointer.Tap(*host->Trigger());
        game.Frames(10);
        // Read only after the tap on the trigger and ten frames, and checked for null before its
        // children are looked up.
        Engine::DebugOptionsPanel* panel = host->Panel();
        Engine::GameObject* viewport = panel ? panel->GetGameObject().FindByPath("Window/Viewport") : nullptr;
        Engine::GameObject* panelClose = panel ? panel->GetGameObject().FindByPath("Window/Header/Close") : nullptr;
        if (!viewport || !panelClose) return p;
        // The close button sits in the header, beside the viewport and not inside it, so its point
        // can be taken before the column is dragged.
        p.panelClose = PointerDriver::ScreenCenterOf(*panelClose);
        const Engine::Vector2 c = PointerDriver::ScreenCenterOf(*viewport);
        // Each drag runs from 0.3 of the height on one side of the viewport's centre to 0.3 on the
        // other: at a height of 1000 that is 300 each way, 600 in all.
        const float reach = 0.3f * static_cast<float>(height);  // the panel fills the screen
        p.dragFrom = c - Engine::Vector2{0, reach};
        p.dragTo = c + Engine::Vector2{0, reach};
        for (int i = 0; i < kColumnDrags; ++i) DragColumn(game, p.dragFrom, p.dragTo);
        // Looked up and measured after the drags, as its place depends on how far the column has
        // moved.
        Engine::GameObject* launch = panel->ControlOf("UiDialogDebugger", "Launch");
        if (!launch) return p;
        p.launch = PointerDriver::ScreenCenterOf(*launch);
        pointer.Tap(*launch);
        pointer.Tap(*panelClose);
        game.Seconds(1);
        Engine::GameObject* allStaff = Engine::GameObject::Find("UIAllStaff");
        // Looked up by bare name, without the canvas path; it has to be active as well as present.
        p.found = allStaff && allStaff->ActiveInHierarchy();
        return p;
    }
};

TEST_F(DebugToolsWindowTest, TheAccessCodeOpensTheConsoleAndAComponentShowsItsDialogByMouseAndKeyboard) {
    if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Engine::Testing::TempFolder storyFolder, copy, windowFolder, content;
    // The settings are edited in a copy, so the shared content folder stays unchanged for other
    // tests.
    fs::copy(Testing::ContentFolder(), content.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(ShowRedeemEntry(content.Path() / "testdata"));
    const std::string date = PlayPastTheStart(storyFolder.Path());
    ASSERT_FALSE(date.empty());
    Testing::StartRects menu;
    std::string again;
    ASSERT_NO_FATAL_FAILURE(HandPlayedSaveToWindow(storyFolder.Path(), date, copy.Path(), windowFolder.Path(), menu, again));

    // Started directly and not through StartAgainInWindow, because this run also needs its own
    // content folder.
    Engine::Testing::GameWindowOptions options;
    options.persistentFolder = windowFolder.Path();
    options.contentFolder = content.Path();
    options.arguments = {"--debug-date", again};
    auto started = GameWindow::Start(options);
    ASSERT_TRUE(started) << started.ErrorText();
    GameWindow& game = **started;
    // Runs once the window is up, since its size is known only then. It plays over `copy`, leaving
    // the window's own folder alone, with the same date and the edited remote configuration.
    const Points at = Find(copy.Path(), content.Path() / "testdata" / "remote", game.Width(), game.Height(), again);
    ASSERT_TRUE(at.found) << "the headless run did not reach the dialog";
    const Engine::Status entered = ClickThroughAgain(game, menu);
    ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
    std::error_code ec;
    fs::create_directories(kShots, ec);

    // Turns a headless screen point into a window point, clicks, then pauses so that the interface
    // can respond before the next step.
    const auto click = [&](Engine::Vector2 point, int waitMs) {
        ASSERT_TRUE(game.ClickAt(game.WindowPointOf(point)));
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    };
    std::this_thread::sleep_for(std::chrono::seconds(4));
    click(at.settings, 2000);
    click(at.entry, 2000);
    click(at.code, 800);
    ASSERT_TRUE(game.TypeText("KJFMZQT"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // No pause here: the wait for the console's log line below takes its place, for up to ten
    // seconds.
    click(at.exchange, 0);
    ASSERT_TRUE(game.WaitForLine("[DebugConsole]控制台已打开", std::chrono::seconds(10))) << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.SaveScreenshot(kShots / "debug-access-code.png"));
    click(at.cancel, 1500);
    click(at.close, 2000);
    click(at.trigger, 1500);
    ASSERT_TRUE(game.SaveScreenshot(kShots / "debug-console-panel.png"));
    // Repeats the headless drags with the same end points and count, which brings Launch to the
    // point measured for it.
    for (int i = 0; i < kColumnDrags; ++i) {
        ASSERT_TRUE(game.DragAt(game.WindowPointOf(at.dragFrom), game.WindowPointOf(at.dragTo)));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    ASSERT_TRUE(game.SaveScreenshot(kShots / "debug-console-components.png"));
    click(at.launch, 1500);
    click(at.panelClose, 1000);  // the panel closed over the dialog
    // A point near the left edge: in a window of 1000 by 800 it is (30, 320).
    const Engine::Vector2 side{game.Width() * 0.03f, game.Height() * 0.4f};
    // Takes pictures until the point shows the dialog's background or ten seconds pass, so a slow
    // opening does not fail the test. The picture that matched is the one saved and checked below.
    auto shot = game.ScreenshotWhen(
        [&](const Engine::Texture2D& s) {
            return static_cast<bool>(PixelIs(s.GetPixel(static_cast<int>(side.x), static_cast<int>(side.y)), kAllStaffBackground, 6));
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(shot) << shot.ErrorText() << "\n" << game.Output();
    ASSERT_TRUE(Engine::Png::Save(**shot, kShots / "debug-all-staff.png"));
    EXPECT_TRUE(PixelIs((*shot)->GetPixel(static_cast<int>(side.x), static_cast<int>(side.y)), kAllStaffBackground, 6))
        << "UIAllStaff's background at the left edge";

    // A clean end is part of the test: the game has to close when asked and return exit code 0.
    Engine::Result<int> closed = game.Close();
    ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
    EXPECT_EQ(*closed, 0) << game.Output();
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
