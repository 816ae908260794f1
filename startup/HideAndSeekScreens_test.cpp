// The hide-and-seek screens in the headless game over the sample content (the event's second
// day, ranges 2..2 pages and 3..3 openings, rewards at 1 and 3): the leaves on their pages, the
// found tip and the event dialog, through the real templates, input and services.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/EventSettings.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "ui/events/UIHideAndSeek.h"
#include "ui/shell/UIDialogLauncher.h"

namespace Brevant::Installers::Testing {
namespace {

using Defined::HideAndSeekPage;
using Defined::HideAndSeekTarget;
using Engine::LogLevel;
using UI::Events::UIHideAndSeekLeaf;

constexpr std::int32_t kShopApp = 101001014, kCoins = 108001002;
constexpr const char* kDesktop = "UiManagerApps/DialogRoot/Desktop/SafeArea/";
constexpr const char* kShop = "UiManagerApps/DialogRoot/UIShop/SafeArea/";
constexpr const char* kDialog = "UiManagerDefault/DialogRoot/UIHideAndSeekEvent/Card/";

class HideAndSeekScreensTest : public ScreenTest {
protected:
    GameSession& OpenEvent() {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        if (!game.Opened()) return game;
        if (game.Count(kShopApp) == 0) game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kShopApp, 1);
        game.Seconds(1);
        ConfirmGains(game);
        return game;
    }
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")
                                         ->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
            if (!ok || !ok->ActiveInHierarchy()) return;
            Tap(ok);
            game.Seconds(1);
        }
    }
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    void TapIn(GameSession& game, Engine::GameObject* target, double seconds = 0.5) {
        Tap(target);
        game.Seconds(seconds);
    }
    void TapIn(GameSession& game, const std::string& path, double seconds = 0.5) { TapIn(game, Find(path), seconds); }

    // Every leaf of the game scene, shown or not.
    static std::vector<UIHideAndSeekLeaf*> Leaves() {
        return Engine::GameObject::Find("SceneContext/Canvas")->GetComponentsInChildren<UIHideAndSeekLeaf>(true);
    }
    static UIHideAndSeekLeaf* Holding() {
        for (UIHideAndSeekLeaf* leaf : Leaves())
            if (leaf->Target() != HideAndSeekTarget::NotSpecified) return leaf;
        return nullptr;
    }
    UIHideAndSeekLeaf* LeafOf(const std::string& page) {
        Engine::GameObject* go = Find(page + "HideAndSeekLeaf");
        return go ? go->GetComponent<UIHideAndSeekLeaf>() : nullptr;
    }
    // Whatever the start-up's openings already brought out is caught first, so that the
    // counting starts anew.
    void CatchWhatShows(GameSession& game) {
        UIHideAndSeekLeaf* leaf = Holding();
        if (!leaf) return;
        ASSERT_TRUE(On(&leaf->GetGameObject())) << "a character on a page that is not open";
        TapIn(game, leaf->goRoot.Get(), 1.5);
    }
    void OpenAndCloseSettings(GameSession& game) {
        TapIn(game, std::string(kDesktop) + "Icons/设置", 1);
        TapIn(game, "UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close", 1);
    }
};

