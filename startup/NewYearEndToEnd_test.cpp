// The new-year event as a player meets it: the headless game through its start-up on the
// second day of the event (2024-01-26 10:00, the clock calibrated), the sample story brought
// past S2 so that the room is owned, then taps only through the real templates and services:
// the shop's header shows the event's entrance, its hub leads to the firecrackers and their red
// pack, to hide-and-seek, whose character the shop's leaf showed, to the blessings, which the
// cat's stroke in its room counts, and to the anonymous chats' page, which the server's text
// fills; the Qixi entrance stays hidden in January.

#include <string>

#include <gtest/gtest.h>

#include "config/ChunjieSettings.h"
#include "definitions/configs/EventSettings.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/room/SignInDesk.h"
#include "logic/signals/EventSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Slider.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/events/UIHideAndSeek.h"
#include "ui/events/UIQixiEvent.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = Brevant::BusinessLogic;

constexpr std::int32_t kS1 = 109001001, kS2 = 109001002;
constexpr std::int32_t kRoom = 101001016, kCoins = 108001002;
constexpr const char* kDesktop = "UiManagerApps/DialogRoot/Desktop/SafeArea/";
constexpr const char* kShop = "UiManagerApps/DialogRoot/UIShop/SafeArea/";
constexpr const char* kHub = "UiManagerDefault/DialogRoot/UIChunjieEvent/";
constexpr const char* kFire = "UiManagerDefault/DialogRoot/UIChunjieFireHelp/";
constexpr const char* kBlessings = "UiManagerDefault/DialogRoot/UIChunjieSignInEvent/";
constexpr const char* kRoomView = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";

class NewYearEndToEndTest : public ScreenTest {
protected:
    static std::string P(const char* base, const char* rest) { return std::string(base) + rest; }
    // A dialog's own object: its path without the closing '/'.
    static std::string Dialog(const char* base) {
        const std::string path(base);
        return path.substr(0, path.size() - 1);
    }
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static Engine::GameObject* Optional(const std::string& path) {
        Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
        return canvas ? canvas->FindByPath(path) : nullptr;
    }
    std::string TextAt(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    void TapIn(GameSession& game, const std::string& path, double seconds = 0.5) {
        Engine::GameObject* target = Find(path);
        ASSERT_TRUE(On(target)) << path;
        // A tap that something else on top would take is a fault of the run, not of the screen.
        ASSERT_TRUE(Uncovered(*target)) << path << " is covered";
        Tap(target);
        game.Seconds(seconds, 1.0 / 60);
    }
    // The gains' notices, a dress-up item's own among them.
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* ok = Optional("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
            if (!On(ok)) ok = Optional("UiManagerDefault/DialogRoot/UIUnlockDressUpItem/Card/Confirm");
            if (!On(ok)) return;
            Tap(ok);
            game.Seconds(1);
        }
    }
    static UI::Events::UIHideAndSeekLeaf* Holding() {
        for (auto* leaf : Engine::GameObject::Find("SceneContext/Canvas")->GetComponentsInChildren<UI::Events::UIHideAndSeekLeaf>(true))
            if (leaf->Target() != Defined::HideAndSeekTarget::NotSpecified) return leaf;
        return nullptr;
    }
    void OpenAndCloseSettings(GameSession& game) {
        TapIn(game, P(kDesktop, "Icons/设置"), 1);
        TapIn(game, "UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close", 1);
    }
    void OpenHubFromShop(GameSession& game) {
        ASSERT_TRUE(On(Find(P(kShop, "ChunjieEvent/Entrance")))) << "the entrance in the shop's header";
        TapIn(game, P(kShop, "ChunjieEvent/Entrance/Launcher"));
        ASSERT_TRUE(On(Find(Dialog(kHub))));
    }
};

