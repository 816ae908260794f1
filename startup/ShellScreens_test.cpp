// The phone shell's screens in the real game: reached by taps through the real input, drawn by
// the real renderer at 1080 x 2340, each picture written to the test output folder.

#include <any>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "definitions/configs/PhoneConfigs.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "startup/testing/ScreenSession.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shell/UiMessageBox.h"
#include "ui/shell/testing/StubApp.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using ::testing::ElementsAre;

constexpr Color32 kBackground{0xF4, 0xF5, 0xF7, 255};
constexpr Color32 kDimmedBackground{0x7A, 0x7B, 0x7C, 255};  // under the curtain: black at 50%
constexpr Color32 kSurface{255, 255, 255, 255};
constexpr Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

class ShellScreensTest : public ScreenTest {
protected:
    // Pixels of the last drawing inside an object's rectangle darker than `limit` (text).
    int DarkPixelsIn(const Engine::GameObject& object, int limit = 128) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int dark = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 2) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 2) {
                const Color32 c = PixelAt({static_cast<float>(x), static_cast<float>(kHeight - 1 - y)});
                if (c.r < limit && c.g < limit && c.b < limit) ++dark;
            }
        }
        return dark;
    }
    // Catalogues the test templates and adds their rows and apps, for this game.
    void AddTestScreens(GameSession& game) {
        Engine::AssetCatalogue catalogue = Engine::AssetDatabase::Current().Catalogue();
        for (const char* name : {"DialogA", "DialogB", "StubApp", "FullScreenStubApp"}) {
            ASSERT_TRUE(catalogue.Add({std::string("test-") + name, std::string("testdata/ui/") + name, "Template",
                                       std::string("testdata/ui/") + name + ".json"}));
        }
        Engine::AssetDatabase::Current().SetCatalogue(std::move(catalogue));
        Config::UiDialogMappings& mappings = Launcher().Mappings();
        mappings.mappings.push_back({"TestDialogA", "testdata/ui/DialogA"});
        mappings.mappings.push_back({"TestDialogB", "testdata/ui/DialogB"});
        for (auto [id, name, prefab, scheme] :
             {std::tuple{101009901, "小应用", "testdata/ui/StubApp", "stub"},
              std::tuple{101009902, "全屏应用", "testdata/ui/FullScreenStubApp", "full"}}) {
            auto app = std::make_unique<Config::AppConfig>();
            app->Id = id;
            app->Name = name;
            app->UiPrefab = prefab;
            app->UrlScheme = scheme;
            ASSERT_TRUE(game.Configs().AddConfig(std::move(app)));
        }
    }
    std::string TopName(std::string_view manager) {
        TK::GameBase::UiDialog* top = Manager(manager).TopDialog();
        return top ? top->GetGameObject().GetName() : std::string();
    }
};

// After the login the desktop is the app stack's bottom; the small box opens over it and the
// black curtain; a tap beside the box does nothing; 确定 closes it.
// The probe point sits in the desktop's left margin, bare background at every layout.
TEST_F(ShellScreensTest, TheSmallBoxOpensOverTheDesktop) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    ASSERT_FALSE(Apps().OpenedApps().empty());
    EXPECT_EQ(Apps().OpenedApps().front()->Id, 101002001);
    game.Seconds(0.5);
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt({20, 1700}), kBackground));

    Launcher().Launch(Defined::UiDialogType("UICommonMessageTipSmall"));
    game.Seconds(0.5);
    ASSERT_EQ(TopName("UiManagerDefault"), "UICommonMessageTipSmall");
    Engine::GameObject* box = Find("UiManagerDefault/DialogRoot/UICommonMessageTipSmall");
    Engine::GameObject* confirm = Find("UiManagerDefault/DialogRoot/UICommonMessageTipSmall/Buttons/Confirm");
    ASSERT_TRUE(box && confirm);
    EXPECT_FALSE(Find("UiManagerDefault/DialogRoot/UICommonMessageTipSmall/Buttons/Cancel")->ActiveSelf());
    Screenshot("small-box");
    EXPECT_TRUE(PixelIs(PixelAt({20, 1700}), kDimmedBackground)) << "the desktop under the curtain";
    const Engine::Vector2 boxCentre = CentreOf(*box);
    EXPECT_TRUE(PixelIs(PixelAt(boxCentre + Engine::Vector2{-340, 0}), kSurface)) << "the panel";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*confirm) + Engine::Vector2{-250, 0}), kPrimary)) << "确定";
    EXPECT_GT(DarkPixelsIn(*Find("UiManagerDefault/DialogRoot/UICommonMessageTipSmall/Title")), 100) << "the title's text";

    TapAt({20, 1700});  // beside the box: swallowed by the curtain
    game.Seconds(0.5);
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 1);
    Tap(confirm);
    game.Seconds(1);
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt({20, 1700}), kBackground)) << "the curtain faded out";
}