// The desktop shown twice (an app opened and closed) and then the shop: its leaf shows the last
// target still hidden at the third opening; a tap finds it: "已找到" + name + "!" for a second,
// the leaf fading out in half a second; the count is 1. A tap on a leaf without target warns.
TEST_F(HideAndSeekScreensTest, TheThirdOpeningShowsACharacterAndATapFindsIt) {
    GameSession& game = OpenEvent();
    ASSERT_TRUE(game.Opened());
    auto& daily = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekDailyController>();
    auto& stat = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekStat>();
    CatchWhatShows(game);
    const std::int32_t foundBefore = stat.Curr();
    ASSERT_FALSE(daily.AllTargetsFound());

    OpenAndCloseSettings(game);
    OpenAndCloseSettings(game);
    EXPECT_EQ(Holding(), nullptr) << "one page, two openings";
    TapIn(game, std::string(kDesktop) + "Icons/商店", 1);
    UIHideAndSeekLeaf* leaf = LeafOf(std::string(kShop) + "Booster/");
    ASSERT_NE(leaf, nullptr);
    ASSERT_TRUE(On(leaf->goRoot.Get()));
    const HideAndSeekTarget shown = leaf->Target();
    EXPECT_EQ(shown, daily.HideTargets().back());
    Screenshot("shop-leaf");

    // Gifts and back: the Booster leaf keeps its character, no other leaf shows one.
    TapIn(game, std::string(kShop) + "Tabs/Gifts");
    EXPECT_EQ(LeafOf(std::string(kShop) + "Gifts/")->Target(), HideAndSeekTarget::NotSpecified);
    TapIn(game, std::string(kShop) + "Tabs/Booster");
    ASSERT_TRUE(On(leaf->goRoot.Get()));
    EXPECT_EQ(leaf->Target(), shown);

    const std::string name = game.Resolve<Config::HideAndSeekSettings>().GetName(shown);
    Tap(leaf->goRoot.Get());
    game.Seconds(0.25, 1.0 / 60);
    Engine::GameObject* tip = Find("UiManagerDefault/DialogRoot/UIHideAndSeekFoundTip");
    ASSERT_TRUE(On(tip));
    EXPECT_EQ(tip->GetComponent<UI::Events::UIHideAndSeekFoundTip>()->txtName.Get()->GetText(), "已找到" + name + "!");
    EXPECT_GT(leaf->goRoot.Get()->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f) << "fading";
    Screenshot("found-tip");
    game.Seconds(0.35, 1.0 / 60);
    EXPECT_FALSE(On(leaf->goRoot.Get())) << "faded out in half a second";
    EXPECT_TRUE(On(tip));
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_FALSE(On(tip)) << "a second";
    EXPECT_TRUE(daily.IsTargetFound(shown));
    EXPECT_EQ(stat.Curr(), foundBefore + 1);

    Engine::Testing::LogCapture log;
    leaf->OnTargetFound();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIHideAndSeekLeaf|HideAndSeekLeaf|未指定目标，忽略"));
    EXPECT_EQ(stat.Curr(), foundBefore + 1);
}

// All three found (the shop's two tabs switched until each shows): no leaf shows anyone any
// more, and the dialog shows the all-found mark and three found marks.
TEST_F(HideAndSeekScreensTest, AllFoundLeavesNothingToShow) {
    GameSession& game = OpenEvent();
    ASSERT_TRUE(game.Opened());
    auto& daily = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekDailyController>();
    CatchWhatShows(game);
    TapIn(game, std::string(kDesktop) + "Icons/商店", 1);
    for (int switches = 0; switches < 40 && !daily.AllTargetsFound(); ++switches) {
        TapIn(game, std::string(kShop) + (switches % 2 ? "Tabs/Booster" : "Tabs/Gifts"));
        if (UIHideAndSeekLeaf* leaf = Holding(); leaf && On(leaf->goRoot.Get())) TapIn(game, leaf->goRoot.Get(), 1.5);
    }
    ASSERT_TRUE(daily.AllTargetsFound());
    for (int switches = 0; switches < 6; ++switches) TapIn(game, std::string(kShop) + (switches % 2 ? "Tabs/Booster" : "Tabs/Gifts"));
    EXPECT_EQ(Holding(), nullptr);

    Launcher().Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).Launch();
    game.Seconds(0.5);
    EXPECT_TRUE(On(Find(std::string(kDialog) + "AllFound")));
    auto rows = Find(std::string(kDialog) + "Targets")->GetComponentsInChildren<UI::Events::UIHideAndSeekTarget>();
    ASSERT_EQ(rows.size(), 3u);
    for (auto* row : rows) EXPECT_TRUE(On(row->goFound.Get())) << static_cast<int>(row->Target());
}