TEST_F(NewYearEndToEndTest, TheNewYearEventFromTheShopsHeader) {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    ASSERT_TRUE(game.FinishSchedule(kS1));
    {
        StoryPlayer story(game);
        ASSERT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
    }
    ASSERT_TRUE(game.FinishSchedule(kS2));
    game.Seconds(1);
    ConfirmGains(game);
    ASSERT_TRUE(game.Inventory().HasItem(kRoom));
    // The downloads at the start: the local service's new-year file.
    const auto& settings = game.Resolve<Config::ChunjieSettings>();
    ASSERT_EQ(settings.SignInDays, 3);
    ASSERT_TRUE(settings.IsRunning(game.Now()));

    // Hide-and-seek: what the start's openings brought out is caught first; then the desktop
    // shown twice (an app opened and closed) and the shop: its leaf shows a character; a tap
    // finds it, "已找到" + its name + "!" for a second, the leaf fading.
    auto& stat = game.Resolve<BL::HideAndSeek::HideAndSeekStat>();
    if (UI::Events::UIHideAndSeekLeaf* early = Holding(); early && On(early->goRoot.Get())) {
        Tap(early->goRoot.Get());
        game.Seconds(1.5);
    }
    const std::int32_t foundBefore = stat.Curr();
    OpenAndCloseSettings(game);
    OpenAndCloseSettings(game);
    TapIn(game, P(kDesktop, "Icons/商店"), 1);
    ASSERT_NE(Find(P(kShop, "Booster/HideAndSeekLeaf")), nullptr);
    auto* leaf = Find(P(kShop, "Booster/HideAndSeekLeaf"))->GetComponent<UI::Events::UIHideAndSeekLeaf>();
    ASSERT_TRUE(On(leaf->goRoot.Get())) << "the shop's leaf shows a character";
    const std::string name = game.Resolve<Config::HideAndSeekSettings>().GetName(leaf->Target());
    Screenshot("shop");
    Tap(leaf->goRoot.Get());
    game.Seconds(0.25, 1.0 / 60);
    Engine::GameObject* tip = Find("UiManagerDefault/DialogRoot/UIHideAndSeekFoundTip");
    ASSERT_TRUE(On(tip));
    EXPECT_EQ(tip->GetComponent<UI::Events::UIHideAndSeekFoundTip>()->txtName.Get()->GetText(), "已找到" + name + "!");
    game.Seconds(1.5, 1.0 / 60);
    EXPECT_FALSE(On(tip));
    EXPECT_FALSE(On(leaf->goRoot.Get()));
    EXPECT_EQ(stat.Curr(), foundBefore + 1);

    // The shop's header: the new-year entrance, not the Qixi one; it opens the hub.
    EXPECT_FALSE(On(Find(P(kShop, "QixiEntrance/Entrance")))) << "January";
    OpenHubFromShop(game);
    Screenshot("hub");

    // The red packet: both firecrackers; Normal lit: its frames, 3, 2, 1, 0, the red pack
    // claiming itself, then opened: the seeded draw's reward granted, Normal gone for the day.
    std::int32_t heard = 0, heardNum = 0;
    auto rewards = game.Bus().Connect<BL::Chunjie::OnChunjieFireRewardAcquiredSignal>([&](const auto& s) {
        heard = s.Target ? s.Target->Id : 0;
        heardNum = s.Num;
    });
    TapIn(game, P(kHub, "RedPacket"));
    EXPECT_FALSE(On(Optional(Dialog(kHub))));
    ASSERT_TRUE(On(Find(P(kFire, "Fire/Normal"))));
    ASSERT_TRUE(On(Find(P(kFire, "Fire/Vip"))));
    Tap(Find(P(kFire, "Fire/Normal")));
    EXPECT_EQ(TextAt(P(kFire, "Fire/RedPack/Root/Remain")), "3");
    game.Seconds(0.25, 1.0 / 60);
    EXPECT_TRUE(On(Find(P(kFire, "Fire/BurstNormal")))) << "its frames";
    Screenshot("countdown");
    for (const char* shown : {"2", "1", "0"}) {
        game.Seconds(1, 1.0 / 60);
        EXPECT_EQ(TextAt(P(kFire, "Fire/RedPack/Root/Remain")), shown);
    }
    EXPECT_FALSE(On(Find(P(kFire, "Fire/RedPack/Pack"))));
    game.Seconds(1, 1.0 / 60);
    ASSERT_TRUE(On(Find(P(kFire, "Fire/RedPack/Pack")))) << "claimed by itself";
    const std::int32_t count = game.Resolve<BL::Chunjie::ChunjieEvent>().Count();
    EXPECT_EQ(count, 1);
    TapIn(game, P(kFire, "Fire/RedPack/Pack/Open"), 1);
    ASSERT_NE(heard, 0) << "a reward";
    EXPECT_GE(game.Count(heard), heardNum);
    EXPECT_FALSE(On(Find(P(kFire, "Fire/Normal"))));
    EXPECT_TRUE(On(Find(P(kFire, "Fire/Vip"))));
    // The gains' notice comes over the firecrackers and takes the taps until it is confirmed.
    ConfirmGains(game);
    TapIn(game, P(kFire, "Close"), 1);
    Screenshot("back-in-shop");

    // Hide-and-seek from the hub: the found mark, the count, the first step claimable; claimed:
    // 10 coins and the claimed mark.
    OpenHubFromShop(game);
    TapIn(game, P(kHub, "HideAndSeek"));
    const char* dialog = "UiManagerDefault/DialogRoot/UIHideAndSeekEvent/Card/";
    ASSERT_TRUE(On(Find(P(dialog, "Targets"))));
    int marked = 0;
    for (auto* row : Find(P(dialog, "Targets"))->GetComponentsInChildren<UI::Events::UIHideAndSeekTarget>()) marked += On(row->goFound.Get());
    EXPECT_EQ(marked, foundBefore + 1);
    EXPECT_EQ(TextAt(P(dialog, "Stat")),
              "已抓捕\n<size=36><color=#f8dea4><i>" + std::to_string(foundBefore + 1) + "</i></color></size>次");
    auto steps = Find(P(dialog, "Bar/Steps"))->GetComponentsInChildren<UI::Events::UIHideAndSeekStep>();
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(On(steps[0]->goClaimable.Get()));
    Screenshot("hide-and-seek");
    const std::int32_t coins = game.Count(kCoins);
    Tap(&steps[0]->btnClaim.Get()->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(game.Count(kCoins), coins + 10);
    EXPECT_TRUE(On(steps[0]->goClaimed.Get()));
    ConfirmGains(game);
    TapIn(game, P(dialog, "Close"), 1);

    // The blessings: not yet today, 0 of 3; the sign-in leads to the cat's room; one stroke
    // and the blessings say so, 1 of 3.
    OpenHubFromShop(game);
    TapIn(game, P(kHub, "SignIn"));
    EXPECT_EQ(TextAt(P(kBlessings, "Tip")), "今日未接受祝福");
    ASSERT_TRUE(On(Find(P(kBlessings, "Bar"))));
    auto* bar = Find(P(kBlessings, "Bar"))->GetComponent<Engine::Slider>();
    EXPECT_EQ(bar->MaxValue(), 3);
    EXPECT_EQ(bar->Value(), 0);
    Screenshot("blessings");
    TapIn(game, P(kBlessings, "SignIn"), 1);
    EXPECT_FALSE(On(Optional(Dialog(kBlessings))));
    ASSERT_TRUE(On(Find("UiManagerApps/DialogRoot/UIInteractionRoom")));
    ASSERT_TRUE(On(Find(P(kRoomView, "Contact/Cat/Stroke")))) << "the room opens on the cat";
    TapIn(game, P(kRoomView, "Contact/Cat/Stroke"));
    EXPECT_EQ(game.Resolve<BL::InteractiveRoom::SignInDesk>().SignInDates().size(), 1u);
    ConfirmGains(game);
    TapIn(game, P(kRoomView, "Close"), 1);
    OpenHubFromShop(game);
    TapIn(game, P(kHub, "SignIn"));
    EXPECT_EQ(TextAt(P(kBlessings, "Tip")), "今日已接受祝福");
    EXPECT_EQ(bar->Value(), 1);
    Screenshot("blessed");
    TapIn(game, P(kBlessings, "Close"), 1);

    // The anonymous chats' page: its record's text replaced once the server's file arrived.
    OpenHubFromShop(game);
    TapIn(game, P(kHub, "AnonymousChat"));
    Engine::GameObject* shown = Find("UiManagerDefault/DialogRoot/UIMarketingEvent");
    ASSERT_TRUE(On(shown));
    auto* page = shown->GetComponent<UI::Events::UIMarketingEvent>();
    EXPECT_EQ(page->txtDesc.Get()->GetText(), "春节期间，匿名聊天上新：每天都有人在互动室里等你说说心里话。");
    Screenshot("anonymous-chats");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
