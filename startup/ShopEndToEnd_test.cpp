// A player's afternoon in the shop, by taps only: the story brought past its first chat (the
// shop app granted) on Friday 2024-01-26 10:00, the shop reached from the desktop, a booster
// bought, the daily box refused for want of coins, a coin video watched, batteries bought with
// every coin left; then a second run over the same folder finds it all as it was left, and
// the coin card, cooled down, pays nothing for a video closed early and pays for the next.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/commodity/ItemCommodity.h"
#include "platform/device/RewardedVideoSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "startup/standins/StandInAdNetwork.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/shop/UIExchangeHp.h"
#include "ui/shop/UIShop.h"

namespace Brevant::Installers {
namespace {

using Testing::GameSession;

constexpr std::int32_t kShopApp = 101001014, kCoins = 108001002, kBatteries = 108002001;
constexpr std::int32_t kUnlimited = 116002001, kBirthday = 116004001, kCoinBag = 116005001, kBlindBox = 116006001,
                       kCoinAd = 116005003;
constexpr const char* kShop = "UiManagerApps/DialogRoot/UIShop/SafeArea/";

class ShopEndToEndTest : public Testing::ScreenTest {
protected:
    Testing::GameSessionOptions Friday() {
        Testing::GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        return options;
    }
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    bool Shown(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    bool DialogUp(const char* name) {
        const TK::GameBase::UiDialog* top = Manager("UiManagerDefault").TopDialog();
        return top && top->GetGameObject().GetName() == name;
    }
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = nullptr;
        if (top) content = top->GetGameObject().FindChild("Content");
        if (top && !content) content = top->GetGameObject().FindByPath("Body/Content");
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Every tip that comes up within the seconds, in order.
    std::vector<std::string> TipsFor(GameSession& game, double seconds) {
        std::vector<std::string> seen;
        const TK::GameBase::UiDialog* last = nullptr;
        for (double t = 0; t < seconds; t += 0.1) {
            const TK::GameBase::UiDialog* top = Manager("UiManagerTips").TopDialog();
            if (top && top != last) seen.push_back(TopTip());
            last = top;
            game.Seconds(0.1, 0.1);
        }
        return seen;
    }
    UI::Shop::UIShop& Shop() { return *Find("UiManagerApps/DialogRoot/UIShop")->GetComponent<UI::Shop::UIShop>(); }
    Engine::GameObject* Card(bool booster, int index) {
        UI::Shop::UICommodityGrid* grid = (booster ? Shop().uiGoldenFingerCommodityGrid : Shop().uiAllCommodityGrid).Get();
        auto* cell = grid ? grid->GetCellViewsHolderIfVisible(index) : nullptr;
        return cell && cell->Root() ? &cell->Root()->GetGameObject() : nullptr;
    }
    static Engine::GameObject* Part(Engine::GameObject* card, const char* child) {
        return card ? card->FindByPath(child) : nullptr;
    }
    static bool Shown(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static std::string TextOf(Engine::GameObject* go) {
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // A gain's pop-up goes by its confirm button.
    void ConfirmGain(GameSession& game) {
        for (int i = 0; i < 3 && DialogUp("UICommonAcquireItem"); ++i) {
            Tap(Manager("UiManagerDefault").TopDialog()->GetGameObject().FindByPath("Card/Confirm"));
            game.Seconds(1);
        }
    }
    std::size_t Saves() const { return Testing::CountLines(log_, "EasySaveArchive save."); }
};

TEST_F(ShopEndToEndTest, BoosterBoxVideoAndExchangeByTapsThenTheNextRunFindsThemAsLeft) {
    float coolDownLeft = 0;
    {
        GameSession& game = OpenGame(Friday());
        ASSERT_TRUE(game.Opened());
        Testing::StoryPlayer story(game);
        ASSERT_TRUE(story.PlayFirstChat("好啊"));
        ASSERT_TRUE(game.Inventory().HasItem(kShopApp)) << "the first chat grants the shop";
        ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
        // What the story has unlocked in the shop by then, and the player's 100 coins.
        for (std::int32_t id : {kUnlimited, kBirthday, kCoinBag, kBlindBox, kCoinAd}) game.Request().AcquireItem(id, 1);
        game.Request().RemoveItem(kCoins);
        game.Request().AcquireItem(kCoins, 100);
        game.Seconds(1);
        ConfirmGain(game);
        ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
        const std::int32_t batteries = game.Count(kBatteries);

        // The shop from the desktop: the booster tab.
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/商店"));
        game.Seconds(1);
        ASSERT_TRUE(Apps().IsAppAlive(kShopApp));
        EXPECT_TRUE(Shown(std::string(kShop) + "Booster"));
        EXPECT_EQ(TextOf(std::string(kShop) + "Counters/Coins/Num"), "100");

        // The unlimited batteries for 60.
        const std::size_t saves = Saves();
        Engine::GameObject* booster = Card(true, 0);
        ASSERT_NE(booster, nullptr);
        Tap(Part(booster, "Buy"));
        EXPECT_EQ(game.Count(kCoins), 40);
        EXPECT_EQ(Saves(), saves + 1);
        game.Frames(2);
        EXPECT_TRUE(Shown(Part(booster, "SoldOut"))) << "a frame later";
        EXPECT_TRUE(Shown(std::string(kShop) + "Counters/Batteries/Infinite"));
        const std::vector<std::string> tips = TipsFor(game, 12);
        EXPECT_EQ(std::count(tips.begin(), tips.end(), "60"), 1) << "one coin tip";
        Tap(Part(booster, "Buy"));
        game.Frames(2);
        EXPECT_EQ(TopTip(), "已超过限购次数");
        EXPECT_EQ(game.Count(kCoins), 40) << "nothing spent";

        // The gift tab: the daily box is too dear, and the coin source opens.
        Tap(Find(std::string(kShop) + "Tabs/Gifts"));
        game.Seconds(4);
        ASSERT_EQ(Shop().Models().gift.size(), 4u);
        Tap(Part(Card(false, 3), "Buy"));
        game.Frames(2);
        EXPECT_EQ(TopTip(), "金币不足");
        game.Seconds(1);
        ASSERT_TRUE(DialogUp("UIGCoinSource"));
        Tap(Find("UiManagerDefault/DialogRoot/UIGCoinSource/Close"));
        game.Seconds(1);

        // The coin video.
        Engine::GameObject* ad = Card(false, 0);
        Tap(Part(ad, "Watch"));
        EXPECT_TRUE(DialogUp("UILoadingIndicator"));
        game.Seconds(1);
        EXPECT_EQ(game.Count(kCoins), 90);
        ConfirmGain(game);
        EXPECT_TRUE(Shown(Part(ad, "CoolDown")));
        EXPECT_LE(std::stoi(TextOf(Part(ad, "CoolDown/Label"))), 30);

        // Closed and opened again: the seconds left.
        Tap(Find(std::string(kShop) + "Close"));
        game.Seconds(2);
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/商店"));
        game.Seconds(1);
        Tap(Find(std::string(kShop) + "Tabs/Gifts"));
        game.Seconds(1);
        ad = Card(false, 0);
        EXPECT_TRUE(Shown(Part(ad, "CoolDown")));
        EXPECT_LT(std::stoi(TextOf(Part(ad, "CoolDown/Label"))), 28);

        // Batteries for every coin: the dialog opens at 25 and clamps to 9.
        Tap(Find(std::string(kShop) + "Counters/Batteries"));
        game.Seconds(1);
        ASSERT_TRUE(DialogUp("UIHpSource"));
        Tap(Find("UiManagerDefault/DialogRoot/UIHpSource/Exchange/Button"));
        game.Seconds(1);
        ASSERT_TRUE(DialogUp("UIExchangeHpByGCoin"));
        const std::string exchange = "UiManagerDefault/DialogRoot/UIExchangeHpByGCoin/";
        EXPECT_EQ(TextOf(exchange + "Amount/Count"), "9");
        EXPECT_FALSE(Shown(exchange + "Amount/Add"));
        Tap(Find(exchange + "Buttons/Exchange"));
        EXPECT_EQ(game.Count(kBatteries), batteries + 9);
        EXPECT_EQ(game.Count(kCoins), 0);
        const std::vector<std::string> after = TipsFor(game, 12);
        EXPECT_NE(std::find(after.begin(), after.end(), "成功兑换9个小电池"), after.end());
        EXPECT_EQ(Engine::FindObjectOfType<UI::Shop::UIExchangeHpByGCoin>(), nullptr) << "closed";
        coolDownLeft = std::stof(TextOf(Part(ad, "CoolDown/Label")));
        Close();
    }

    GameSession& game = OpenGame(Friday());
    ASSERT_TRUE(game.Opened());
    EXPECT_EQ(game.Count(kCoins), 0);
    EXPECT_GE(game.Count(kBatteries), 9);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    Apps().Launch(kShopApp);
    game.Seconds(1);
    EXPECT_TRUE(Shown(Part(Card(true, 0), "SoldOut")));
    Tap(Find(std::string(kShop) + "Tabs/Gifts"));
    game.Seconds(1);
    Engine::GameObject* ad = Card(false, 0);
    ASSERT_TRUE(Shown(Part(ad, "CoolDown"))) << "the cool-down ran on";
    EXPECT_LE(std::stof(TextOf(Part(ad, "CoolDown/Label"))), coolDownLeft);

    // Once it has run out, a video closed early pays nothing and cools down all the same; the
    // next one watched to its end pays again.
    game.Seconds(coolDownLeft + 1);
    ASSERT_FALSE(Shown(Part(ad, "CoolDown")));
    game.Resolve<StandIns::StandInAdNetwork>().Sdk().ScriptShow(Engine::AdShowScript::CloseWithoutReward());
    Tap(Part(ad, "Watch"));
    const std::vector<std::string> early = TipsFor(game, 2);
    EXPECT_NE(std::find(early.begin(), early.end(), "广告播放异常，请稍后重试"), early.end());
    EXPECT_EQ(game.Count(kCoins), 0);
    EXPECT_EQ(game.Inventory().GetItem<BusinessLogic::Commodity::ItemCommodity>(kCoinAd)->PurchasedCount(), 1);
    ASSERT_TRUE(Shown(Part(ad, "CoolDown")));
    game.Seconds(31);
    ASSERT_FALSE(Shown(Part(ad, "CoolDown")));
    Tap(Part(ad, "Watch"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 50);
    EXPECT_TRUE(Shown(Part(ad, "CoolDown")));
}

}  // namespace
}  // namespace Brevant::Installers
