/*
 * Drives and photographs the real game's screens for tests. OpenGame sizes the game's screen to
 * match the framebuffer that SetUp prepared, the lookups find objects and services in the running
 * scene, and Draw fills the framebuffer that PixelAt and Screenshot read. The pointer and the
 * framebuffer count y from the bottom while tests count from the top, so the flip is made here and
 * nowhere in the tests.
 */
#include "startup/testing/ScreenSession.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/EventSystem.h"

namespace Brevant::Installers::Testing {

void ScreenTest::SetUp() {
    GameSessionTest::SetUp();
    frame_.Resize(kWidth, kHeight);
}

GameSession& ScreenTest::OpenGame(GameSessionOptions options) {
    GameSession& game = Open(std::move(options));
    game.App().GetScreen().SetSize(kWidth, kHeight);
    renderer_.Invalidate();
    game.Frame();
    return game;
}

Engine::GameObject* ScreenTest::Find(std::string_view pathOrName) {
    Engine::GameObject* found = nullptr;
    // The canvas is searched first, so a match below it wins over an equal name elsewhere. The
    // failure is recorded without ending the test, so callers still have to handle null.
    if (Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas")) found = canvas->FindByPath(pathOrName);
    if (!found) found = Engine::GameObject::Find(pathOrName);
    EXPECT_NE(found, nullptr) << "no object " << pathOrName << " in the game scene";
    return found;
}

TK::GameBase::UiManager& ScreenTest::Manager(std::string_view name) {
    Engine::GameObject* layer = Find(name);
    TK::GameBase::UiManager* manager = layer ? layer->GetComponent<TK::GameBase::UiManager>() : nullptr;
    // A reference cannot stand for nothing, so a missing manager throws; where the layer itself is
    // missing, Find has already recorded a failure.
    if (!manager) throw std::logic_error("no dialog manager " + std::string(name));
    return *manager;
}

UI::DialogLauncher::UIDialogLauncher& ScreenTest::Launcher() {
    auto* launcher = Engine::FindObjectOfType<UI::DialogLauncher::UIDialogLauncher>();
    if (!launcher) throw std::logic_error("no dialog launcher in the game scene");
    return *launcher;
}

UI::AppLauncher::UIAppLauncher& ScreenTest::Apps() {
    auto* launcher = Engine::FindObjectOfType<UI::AppLauncher::UIAppLauncher>();
    if (!launcher) throw std::logic_error("no app launcher in the game scene");
    return *launcher;
}

UI::MessageBox::TipUi::QueuedTipUi& ScreenTest::Tips() {
    auto* tips = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
    if (!tips) throw std::logic_error("no tip service in the game scene");
    return *tips;
}

Engine::Vector2 ScreenTest::CentreOf(const Engine::GameObject& object) {
    const Engine::Vector2 screen = Engine::Testing::PointerDriver::ScreenCenterOf(object);
    // The same flip as in TapAt: a centre 2240 above the bottom edge becomes 100 below the top,
    // and TapAt turns it back.
    return {screen.x, static_cast<float>(kHeight) - screen.y};
}

void ScreenTest::Tap(const Engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    pointer_.Tap(*target);
}

bool ScreenTest::Uncovered(Engine::GameObject& target) {
    const Engine::RaycastResult hit = Engine::EventSystem::Current().Raycast(Engine::Testing::PointerDriver::ScreenCenterOf(target));
    Engine::GameObject* top = hit.GetGameObject();
    // The topmost hit is often a label or picture inside the target, so anything below the target
    // in the hierarchy counts as reaching it.
    return top && top->GetTransform().IsChildOf(target.GetTransform());
}

void ScreenTest::TapAt(Engine::Vector2 topLeftPixel) {
    pointer_.TapAt({topLeftPixel.x, static_cast<float>(kHeight) - topLeftPixel.y});
}

Engine::Framebuffer& ScreenTest::Draw() {
    Engine::Canvas::ForceUpdateCanvases();
    renderer_.Render(frame_);
    return frame_;
}

Engine::Color32 ScreenTest::PixelAt(Engine::Vector2 topLeftPixel) const {
    // Rows are indexed 0 to 2339, hence the extra 1 that the tap's flip does not have: top row 0
    // reads framebuffer row 2339, and row 2339 reads row 0.
    return frame_.GetPixel(static_cast<int>(topLeftPixel.x), kHeight - 1 - static_cast<int>(topLeftPixel.y));
}

std::filesystem::path ScreenTest::OutputFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* set = std::getenv("GAME_TEST_OUTPUT_DIR"); set && *set) return set;
    return std::filesystem::current_path() / "test-output";
}

std::filesystem::path ScreenTest::Screenshot(const std::string& name) {
    Draw();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string file =
        std::string(info ? info->test_suite_name() : "test") + "." + (info ? info->name() : "case") + "-" + name + ".png";
    std::error_code ec;
    // An error here is not reported by itself; it surfaces as the failed save below.
    std::filesystem::create_directories(OutputFolder(), ec);
    const std::filesystem::path path = OutputFolder() / file;
    const auto picture = frame_.ToTexture();
    const Engine::Status saved = picture ? Engine::Png::Save(*picture, path) : Engine::Error("no picture");
    EXPECT_TRUE(saved.Ok()) << path << ": " << saved.ErrorText();
    return saved ? path : std::filesystem::path();
}

}  // namespace Brevant::Installers::Testing
