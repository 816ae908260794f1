// The desktop in the real game, from a new archive over the sample story: its icons, red dots,
// taps through the real input, the tips and pop-ups the story's first chat brings, drawn by the
// real renderer at 1080 x 2340 with each picture written to the test output folder.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/Constants.h"
#include "framework/dialogs/DialogSignals.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/di/SignalBus.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/audio/AudioChannels.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using ::testing::ElementsAre;
using UI::App::Desktop;
using UI::App::UIAppIcon;

constexpr std::int32_t kMessenger = 101001001, kShop = 101001014;

// Each icon picture's colour, by app name.
Color32 PictureColour(const std::string& app) {
    if (app == "聊天") return {0x34, 0xC7, 0x59, 255};
    if (app == "设置") return {0x6B, 0x77, 0x85, 255};
    if (app == "邮件") return {0x3C, 0x6F, 0xF0, 255};
    if (app == "天气") return {0x22, 0xA6, 0xF2, 255};
    if (app == "商店") return {0xFF, 0xB0, 0x20, 255};
    if (app == "行程") return {0xFF, 0x7D, 0x00, 255};
    if (app == "结局") return {0x72, 0x2E, 0xD1, 255};
    if (app == "侦探") return {0x2E, 0x3A, 0x59, 255};
    if (app == "回忆录") return {0xF5, 0x3F, 0x8C, 255};
    return {0, 0, 0, 0};
}
constexpr Color32 kRedDot{0xF0, 0x44, 0x3A, 255};

class DesktopEndToEndTest : public ScreenTest {
protected:
    // Opens the game and waits for the desktop's first icons.
    GameSession& OpenDesktop() {
        GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        EXPECT_TRUE(game.RunUntil([&] { return TheDesktop() && !TheDesktop()->Icons().empty(); }, 600)) << "no desktop";
        return game;
    }
    static Desktop* TheDesktop() { return Engine::FindObjectOfType<Desktop>(); }
    std::string TopName() {
        TK::GameBase::UiDialog* top = Manager("UiManagerDefault").TopDialog();
        return top ? top->GetGameObject().GetName() : std::string();
    }
    std::vector<std::string> IconNames() {
        std::vector<std::string> names;
        if (!TheDesktop()) return names;
        for (UIAppIcon* icon : TheDesktop()->Icons()) names.push_back(icon->GetGameObject().GetName());
        return names;
    }
    UIAppIcon* Icon(const std::string& name) {
        if (!TheDesktop()) return nullptr;
        for (UIAppIcon* icon : TheDesktop()->Icons())
            if (icon->GetGameObject().GetName() == name) return icon;
        return nullptr;
    }
    bool DotLit(const std::string& name) {
        UIAppIcon* icon = Icon(name);
        Engine::GameObject* dot = icon ? icon->redDot.Get() : nullptr;
        return dot && dot->ActiveInHierarchy() && dot->GetChild(0).ActiveSelf();
    }
    // Dark pixels of the last drawing inside an object's rectangle (text).
    int DarkPixelsIn(const Engine::GameObject& object) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int dark = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                const Color32 c = PixelAt({static_cast<float>(x), static_cast<float>(kHeight - 1 - y)});
                if (c.r < 128 && c.g < 128 && c.b < 128) ++dark;
            }
        return dark;
    }
    std::size_t ClickSounds() {
        const Engine::AudioClipPtr click = Engine::AudioClip::Resolve("sfx/click");
        std::size_t started = 0;
        for (const auto& e : Engine::AudioSystem::Current().Headless()->History())
            if (e.kind == Engine::HeadlessMixer::EventKind::Started && click && e.clip == click->Name()) ++started;
        return started;
    }
    // The tips' texts and the acquire pop-ups' counts as they show.
    void RecordShownDialogs(GameSession& game) {
        shownConnection = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>(
            [this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
                TK::GameBase::UiDialog* dialog = s.Dialog.Get();
                if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(dialog))
                    tipsShown.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
                if (auto* acquire = dynamic_cast<UI::UICommonAcquireItem*>(dialog))
                    acquiresShown.push_back(acquire->txtNum.Get() && acquire->goNumBg.Get()->ActiveSelf()
                                                ? acquire->txtNum.Get()->GetText()
                                                : std::string("x1"));
            });
    }
    // Closes the acquire pop-ups that are showing, by their button.
    void ConfirmAcquirePopUps(GameSession& game) {
        for (int i = 0; i < 8 && Manager("UiManagerDefault").GetModalCount() > 0; ++i) {
            if (Engine::GameObject* ok = Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm")) Tap(ok);
            game.Seconds(1);
        }
    }

    std::vector<std::string> tipsShown;
    std::vector<std::string> acquiresShown;
    Engine::SignalConnection shownConnection;
};

