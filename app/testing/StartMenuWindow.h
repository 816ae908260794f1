#pragma once

// The start menu of the game in a real window: where its widgets lie (found headless at the
// window's size by the same taps) and the clicks a player makes through it to the game scene,
// then through a new game's start (S0 and the schedule guide).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/DataFolders.h"
#include "platform/core/DateTime.h"
#include "platform/core/Result.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/window/testing/GameWindow.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/vornchat/VornChatApp.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::Installers::Testing {

inline constexpr const char* kLoginButton = "SceneContext/Canvas/StartMenu/Login/LoginButton";
inline constexpr const char* kAgreeButton =
    "SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm";
inline constexpr const char* kStartButton = "SceneContext/Canvas/StartMenu/StartButton";
inline constexpr const char* kNoticeConfirm = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UINotice/Confirm";

// The house colours of the start menu's buttons.
inline constexpr Engine::Color32 kButtonGreen{0x2A, 0x8C, 0x6B, 255};
inline constexpr Engine::Color32 kPrimaryBlue{0x3C, 0x6F, 0xF0, 255};

struct ScreenRect {
    Engine::Vector2 min, max;
    Engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    // Inside a rounded button, clear of its label and of its round ends.
    Engine::Vector2 Inside() const { return {min.x + (max.x - min.x) * 0.15f, Centre().y}; }
};

struct StartRects {
    ScreenRect login, agree, notice, enter;
    bool found = false;
};

// Where a new game's start asks for its taps (screen points): S0's auto-play, then the schedule
// guide's hole over the app's icon, its panel's 知道了, S1's go-to in the hole, and the messenger's
// and the schedule app's back buttons after it.
struct NewbieStartPoints {
    Engine::Vector2 next, icon, finish, goTo, messengerQuit, appClose;
    bool found = false;
};

// One click of a window run and the picture it waits for: the colour drawn headless at `probe`
// once the click's screen showed; the picture is saved as `shot` (a PNG name) when one is given.
struct ClickStep {
    Engine::Vector2 click, probe;
    Engine::Color32 colour{};
    std::string shot;
};

class StartMenuWindowTest : public GameSessionTest {
protected:
    // Where the start menu's widgets lie on a screen of this size: the same start-up, headless
    // and without the online services, tapped through to 进入游戏 (which is not pressed).
    StartRects StartMenuRects(int width, int height) {
        Engine::Testing::TempFolder remote;
        EXPECT_TRUE(CopyRemoteConfiguration(ContentFolder() / "testdata" / "remote", remote.Path(),
                                            R"({"Enabled": false})"));
        GameSessionOptions options;
        options.pressStartAutomatically = false;
        options.remoteConfigFolder = remote.Path();
        GameSession& game = Open(options);
        game.App().GetScreen().SetSize(width, height);
        StartRects rects;
        Engine::Testing::PointerDriver pointer;
        const auto rectOf = [&](const char* path, ScreenRect& rect) {
            Engine::GameObject* widget = nullptr;
            const bool shown = game.RunUntil(
                [&] {
                    widget = Engine::GameObject::Find(path);
                    return widget && widget->ActiveInHierarchy();
                },
                1800);
            EXPECT_TRUE(shown) << path << " never showed";
            if (!shown) return static_cast<Engine::GameObject*>(nullptr);
            game.Frames(30);
            rect = RectOf(*widget);
            return widget;
        };
        Engine::GameObject* login = rectOf(kLoginButton, rects.login);
        if (login) pointer.Tap(*login);
        Engine::GameObject* agree = login ? rectOf(kAgreeButton, rects.agree) : nullptr;
        if (agree) pointer.Tap(*agree);
        // The notices come over 进入游戏 first.
        Engine::GameObject* notice = agree ? rectOf(kNoticeConfirm, rects.notice) : nullptr;
        if (notice) pointer.Tap(*notice);
        rects.found = notice && rectOf(kStartButton, rects.enter);
        Close();
        return rects;
    }