// The message box through the launcher, and each tip kind, as they look.
TEST_F(ShellScreensTest, TheMessageBoxAndTheTipsAsTheyLook) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    bool confirmed = false;
    Launcher()
        .PrepareMessageBox(Defined::UiDialogType::UICommonConfirmDialog)
        .SetTitle("删除邮件")
        .SetContent("删除后将无法恢复，<color=#F0443A>未领取的奖励</color>也会一起消失。确定要删除吗？")
        .SetConfirmButtonText("删除")
        .SetConfirmCallback([&] { confirmed = true; })
        .Launch();
    game.Seconds(0.5);
    Screenshot("message-box");
    Engine::GameObject* cancel = Find("UiManagerDefault/DialogRoot/MessageBox/Buttons/Cancel");
    Engine::GameObject* confirm = Find("UiManagerDefault/DialogRoot/MessageBox/Buttons/Confirm");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_TRUE(cancel->ActiveSelf());
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*confirm) + Engine::Vector2{-150, 0}), kPrimary));
    Tap(cancel);
    game.Seconds(0.6);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    struct Case {
        const char* name;
        Defined::TipUiType type;
        const char* text;
        const char* dialog;
    };
    const Case cases[] = {
        {"tip-normal", Defined::TipUiType::Normal, "日程已完成，新的日程已解锁", "TipNormal"},
        {"tip-warning", Defined::TipUiType::Warning, "APP稍后就绪，暂时无法使用", "TipWarning"},
        {"tip-upload", Defined::TipUiType::JumpToUploadArchive, "购买成功，记得上传存档", "TipUploadArchive"},
        {"tip-special-chat", Defined::TipUiType::SpecialScheduleUnlock, "有新的特别聊天", "TipSpecialChat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tips().Show(c.text, c.type);
        game.Seconds(0.5);
        ASSERT_EQ(TopName("UiManagerTips"), c.dialog);
        Screenshot(c.name);
        Engine::GameObject* content = Find(std::string("UiManagerTips/DialogRoot/") + c.dialog + "/Content");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->GetComponent<Engine::Text>()->GetText(), c.text);
        game.Seconds(2.5);
        EXPECT_EQ(Manager("UiManagerTips").GetModalCount(), 0) << "gone by itself";
    }
}

// With test screens: queued dialogs open one after another as each is closed by its button;
// one launched again while open lets the queue go on; tips collapse; the stub apps receive
// their config first, a link reaches HandleUri, and KillAll leaves the desktop.
TEST_F(ShellScreensTest, QueuesTipsAndAppsThroughTheRealScene) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    AddTestScreens(game);
    game.Seconds(0.5);

    for (const char* name : {"TestDialogA", "TestDialogB", "TestDialogA"}) {
        Launcher().Prepare(Defined::UiDialogType(name)).Enqueue();
    }
    Launcher().Prepare(Defined::UiDialogType("TestDialogB")).Enqueue();
    std::vector<std::string> opened;
    for (int i = 0; i < 4; ++i) {
        game.Seconds(1);  // the last one's exit (0.3 s) and the next one's entrance
        const std::string top = TopName("UiManagerDefault");
        opened.push_back(top);
        if (i == 0) {
            // Launched again while the queue shows it: the queue still goes on after it hides.
            Launcher().Launch(Defined::UiDialogType("TestDialogA"));
            game.Seconds(0.5);
            EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 1);
        }
        Tap(Find("UiManagerDefault/DialogRoot/" + top + "/Close"));
    }
    game.Seconds(0.6);
    EXPECT_THAT(opened, ElementsAre("DialogA", "DialogB", "DialogA", "DialogB"));
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    std::vector<std::string> shown;
    Tips().Show("C", Defined::TipUiType::Normal);
    for (const char* text : {"A", "A", "B"}) Tips().Show(text, Defined::TipUiType::Normal);
    for (int i = 0; i < 4 * 60 * 3; ++i) {
        auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(Manager("UiManagerTips").TopDialog());
        const std::string text = tip ? tip->txtContent.Get()->GetText() : std::string();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        game.Frame();
    }
    EXPECT_THAT(shown, ElementsAre("C", "A", "B"));

    Apps().Launch(*game.Configs().GetConfig<Config::AppConfig>(101009901));
    game.Seconds(0.5);
    Apps().Prepare(101009902).SetArguments({std::any(std::string("tab"))}).Launch();
    game.Seconds(0.5);
    Apps().OpenUrl("stub://timeline");
    game.Seconds(0.5);
    auto* stub = Find("UiManagerApps/DialogRoot/StubApp")->GetComponent<UI::Testing::StubApp>();
    auto* full = Find("UiManagerApps/DialogRoot/FullScreenStubApp")->GetComponent<UI::Testing::StubApp>();
    ASSERT_TRUE(stub && full);
    ASSERT_EQ(stub->shownWith.size(), 2u);
    ASSERT_EQ(full->shownWith.size(), 1u);
    for (const auto& list : {stub->shownWith[0], stub->shownWith[1], full->shownWith[0]}) {
        ASSERT_FALSE(list.empty());
        EXPECT_NE(std::any_cast<const Config::AppConfig*>(&list.front()), nullptr) << "the config first";
    }
    EXPECT_EQ(std::any_cast<std::string>(full->shownWith[0][1]), "tab");
    EXPECT_THAT(stub->links, ElementsAre("stub://timeline"));
    EXPECT_EQ(stub->names.back(), "小应用");
    std::vector<std::int32_t> stack;
    for (const auto* c : Apps().OpenedApps()) stack.push_back(c->Id);
    EXPECT_THAT(stack, ElementsAre(101002001, 101009902, 101009901));

    Apps().KillAll();
    game.Seconds(0.6);
    stack.clear();
    for (const auto* c : Apps().OpenedApps()) stack.push_back(c->Id);
    EXPECT_THAT(stack, ElementsAre(101002001));
    EXPECT_EQ(TopName("UiManagerApps"), "Desktop");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
