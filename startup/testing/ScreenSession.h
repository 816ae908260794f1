#pragma once

// Screen tests over the real game, for every screen family:
//
//   class MyScreenTest : public Testing::ScreenTest {};
//   TEST_F(MyScreenTest, ...) {
//       GameSession& game = OpenGame();          // headless through the real start-up at
//                                                // 1080 x 2340, up to the login (GameSession.h)
//       Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/设置"));
//       game.Seconds(0.5);                       // let the entrance end
//       Screenshot("settings");                  // the picture, into OutputFolder(); look at it
//       EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt({540, 1170}), {...}));
//   }
//
// Find takes a path below the game scene's canvas ("UiManagerDefault/DialogRoot/MessageBox/Title")
// or the name of any object; Tap is pointer down and up at an object's centre (or a point)
// through Engine::Testing::PointerDriver, a frame each. Draw renders the frame now with the
// real software renderer (nothing is drawn between the calls, so the login costs no drawing);
// PixelAt reads the last drawing at a point in screen pixels from the top-left corner.
// Screenshots go to $GAME_TEST_OUTPUT_DIR when set, else to test-output/ in the working folder
// (ctest runs in the test executable's build folder), named "<Suite>.<Test>-<name>.png".

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/dialogs/UiManager.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "startup/testing/GameSession.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"

namespace Brevant::Installers::Testing {

class ScreenTest : public GameSessionTest {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 2340;

    void SetUp() override;

    GameSession& OpenGame(GameSessionOptions options = {});

    // An object of the game scene: a path below its canvas, or a name anywhere. Fails the test
    // (and answers null) when there is none.
    Engine::GameObject* Find(std::string_view pathOrName);
    // The dialog manager of that name under the canvas ("UiManagerDefault", "UiManagerApps" ...).
    TK::GameBase::UiManager& Manager(std::string_view name);
    UI::DialogLauncher::UIDialogLauncher& Launcher();
    UI::AppLauncher::UIAppLauncher& Apps();
    UI::MessageBox::TipUi::QueuedTipUi& Tips();

    void Tap(const Engine::GameObject* target);
    // Whether a tap at the object's centre reaches it (nothing else, such as a tip, on top there).
    static bool Uncovered(Engine::GameObject& target);
    void TapAt(Engine::Vector2 topLeftPixel);

    Engine::Framebuffer& Draw();
    // From the top-left corner, as a screenshot shows it; of the last Draw.
    Engine::Color32 PixelAt(Engine::Vector2 topLeftPixel) const;
    // The centre of an object in top-left pixels.
    static Engine::Vector2 CentreOf(const Engine::GameObject& object);
    // Draws and writes the picture; returns its path (empty, with a failure, when it cannot).
    std::filesystem::path Screenshot(const std::string& name);

    static std::filesystem::path OutputFolder();

private:
    Engine::Renderer renderer_;
    Engine::Framebuffer frame_;
    Engine::Testing::PointerDriver pointer_;
};

}  // namespace Brevant::Installers::Testing