    // A player's clicks in the window from the start menu to the game scene, on a first run:
    // 登录, 同意, the served notice's 确定, 进入游戏. Each click waits for its button's colour.
    static Engine::Status ClickThroughToTheGame(Engine::Testing::GameWindow& game, const StartRects& rects) {
        const auto at = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
            return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const auto clickWhenShown = [&](const ScreenRect& rect, Engine::Color32 colour,
                                        const char* what) -> Engine::Status {
            auto shot = game.ScreenshotWhen([&](const Engine::Texture2D& s) {
                return static_cast<bool>(Engine::Testing::PixelIs(at(s, rect.Inside()), colour));
            });
            if (!shot) return Engine::Error(std::string(what) + ": " + std::string(shot.ErrorText()));
            if (!Engine::Testing::PixelIs(at(**shot, rect.Inside()), colour)) {
                return Engine::Error(std::string(what) + " never showed");
            }
            return game.ClickAt(game.WindowPointOf(rect.Centre()));
        };
        if (!game.WaitForLine("[UIChannelLogin]显示登录")) return Engine::Error("no start menu");
        if (Engine::Status s = clickWhenShown(rects.login, kButtonGreen, "登录"); !s) return s;
        if (Engine::Status s = clickWhenShown(rects.agree, kPrimaryBlue, "同意"); !s) return s;
        if (!game.WaitForLine("登陆结果:True", std::chrono::seconds(60))) return Engine::Error("no login");
        if (Engine::Status s = clickWhenShown(rects.notice, kPrimaryBlue, "the notice's 确定"); !s) return s;
        if (Engine::Status s = clickWhenShown(rects.enter, kButtonGreen, "进入游戏"); !s) return s;
        if (!game.WaitForLine("LoginOnGameScene::登陆成功:")) return Engine::Error("the game scene never logged in");
        return {};
    }

    // Where a new game's start asks for its taps on a screen of this size: the same start,
    // headless, played by taps (StoryPlayer) while the points are noted.
    NewbieStartPoints NewbieStartPointsAt(int width, int height) {
        // A new player's folder: earlier headless runs of the test may have played the start.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(entry.path(), ec);
        GameSessionOptions options;
        options.playNewbieStart = false;
        GameSession& game = Open(options);
        game.App().GetScreen().SetSize(width, height);
        NewbieStartPoints p;
        using Engine::Testing::PointerDriver;
        UI::SceneChat::UISceneChat* view = nullptr;
        game.RunUntil(
            [&] {
                for (auto* v : Engine::FindObjectsOfType<UI::SceneChat::UISceneChat>())
                    if (v->GetGameObject().ActiveInHierarchy()) view = v;
                return view != nullptr;
            },
            600);
        Engine::Button* next = view && view->triggerContinue.Get() ? view->triggerContinue.Get()->btnContinue.Get() : nullptr;
        if (!next) return p;
        // The view may have shown before the new size: its layout follows at the next frames.
        game.Frames(2);
        Engine::Canvas::ForceUpdateCanvases();
        // The view's auto-play toggle: once on, the lines go on by themselves.
        if (!view->tglAutoPlay.Get()) return p;
        p.next = PointerDriver::ScreenCenterOf(view->tglAutoPlay.Get()->GetGameObject());
        StoryPlayer story(game);
        if (!story.PlayNewbieSchedule()) return p;
        const auto target = [&]() -> Engine::GameObject* {
            for (auto* guide : Engine::FindObjectsOfType<UI::Guide::NewbieGuideBase>())
                if (guide->Running() && guide->BlockedTarget()) return guide->BlockedTarget();
            return nullptr;
        };
        if (!game.RunUntil([&] { return target() != nullptr; }, 120)) return p;
        p.icon = PointerDriver::ScreenCenterOf(*target());
        if (!story.TapGuideTarget()) return p;
        auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>();
        if (!guide || !guide->hpHighlighter.Get() || !guide->hpHighlighter.Get()->btnFinish.Get()) return p;
        p.finish = PointerDriver::ScreenCenterOf(guide->hpHighlighter.Get()->btnFinish.Get()->GetGameObject());
        if (!story.TapGuidePanel()) return p;
        if (!game.RunUntil([&] { return target() != nullptr; }, 120)) return p;
        p.goTo = PointerDriver::ScreenCenterOf(*target());
        if (!story.TapGuideTarget()) return p;
        game.Seconds(2);
        auto* messenger = Engine::FindObjectOfType<UI::VornChat::UIVornChat>();
        auto* app = Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>();
        Engine::GameObject* close = app ? app->GetGameObject().FindInTree("Close") : nullptr;
        if (!messenger || !messenger->btnQuit.Get() || !close) return p;
        p.messengerQuit = PointerDriver::ScreenCenterOf(messenger->btnQuit.Get()->GetGameObject());
        p.appClose = PointerDriver::ScreenCenterOf(*close);
        p.found = true;
        Close();
        return p;
    }