// The dialog after one find: today's three characters with one found mark, the count 1 of 3 on
// the bar, the steps at 33 % (claimable, coloured) and 100 % (grey); claiming pays 10 coins and
// shows the claimed mark; claiming again only logs the error. Shown again: one step per reward.
TEST_F(HideAndSeekScreensTest, TheDialogsStepsStandOnTheBarAndClaimOnce) {
    GameSession& game = OpenEvent();
    ASSERT_TRUE(game.Opened());
    auto& daily = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekDailyController>();
    auto& stat = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekStat>();
    CatchWhatShows(game);
    if (stat.Curr() == 0) {
        TapIn(game, std::string(kDesktop) + "Icons/商店", 1);
        for (int switches = 0; switches < 8 && stat.Curr() == 0; ++switches) {
            TapIn(game, std::string(kShop) + (switches % 2 ? "Tabs/Booster" : "Tabs/Gifts"));
            if (UIHideAndSeekLeaf* leaf = Holding(); leaf && On(leaf->goRoot.Get())) TapIn(game, leaf->goRoot.Get(), 1.5);
        }
        TapIn(game, std::string(kShop) + "Close", 1);
    }
    ASSERT_EQ(stat.Curr(), 1);

    Launcher().Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).SetShowOption(0x100).Launch();
    game.Seconds(0.5);
    EXPECT_FALSE(On(Find(std::string(kDialog) + "AllFound")));
    auto rows = Find(std::string(kDialog) + "Targets")->GetComponentsInChildren<UI::Events::UIHideAndSeekTarget>();
    ASSERT_EQ(rows.size(), 3u);
    int marked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Target(), daily.Targets()[i]) << "in the controller's order";
        marked += On(rows[i]->goFound.Get());
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Find(std::string(kDialog) + "Stat")->GetComponent<Engine::Text>()->GetText(),
              "已抓捕\n<size=36><color=#f8dea4><i>1</i></color></size>次");

    auto steps = Find(std::string(kDialog) + "Bar/Steps")->GetComponentsInChildren<UI::Events::UIHideAndSeekStep>();
    ASSERT_EQ(steps.size(), 2u);
    Engine::GameObject& bar = *Find(std::string(kDialog) + "Bar");
    const auto barCorners = bar.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const float left = barCorners[0].x, width = barCorners[2].x - barCorners[0].x;
    const struct {
        float fraction;
        bool grey;
        Engine::Color32 pixel;
    } expected[] = {{1.0f / 3, false, {0xFF, 0xB0, 0x20, 255}}, {1.0f, true, {0xC9, 0xCD, 0xD4, 255}}};
    Draw();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Engine::Vector3 at = steps[i]->GetGameObject().GetTransform().Position();
        EXPECT_NEAR((at.x - left) / width, expected[i].fraction, 0.01) << i;
        EXPECT_EQ(steps[i]->grayScale.Get()->IsOn(), expected[i].grey) << i;
        // The reward's picture at its centre: the coin's face, in colour or grey.
        const Engine::Vector2 centre = CentreOf(*steps[i]->goClaimable.Get());
        EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt({centre.x + 30, centre.y}), expected[i].pixel, 12)) << i;
    }
    Screenshot("dialog-one-found");

    const std::int32_t coins = game.Count(kCoins);
    Tap(steps[0]->btnClaim.Get() ? &steps[0]->btnClaim.Get()->GetGameObject() : nullptr);
    game.Seconds(0.5);
    EXPECT_EQ(game.Count(kCoins), coins + 10);
    EXPECT_TRUE(On(steps[0]->goClaimed.Get()));
    EXPECT_FALSE(On(steps[0]->goClaimable.Get()));
    ConfirmGains(game);
    Engine::Testing::LogCapture log;
    Tap(&steps[0]->btnClaim.Get()->GetGameObject());
    game.Seconds(0.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HideAndSeekStat|已领取过奖励:0"));
    EXPECT_EQ(game.Count(kCoins), coins + 10);
    Screenshot("dialog-claimed");

    TapIn(game, std::string(kDialog) + "Close", 0.5);
    Launcher().Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).Launch();
    game.Seconds(0.5);
    EXPECT_EQ(Find(std::string(kDialog) + "Bar/Steps")->GetComponentsInChildren<UI::Events::UIHideAndSeekStep>().size(), 2u);
    EXPECT_EQ(Find(std::string(kDialog) + "Targets")->GetComponentsInChildren<UI::Events::UIHideAndSeekTarget>().size(), 3u);
}

// A target without avatar in the settings: the row shows without its picture, one error names
// the target; nothing else changes.
TEST_F(HideAndSeekScreensTest, ATargetWithoutAvatarIsNamedInOneError) {
    GameSession& game = OpenEvent();
    ASSERT_TRUE(game.Opened());
    auto& settings = game.Resolve<Config::HideAndSeekSettings>();
    auto& daily = game.Resolve<BusinessLogic::HideAndSeek::HideAndSeekDailyController>();
    ASSERT_FALSE(daily.Targets().empty());
    const HideAndSeekTarget first = daily.Targets().front();
    std::erase_if(settings.avatarMap, [&](const auto& entry) { return entry.Target == first; });
    Engine::Testing::LogCapture log;
    Launcher().Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).Launch();
    game.Seconds(0.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIHideAndSeekTarget]no avatar for target " + std::to_string(static_cast<int>(first))));
    EXPECT_EQ(Find(std::string(kDialog) + "Targets")->GetComponentsInChildren<UI::Events::UIHideAndSeekTarget>().size(), 3u);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