// A new player's desktop: the owned and auto-unlocked apps in the desktop's order, two-character
// names spaced, every picture in its cell, the mail icon's red dot lit after the mail fetch.
TEST_F(DesktopEndToEndTest, ShowsTheOwnedAppsInOrderWithTheirPicturesNamesAndTheMailRedDot) {
    GameSession& game = OpenDesktop();
    ASSERT_TRUE(TheDesktop());
    ConfirmAcquirePopUps(game);
    ASSERT_TRUE(game.RunUntil([&] { return DotLit("邮件"); }, 600)) << "the mail fetch lights the mail icon";
    game.Seconds(1);
    EXPECT_THAT(IconNames(), ElementsAre("聊天", "行程", "结局", "设置", "邮件", "天气", "回忆录"));
    EXPECT_TRUE(game.Inventory().HasItem(kMessenger)) << "unlocked by the layout";
    EXPECT_EQ(Icon("聊天")->txtName.Get()->GetText(), "聊  天");
    EXPECT_EQ(Icon("设置")->txtName.Get()->GetText(), "设  置");
    EXPECT_FALSE(DotLit("天气")) << "no red-dot node";

    Screenshot("desktop");
    const std::vector<UIAppIcon*> icons = TheDesktop()->Icons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const std::string name = icons[i]->GetGameObject().GetName();
        SCOPED_TRACE(name);
        const Engine::Vector2 picture = CentreOf(icons[i]->imgIcon.Get()->GetGameObject());
        // Inside the rounded square, beside the white glyph.
        EXPECT_TRUE(PixelIs(PixelAt(picture + Engine::Vector2{-66, -20}), PictureColour(name)));
        EXPECT_GT(DarkPixelsIn(icons[i]->txtName.Get()->GetGameObject()), 60) << "its name's glyphs";
        if (i > 0) {
            const Engine::Vector2 before = CentreOf(icons[i - 1]->imgIcon.Get()->GetGameObject());
            EXPECT_TRUE(picture.x > before.x || picture.y > before.y) << "in config order";
        }
    }
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Icon("邮件")->redDot.Get())), kRedDot)) << "over the mail icon";
}