    // A new player's clicks through the start of the game in the window: S0's auto-play, its lines until the
    // desktop dims under the guide's mask, then the schedule guide's icon, 知道了 and S1's go-to,
    // then back from the messenger and the schedule app to the desktop. `dimmedShot`, when
    // given, receives the window's picture of the dimmed desktop.
    static Engine::Status ClickThroughTheNewbieStart(Engine::Testing::GameWindow& game, const NewbieStartPoints& p,
                                                     std::shared_ptr<Engine::Texture2D>* dimmedShot = nullptr) {
        // The desktop's corner under the mask's half-alpha black.
        constexpr Engine::Color32 kDimmed{0x7A, 0x7B, 0x7C, 255};
        const auto dimmed = [&](const Engine::Texture2D& shot) {
            const int x = shot.Width() / 50, y = shot.Height() / 50;
            return static_cast<bool>(Engine::Testing::PixelIs(shot.GetPixel(x, y), kDimmed, 8));
        };
        std::this_thread::sleep_for(std::chrono::seconds(2));
        if (Engine::Status s = game.ClickAt(game.WindowPointOf(p.next)); !s) return s;
        bool guided = false;
        std::shared_ptr<Engine::Texture2D> last;
        for (int i = 0; i < 60 && !guided; ++i) {
            auto shot = game.Screenshot();
            if (shot) last = *shot;
            if (shot && dimmed(**shot)) {
                guided = true;
                if (dimmedShot) *dimmedShot = *shot;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (!guided) {
            if (last) (void)Engine::Png::Save(*last, std::filesystem::path(::testing::TempDir()) / "newbie-start-not-dimmed.png");
            return Engine::Error("the schedule guide's mask never dimmed the desktop (the last picture: newbie-start-not-dimmed.png)");
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (Engine::Vector2 point : {p.icon, p.finish, p.goTo, p.messengerQuit, p.appClose}) {
            if (Engine::Status s = game.ClickAt(game.WindowPointOf(point)); !s) return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        }
        return {};
    }

    // A played save handed to a new player's game in the window: the first start imports it,
    // clicks through to the game scene and closes, so the save is the account's at the next
    // start. `played` (whose save was made on `date`) is copied to `copy` for the headless runs
    // of that start. Gives the start menu's rects and the next start's date, ten minutes on.
    void HandPlayedSaveToWindow(const std::filesystem::path& played, const std::string& date,
                                const std::filesystem::path& copy, const std::filesystem::path& windowFolder,
                                StartRects& menu, std::string& nextDate) {
        const std::filesystem::path save = played / "localplayer";
        ASSERT_TRUE(std::filesystem::is_regular_file(save));
        std::filesystem::copy(played, copy,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const auto later = Engine::DateTime::Parse(date);
        ASSERT_TRUE(later.has_value());
        nextDate = (*later + Engine::TimeSpan::FromMinutes(10)).ToString("yyyy-MM-dd HH:mm:ss");
        Engine::Testing::GameWindowOptions first;
        first.persistentFolder = windowFolder;
        first.arguments = {"--debug-date", date, "--import-save", save.string()};
        auto started = Engine::Testing::GameWindow::Start(first);
        ASSERT_TRUE(started) << started.ErrorText();
        Engine::Testing::GameWindow& game = **started;
        menu = StartMenuRects(game.Width(), game.Height());
        ASSERT_TRUE(menu.found) << "the headless run did not reach 进入游戏";
        const Engine::Status entered = ClickThroughToTheGame(game, menu);
        ASSERT_TRUE(entered) << entered.ErrorText() << "\n" << game.Output();
        ASSERT_TRUE(game.WaitForLine("[ArchiveReceiver]当前存档路径:", std::chrono::seconds(30))) << game.Output();
        Engine::Result<int> closed = game.Close();
        ASSERT_TRUE(closed) << closed.ErrorText() << "\n" << game.Output();
        EXPECT_EQ(*closed, 0) << game.Output();
    }

    // The next start of a handed-over save in the window, on `date` (HandPlayedSaveToWindow's
    // next date): the game at its start menu.
    static Engine::Result<std::unique_ptr<Engine::Testing::GameWindow>> StartAgainInWindow(
        const std::filesystem::path& windowFolder, const std::string& date) {
        Engine::Testing::GameWindowOptions options;
        options.persistentFolder = windowFolder;
        options.arguments = {"--debug-date", date};
        return Engine::Testing::GameWindow::Start(options);
    }

    // A game of its own over `folder` (the persistent folder set to it meanwhile).
    struct OwnGame {
        explicit OwnGame(const std::filesystem::path& folder, GameSessionOptions options = {}) {
            Engine::DataFolders::SetPersistentDataPath(folder);
            game = std::make_unique<GameSession>(folder, std::move(options));
        }
        ~OwnGame() {
            game.reset();
            Engine::DataFolders::SetPersistentDataPath(previous);
        }
        std::filesystem::path previous = Engine::DataFolders::PersistentDataPath();
        std::unique_ptr<GameSession> game;
    };

    // A new game over `folder`, headless on the debug clock at 2024-01-26 10:00, with `schedules`
    // finished in order, then `after` (checks, or more play); the date a minute after it closed
    // (empty when a step failed).
    static std::string PlaySchedules(const std::filesystem::path& folder, std::initializer_list<std::int32_t> schedules,
                                     const std::function<void(GameSession&)>& after = {}) {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        OwnGame own(folder, options);
        GameSession& game = *own.game;
        if (!game.Opened()) return {};
        for (std::int32_t schedule : schedules) {
            if (!game.FinishSchedule(schedule)) {
                ADD_FAILURE() << "schedule " << schedule << " could not be finished";
                return {};
            }
        }
        game.Seconds(5);
        if (after) after(game);
        return (game.Now() + Engine::TimeSpan::FromMinutes(1)).ToString("yyyy-MM-dd HH:mm:ss");
    }

    // Where a widget lies on the screen now.
    static ScreenRect RectOf(const Engine::GameObject& widget) {
        const auto corners = widget.GetRectTransform()->GetWorldCorners();
        return {Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]),
                Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2])};
    }

