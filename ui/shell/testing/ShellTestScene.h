#pragma once

// The phone shell's services on a 1080 x 2340 canvas over the real content (content/): the
// dialog launcher with the real dialog mappings, the app launcher, the tip factory with the
// real tip templates and both tip services, each on a dialog manager of its own, wired by a
// container as the game scene wires them. Test templates of content/testdata/ui are added to
// the catalogue ("testdata/ui/DialogA", "testdata/ui/DialogB", "testdata/ui/StubApp",
// "testdata/ui/FullScreenStubApp", "testdata/ui/DesktopStandIn"), and a few apps to the records
// (kStubApp ...).

#include <memory>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/ConfigContainer.h"
#include "framework/testing/DialogTestScene.h"
#include "logic/story/Stories.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/ui/text/Font.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/TipUiTheme.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/shell/testing/StubApp.h"

namespace Brevant::UI::Testing {

inline constexpr std::int32_t kDesktopApp = 101001020;   // a plain dialog standing in for the desktop, "desktop"
inline constexpr std::int32_t kStubApp = 101009901;      // testdata/ui/StubApp, scheme "stub"
inline constexpr std::int32_t kFullScreenApp = 101009902;  // testdata/ui/FullScreenStubApp, "full"
inline constexpr std::int32_t kAppWithoutScreen = 101009903;  // names a template nobody catalogued
inline constexpr std::int32_t kShopApp = 101001014;      // testdata/ui/StubApp, scheme "shop"

// The content folder of the source tree.
std::string ContentRoot();

class ShellTest : public TK::GameBase::Testing::DialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    DialogLauncher::UIDialogLauncher& Launcher() { return *dialogLauncher_; }
    AppLauncher::UIAppLauncher& Apps() { return *appLauncher_; }
    MessageBox::TipUi::QueuedTipUi& Tips() { return *queuedTips_; }
    MessageBox::TipUi::TipUiImmediate& ImmediateTips() { return *immediateTips_; }
    MessageBox::TipUi::TipUiFactory& TipFactory() { return *tipFactory_; }
    MessageBox::TipUi::Theme::TipUiThemeProvider& Theme() { return *theme_; }
    DialogLauncher::UIDialogLaunchQueue& Queue() { return shell_->Resolve<DialogLauncher::UIDialogLaunchQueue>(); }
    BusinessLogic::Story::SpecialScheduleTipContactCacheQueue& ContactQueue() { return contactQueue_; }
    Engine::Container& Shell() { return *shell_; }
    Engine::AssetDatabase& Db() { return *db_; }
    TK::GameBase::ConfigContainer& Configs() { return configs_; }
    const Config::AppConfig& AppOf(std::int32_t id) { return *configs_.GetConfig<Config::AppConfig>(id); }

    TK::GameBase::UiManager& PopupManager() { return *popup_; }
    TK::GameBase::UiManager& AppsManager() { return *apps_; }
    TK::GameBase::UiManager& TipsManager() { return *tips_; }
    TK::GameBase::UiManager& ImmediateManager() { return *immediate_; }

    // Adds a row to the launcher's mappings (the loaded asset, for this test).
    void Map(const std::string& dialog, const std::string& prefab);
    // The prototype of a catalogued template.
    Engine::GameObject& Template(const std::string& key);

private:
    std::unique_ptr<Engine::AssetDatabase> db_;
    TK::GameBase::ConfigContainer configs_;
    BusinessLogic::Story::SpecialScheduleTipContactCacheQueue contactQueue_;
    std::unique_ptr<Engine::Container> shell_;
    std::shared_ptr<Engine::Font> previousFont_;
    std::vector<Engine::AssetHold> holds_;
    TK::GameBase::UiManager* popup_ = nullptr;
    TK::GameBase::UiManager* apps_ = nullptr;
    TK::GameBase::UiManager* tips_ = nullptr;
    TK::GameBase::UiManager* immediate_ = nullptr;
    DialogLauncher::UIDialogLauncher* dialogLauncher_ = nullptr;
    AppLauncher::UIAppLauncher* appLauncher_ = nullptr;
    MessageBox::TipUi::TipUiFactory* tipFactory_ = nullptr;
    MessageBox::TipUi::QueuedTipUi* queuedTips_ = nullptr;
    MessageBox::TipUi::TipUiImmediate* immediateTips_ = nullptr;
    MessageBox::TipUi::Theme::TipUiThemeProvider* theme_ = nullptr;
};

}  // namespace Brevant::UI::Testing
