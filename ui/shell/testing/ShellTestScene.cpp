/*
 * Builds and takes down the shell scene for tests. SetUp goes from data to objects: the asset
 * database and its extra test templates, the app records, the dialog managers, the container's
 * bindings and then the shell object with its components, which are injected last. Prototypes and
 * mappings are used through plain pointers, so their holds are collected in holds_ for the length
 * of the test. TearDown undoes this in the order the dependencies demand, ending with the base
 * scene.
 */
#include "ui/shell/testing/ShellTestScene.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "platform/scene/SceneManager.h"
#include "ui/shell/DialogLauncherSignals.h"

namespace Brevant::UI::Testing {

std::string ContentRoot() { return std::string(GAME_SOURCE_DIR) + "/content"; }

namespace {
std::unique_ptr<Config::AppConfig> MakeApp(std::int32_t id, const char* name, const char* prefab, const char* scheme) {
    auto app = std::make_unique<Config::AppConfig>();
    app->Id = id;
    app->Name = name;
    app->UiPrefab = prefab;
    app->UrlScheme = scheme;
    return app;
}
}  // namespace

void ShellTest::SetUp() {
    DialogTest::SetUp();
    TheCanvas().GetGameObject().GetComponent<Engine::CanvasScaler>()->referenceResolution = {1080, 2340};
    TheCanvas().UpdatePlacement();
    previousFont_ = Engine::Text::SetDefaultFont(Engine::SystemFonts::SharedUiFont());

    Engine::AssetDatabaseOptions options;
    options.contentRoot = ContentRoot();
    db_ = std::make_unique<Engine::AssetDatabase>(App().Loop(), options);
    ASSERT_TRUE(db_->LoadCatalogue().Ok());
    // Works on a copy: the additions reach the database only when the catalogue is handed back
    // after the loop.
    Engine::AssetCatalogue catalogue = db_->Catalogue();
    for (const char* name : {"DialogA", "DialogB", "StubApp", "FullScreenStubApp", "DesktopStandIn"}) {
        std::string why;
        // For "DialogA" this adds "test-DialogA" at "testdata/ui/DialogA", read from
        // "testdata/ui/DialogA.json". On failure the reason is printed and set-up stops.
        ASSERT_TRUE(catalogue.Add({std::string("test-") + name, std::string("testdata/ui/") + name, "Template",
                                   std::string("testdata/ui/") + name + ".json"},
                                  &why))
            << why;
    }
    db_->SetCatalogue(std::move(catalogue));

    ASSERT_TRUE(configs_.AddConfig(MakeApp(kDesktopApp, "桌面", "testdata/ui/DesktopStandIn", "desktop")));
    ASSERT_TRUE(configs_.AddConfig(MakeApp(kStubApp, "小应用", "testdata/ui/StubApp", "stub")));
    ASSERT_TRUE(configs_.AddConfig(MakeApp(kFullScreenApp, "全屏应用", "testdata/ui/FullScreenStubApp", "full")));
    // Its template is not among those added above, so launching this app exercises the failure
    // path.
    ASSERT_TRUE(configs_.AddConfig(MakeApp(kAppWithoutScreen, "没有界面", "ui/none", "none")));
    ASSERT_TRUE(configs_.AddConfig(MakeApp(kShopApp, "商店", "testdata/ui/StubApp", "shop")));
    configs_.Initialize();

    apps_ = &AddManager("AppsLayer");
    popup_ = &AddManager("PopupLayer");
    tips_ = &AddManager("TipsLayer");
    immediate_ = &AddManager("ImmediateTipsLayer");
    // The apps under the dialogs: the first layer drawn.
    apps_->GetGameObject().GetTransform().SetSiblingIndex(1);

    DialogLauncher::DeclareDialogLauncherSignals(Bus());
    // Constructed over the dialog scene's container, which must outlive it; TearDown therefore
    // resets this one before calling the base.
    shell_ = std::make_unique<Engine::Container>(&DialogContainer());
    Engine::Container& c = *shell_;
    // Dialogs are made through this container, as the scene's are through the scene's.
    c.Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
    c.Bind<TK::GameBase::UiManager>().FromInstance(&Manager());
    // The same type is bound twice: a plain request gets the main manager, one with this id gets
    // the popup layer's.
    c.Bind<TK::GameBase::UiManager>().WithId("sceneChatUiManager").FromInstance(popup_);
    c.BindInterfacesAndSelfTo<DialogLauncher::UIDialogLaunchQueue>().AsSingle();
    c.Bind<DialogLauncher::UIDialogLaunchSetting::Factory>().AsSingle();
    c.Bind<DialogLauncher::UIMessageBoxLaunchSetting::Factory>().AsSingle();
    c.Bind<TK::GameBase::ConfigContainer>().FromInstance(&configs_);
    // The container takes over the getter, which works on the fixture's own records.
    c.Bind<TK::Interface::IConfigGetter>().FromInstance(std::make_unique<TK::GameBase::ConfigGetter>(configs_));
    c.Bind<Config::Helper::ConfigCollectionFactory>().AsSingle();
    c.Bind<BusinessLogic::Story::SpecialScheduleTipContactCacheQueue>().FromInstance(&contactQueue_);
    c.BindInterfacesAndSelfTo<MessageBox::TipUi::Theme::TipUiThemeProvider>().AsSingle();

    Engine::GameObject& shell = Engine::GameObject::Create("Shell");
    dialogLauncher_ = &shell.AddComponent<DialogLauncher::UIDialogLauncher>();
    auto mappings = db_->Acquire("ui/shell/UiDialogMappings", Engine::TypeOf<Engine::JsonAsset>());
    ASSERT_TRUE(mappings.Ok()) << mappings.ErrorText();
    dialogLauncher_->mappings = dynamic_cast<Engine::JsonAsset*>(mappings->Get());
    // Moved into the fixture so that the mappings pointer just given to the launcher stays valid.
    holds_.push_back(std::move(*mappings));
    c.Bind<Defined::Interfaces::IUIDialogLauncher>().FromInstance(dialogLauncher_);
    appLauncher_ = &shell.AddComponent<AppLauncher::UIAppLauncher>();
    appLauncher_->uiManager = apps_;
    tipFactory_ = &shell.AddComponent<MessageBox::TipUi::TipUiFactory>();
    using Row = MessageBox::TipUi::TipUiFactory::PrefabSetting;
    using Type = Defined::TipUiType;
    // Rows point at the prototypes themselves, not copies; Template keeps their holds.
    tipFactory_->prefabSettings = {
        Row{Type::Normal, &Template("ui/shell/TipNormal"), Option::Invisible},
        Row{Type::Warning, &Template("ui/shell/TipWarning"), Option::Invisible},
        Row{Type::JumpToUploadArchive, &Template("ui/shell/TipUploadArchive"), Option::Invisible},
        Row{Type::SpecialScheduleUnlock, &Template("ui/shell/TipSpecialChat"), Option::Invisible},
    };
    queuedTips_ = &shell.AddComponent<MessageBox::TipUi::QueuedTipUi>();
    queuedTips_->tipUiFactory = tipFactory_;
    queuedTips_->uiManager = tips_;
    immediateTips_ = &shell.AddComponent<MessageBox::TipUi::TipUiImmediate>();
    immediateTips_->tipUiFactory = tipFactory_;
    immediateTips_->uiManager = immediate_;
    // Injection waits until the bindings and the fields set by hand are in place, since the
    // launcher bound above sits on the very object being injected.
    c.Start();
    for (TK::GameBase::UiManager* manager : {&Manager(), apps_, popup_, tips_, immediate_}) {
        c.InjectGameObject(manager->GetGameObject());
    }
    c.InjectGameObject(shell);
    theme_ = &c.Resolve<MessageBox::TipUi::Theme::TipUiThemeProvider>();
}

// The shell object goes first, while the container and assets its components use still exist.
// Tweens follow, then the container, and the holds are released before the database they came
// from. The launcher is null when a failed assertion ended SetUp early, and then there is no shell
// to destroy.
void ShellTest::TearDown() {
    if (Engine::GameObject* shell = dialogLauncher_ ? &dialogLauncher_->GetGameObject() : nullptr) {
        Engine::DestroyImmediate(*shell);
    }
    Engine::TweenManager::Default().KillAll();
    shell_.reset();
    holds_.clear();
    db_.reset();
    Engine::Text::SetDefaultFont(std::move(previousFont_));
    DialogTest::TearDown();
}

void ShellTest::Map(const std::string& dialog, const std::string& prefab) {
    // Appends without looking for an existing row of the same name.
    dialogLauncher_->Mappings().mappings.push_back({dialog, prefab});
}

// The prototype stays valid until TearDown clears the holds; each call adds another hold, even for
// a key acquired before.
Engine::GameObject& ShellTest::Template(const std::string& key) {
    auto hold = db_->Acquire(key, Engine::TypeOf<Engine::GameObject>());
    EXPECT_TRUE(hold.Ok()) << key << ": " << hold.ErrorText();
    auto* root = dynamic_cast<Engine::GameObject*>(hold->Get());
    holds_.push_back(std::move(*hold));
    return *root;
}

}  // namespace Brevant::UI::Testing