    // The colour the renderer draws at a screen point now, at the screen's size.
    static Engine::Color32 DrawnAt(int width, int height, Engine::Vector2 point) {
        Engine::Renderer renderer;
        Engine::Framebuffer frame(width, height);
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(frame);
        return frame.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // The steps' clicks in the window, each waiting (up to `wait`) for its probe's colour; the
    // pictures go to the test's temporary folder.
    static Engine::Status ClickSteps(Engine::Testing::GameWindow& game, const std::vector<ClickStep>& steps,
                                     std::chrono::seconds wait = std::chrono::seconds(15)) {
        const std::filesystem::path shots(::testing::TempDir());
        for (const ClickStep& step : steps) {
            if (Engine::Status s = game.ClickAt(game.WindowPointOf(step.click)); !s) return s;
            const auto shows = [&](const Engine::Texture2D& t) {
                return static_cast<bool>(Engine::Testing::PixelIs(
                    t.GetPixel(static_cast<int>(step.probe.x), static_cast<int>(step.probe.y)), step.colour));
            };
            const std::string where = "after the click at (" + std::to_string(static_cast<int>(step.click.x)) + ", " +
                                      std::to_string(static_cast<int>(step.click.y)) + ")";
            auto shot = game.ScreenshotWhen(shows, wait);
            if (!shot) {
                (void)game.SaveScreenshot(shots / "click-step-not-shown.png");
                return Engine::Error(where + ": " + std::string(shot.ErrorText()) + " (the last picture: click-step-not-shown.png)");
            }
            if (!step.shot.empty() && !Engine::Png::Save(**shot, shots / step.shot))
                return Engine::Error("could not save " + step.shot);
        }
        return {};
    }

    // A returning player's clicks from the start menu to the game scene: 登录 (同意 only if the
    // agreement box comes), the notice's 确定 whenever it shows, 进入游戏.
    static Engine::Status ClickThroughAgain(Engine::Testing::GameWindow& game, const StartRects& rects) {
        const auto at = [](const Engine::Texture2D& shot, Engine::Vector2 p) {
            return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const auto shows = [&](const ScreenRect& rect, Engine::Color32 colour) {
            auto shot = game.Screenshot();
            return shot && static_cast<bool>(Engine::Testing::PixelIs(at(**shot, rect.Inside()), colour));
        };
        if (!game.WaitForLine("[UIChannelLogin]显示登录")) return Engine::Error("no start menu");
        auto login = game.ScreenshotWhen([&](const Engine::Texture2D& s) {
            return static_cast<bool>(Engine::Testing::PixelIs(at(s, rects.login.Inside()), kButtonGreen));
        });
        if (!login) return Engine::Error(std::string(login.ErrorText()));
        if (Engine::Status s = game.ClickAt(game.WindowPointOf(rects.login.Centre())); !s) return s;
        if (!game.WaitForLine("登陆结果:True", std::chrono::seconds(5))) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (!shows(rects.agree, kPrimaryBlue)) return Engine::Error("neither the login nor the agreement");
            if (Engine::Status s = game.ClickAt(game.WindowPointOf(rects.agree.Centre())); !s) return s;
            if (!game.WaitForLine("登陆结果:True", std::chrono::seconds(60))) return Engine::Error("no login");
        }
        for (int i = 0; i < 120 && game.CountLines("LoginOnGameScene::登陆成功:") == 0; ++i) {
            if (shows(rects.enter, kButtonGreen)) {
                if (Engine::Status s = game.ClickAt(game.WindowPointOf(rects.enter.Centre())); !s) return s;
            } else if (shows(rects.notice, kPrimaryBlue)) {
                if (Engine::Status s = game.ClickAt(game.WindowPointOf(rects.notice.Centre())); !s) return s;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (!game.WaitForLine("LoginOnGameScene::登陆成功:", std::chrono::seconds(30)))
            return Engine::Error("the game scene never logged in");
        return {};
    }
};

}  // namespace Brevant::Installers::Testing