// Taps through the real input: a full-screen app hides the desktop (scale 0, Visible false) and
// its close brings it back; every icon tap clicks once; an icon of an app not owned only warns.
TEST_F(DesktopEndToEndTest, TapsLaunchAppsHideTheDesktopAndWarnForAppsNotOwned) {
    GameSession& game = OpenDesktop();
    ASSERT_TRUE(TheDesktop());
    ConfirmAcquirePopUps(game);
    game.Seconds(1);
    // The messenger's screen comes later: a full-screen stub under its address, for this test.
    const std::string messengerScreen = game.Configs().GetConfig<Config::AppConfig>(kMessenger)->UiPrefab;
    if (!Engine::AssetDatabase::Current().Contains(messengerScreen)) {
        Engine::AssetCatalogue catalogue = Engine::AssetDatabase::Current().Catalogue();
        ASSERT_TRUE(catalogue.Add({"test-messenger", messengerScreen, "Template", "testdata/ui/FullScreenStubApp.json"}));
        Engine::AssetDatabase::Current().SetCatalogue(std::move(catalogue));
    }
    std::vector<bool> visible;
    Engine::SignalConnection listening = game.Bus().Connect<UI::App::OnDesktopVisibleStateChangedSignal>(
        [&](const UI::App::OnDesktopVisibleStateChangedSignal& s) { visible.push_back(s.Visible); });
    EXPECT_FALSE(game.Resolve<UI::AudioManager::BackgroundMusicPlayer>().IsMuted());
    EXPECT_EQ(Engine::AudioSystem::Current().Headless()->CountPlaying(Engine::AudioClip::Resolve("music/rainy_night")->Name()),
              1u)
        << "the desktop's music";

    // Each tap sounds once, the click effect at the tap point: the icons add no click of their own.
    const std::size_t clicks = ClickSounds();
    Tap(&Icon("聊天")->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(ClickSounds(), clicks + 1);
    EXPECT_TRUE(Apps().IsAppAlive(kMessenger));
    EXPECT_THAT(visible, ElementsAre(false));
    EXPECT_EQ(TheDesktop()->GetGameObject().GetTransform().LocalScale().x, 0.0F);
    Apps().KillAll();
    game.Seconds(1);
    EXPECT_THAT(visible, ElementsAre(false, true));
    EXPECT_EQ(TheDesktop()->GetGameObject().GetTransform().LocalScale().x, 1.0F);

    // The weather has no screen yet: the launcher refuses it (logged), the desktop stays.
    Tap(&Icon("天气")->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(ClickSounds(), clicks + 2);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "天气(101001011) 的界面无法打开"));
    EXPECT_THAT(visible, ElementsAre(false, true));

    // A bare icon of the shop, which the player does not own yet.
    ASSERT_FALSE(game.Inventory().HasItem(kShop));
    Engine::GameObject* copy = TheDesktop()->pool.Get()->Spawn(*TheDesktop()->appIconFactory.Get()->appIcon1x1.Get(),
                                                            &TheDesktop()->parent.Get()->GetGameObject());
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<UIAppIcon>()->Configure(*game.Configs().GetConfig<Config::AppConfig>(kShop),
                                               [](const Config::AppConfig&) { ADD_FAILURE() << "launched"; });
    game.Frames(2);
    Tap(copy);
    game.Seconds(0.5);
    EXPECT_EQ(ClickSounds(), clicks + 3);
    Engine::GameObject* warning = Find("UiManagerTips/DialogRoot/TipWarning/Content");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetComponent<Engine::Text>()->GetText(), "APP稍后就绪，暂时无法使用");
    EXPECT_FALSE(Apps().IsAppAlive(kShop));
    Screenshot("app-not-owned");
}

// S1 played in the real room: the favour tip in its exact text, the clue's coins as the
// coin tip and the acquire pop-up, and the shop S1's finish grants among the rebuilt icons.
TEST_F(DesktopEndToEndTest, TheFirstChatsTipsPopUpAndTheShopIconItsFinishGrants) {
    GameSession& game = OpenDesktop();
    ASSERT_TRUE(TheDesktop());
    ConfirmAcquirePopUps(game);
    RecordShownDialogs(game);
    tipsShown.clear();
    acquiresShown.clear();
    StoryPlayer story(game);
    // The clue is found in the room: the coins' pop-up comes over it.
    ASSERT_TRUE(story.PlayFirstChat("好啊", [&] {
        ASSERT_EQ(TopName(), "UICommonAcquireItem");
        Screenshot("acquire-coins");
        EXPECT_EQ(Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Picture/NumBg/Num")->GetComponent<Engine::Text>()->GetText(),
                  "x10");
    }));
    ASSERT_TRUE(story.WaitForFinish(StoryPlayer::kS1, 30));
    game.Seconds(1);
    EXPECT_THAT(IconNames(), ElementsAre("聊天", "行程", "结局", "设置", "邮件", "天气", "商店", "回忆录"));
    ConfirmAcquirePopUps(game);
    game.Seconds(20);  // the queued tips, one after another
    EXPECT_THAT(acquiresShown, ::testing::Contains("x10"));
    EXPECT_THAT(tipsShown, ::testing::Contains("周明轩对周明轩的<color=#E0607E>好感</color>发生了变化"));
    EXPECT_THAT(tipsShown, ::testing::Contains("10"));
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(Icon("商店")->imgIcon.Get()->GetGameObject()) + Engine::Vector2{-66, -20}), PictureColour("商店")));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
