// The new-year screens in the headless game over the sample content, through the real
// templates, input and services: the firecrackers and their red packs, the event's hub, the
// blessings, the entrance in the shop's header and the firecracker entrance on the desktop.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ChunjieSettings.h"
#include "definitions/channel/ChannelSettings.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Constants.h"
#include "framework/dialogs/UiManager.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/room/SignInDesk.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "definitions/defined/Signals.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/standins/StandInCloudArchiveApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "ui/events/UIChunjieEvent.h"
#include "ui/events/UIChunjieFire.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/events/UIFirecrackerEntrance.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = Brevant::BusinessLogic;
using FireId = BL::Chunjie::ChunjieEvent::FireId;

constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kBatteries = 108002001;
constexpr std::int32_t kGuaranteedCloth = 129005002;
constexpr std::int32_t kBatteryCommodity = 116005002;
constexpr std::int32_t kFirecracker = 140001001;
constexpr std::int32_t kBlessingLine = 129009003;
constexpr const char* kFire = "UiManagerDefault/DialogRoot/UIChunjieFireHelp";
constexpr const char* kHub = "UiManagerDefault/DialogRoot/UIChunjieEvent";
constexpr const char* kBlessings = "UiManagerDefault/DialogRoot/UIChunjieSignInEvent";

bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
template <class T>
Engine::GameObject* Of(const Engine::Ref<T>& ref) {
    T* c = ref.Get();
    return c ? &c->GetGameObject() : nullptr;
}
std::string TextOf(const Engine::Ref<Engine::Text>& ref) { return ref.Get() ? ref.Get()->GetText() : "<none>"; }

GameSessionOptions NewYear() {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

// What the red packs gave, as the statistics hear it.
struct Rewards {
    explicit Rewards(Engine::SignalBus& bus)
        : reward(bus.Connect<BL::Chunjie::OnChunjieFireRewardAcquiredSignal>([this](const auto& s) {
              got.push_back(s.Target ? s.Target->Id : 0);
              nums.push_back(s.Num);
          })),
          currency(bus.Connect<BL::Signals::OnAcquireCurrencySignal>([this](const auto& s) { reasons.push_back(s.Reason); })) {}
    std::vector<std::int32_t> got, nums;
    std::vector<std::string> reasons;
    Engine::SignalConnection reward, currency;
};

class NewYearScreensTest : public ScreenTest {
protected:
    // Below the game canvas, or null.
    static Engine::GameObject* Optional(const char* path) {
        Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
        return canvas ? canvas->FindByPath(path) : nullptr;
    }
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* ok = Optional("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
            if (!On(ok)) return;
            Tap(ok);
            game.Seconds(0.5);
        }
    }
    UI::Events::UIChunjieFire* OpenFire(GameSession& game) {
        Launcher().Prepare(Defined::UiDialogType("UIChunjieFireHelp"))
            .SetShowOption(static_cast<std::int32_t>(TK::GameBase::UiManager::ShowModalOption::HideEnabled))
            .Launch();
        game.Seconds(0.5);
        Engine::GameObject* dialog = Find(kFire);
        return dialog ? dialog->GetComponentInChildren<UI::Events::UIChunjieFire>() : nullptr;
    }
    std::string TipShown() {
        Engine::GameObject* tip = Optional("UiManagerTips/DialogRoot/TipNormal/Content");
        return On(tip) ? tip->GetComponent<Engine::Text>()->GetText() : std::string();
    }
};

// Normal lit: its frames, the countdown 3, 2, 1, 0 a second apart, the red pack claiming itself
// a second after 0 and waiting for its open button; opened: a coin or battery reward with its
// "e_cj_" reason. Vip lit and claimed at once by its button: the guaranteed cloth of the second
// lighting. Both hidden until the new day brings them back while the screen is open.
TEST_F(NewYearScreensTest, TheFirecrackersCountDownAndTheirRedPacksGrantTheDraw) {
    GameSession& game = OpenGame(NewYear());
    ASSERT_TRUE(game.Opened());
    ConfirmGains(game);
    Rewards rewards(game.Bus());
    UI::Events::UIChunjieFire* fire = OpenFire(game);
    ASSERT_NE(fire, nullptr);
    auto* help = Find(kFire)->GetComponent<UI::Events::UIChunjieFireHelp>();
    EXPECT_TRUE(help->Swinging());
    UI::Events::UIChunjieClaimRedPack& pack = *fire->uiClaimRedPack.Get();
    ASSERT_TRUE(On(Of(fire->btnNormal)));
    ASSERT_TRUE(On(Of(fire->btnVip)));
    EXPECT_FALSE(On(fire->goMask.Get()));
    Screenshot("firecrackers");

    Tap(Of(fire->btnNormal));
    EXPECT_FALSE(On(Of(fire->btnNormal)));
    EXPECT_TRUE(On(fire->goMask.Get()));
    EXPECT_TRUE(On(pack.goRoot.Get()));
    EXPECT_FALSE(On(pack.goRedPack.Get()));
    EXPECT_EQ(TextOf(pack.txtRemainSeconds), "3");
    game.Seconds(0.3, 1.0 / 60);
    EXPECT_TRUE(fire->gifPlayerNormal.Get()->IsPlaying());
    const std::filesystem::path during = Screenshot("countdown");
    EXPECT_FALSE(during.empty());
    // The claim button in its red, the countdown's digit above it.
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(*Of(pack.btnClaim)) + Engine::Vector2{-180, 0}),
                                         Engine::Color32{0xE8, 0x40, 0x2F, 0xFF}, 24));
    for (const char* shown : {"2", "1", "0"}) {
        game.Seconds(1, 1.0 / 60);
        EXPECT_EQ(TextOf(pack.txtRemainSeconds), shown);
        EXPECT_FALSE(On(pack.goRedPack.Get())) << shown;
    }
    game.Seconds(1, 1.0 / 60);
    EXPECT_TRUE(On(pack.goRedPack.Get())) << "claimed by itself a second after 0";
    EXPECT_FALSE(pack.btnClaim.Get()->Interactable());
    EXPECT_TRUE(rewards.got.empty()) << "waits for the open button";
    game.Seconds(0.5, 1.0 / 60);
    Screenshot("red-pack");

    const std::int32_t coins = game.Count(kCoins), batteries = game.Count(kBatteries);
    Tap(Of(pack.btnOpen));
    ASSERT_EQ(rewards.got.size(), 1u);
    const std::int32_t first = rewards.got.front();
    if (first == kCoins || first == kBatteries) {
        EXPECT_EQ(rewards.reasons, std::vector<std::string>{"e_cj_" + std::to_string(first)});
        EXPECT_EQ(game.Count(kCoins) + game.Count(kBatteries), coins + batteries + rewards.nums.front());
    } else {
        EXPECT_TRUE(rewards.reasons.empty()) << "a cloth is no currency";
        EXPECT_EQ(game.Count(first), 1) << first;
    }
    EXPECT_FALSE(On(fire->goMask.Get()));
    EXPECT_FALSE(On(pack.goRoot.Get()));
    game.Seconds(1, 1.0 / 60);
    EXPECT_FALSE(On(Of(fire->btnNormal))) << "once a day";
    ConfirmGains(game);

    Tap(Of(fire->btnVip));
    game.Seconds(0.5, 1.0 / 60);
    Tap(Of(pack.btnClaim));
    EXPECT_FALSE(pack.CountingDown());
    EXPECT_TRUE(On(pack.goRedPack.Get()));
    Tap(Of(pack.btnOpen));
    ASSERT_EQ(rewards.got.size(), 2u);
    EXPECT_EQ(rewards.got.back(), kGuaranteedCloth);
    EXPECT_EQ(game.Count(kGuaranteedCloth), 1);
    game.Seconds(1, 1.0 / 60);
    EXPECT_FALSE(On(Of(fire->btnNormal)));
    EXPECT_FALSE(On(Of(fire->btnVip)));

    game.Bus().Fire(BL::Signals::OnNewDayArrivedSignal(&game.Resolve<TK::Date::IDateTime>()));
    game.Frames(1);
    EXPECT_TRUE(On(Of(fire->btnNormal)));
    EXPECT_TRUE(On(Of(fire->btnVip)));
    EXPECT_EQ(game.Resolve<BL::Chunjie::ChunjieEvent>().Count(), 2);
}

// What the red pack does with each kind of reward: an item that is no currency gives only the
// reward signal; a commodity is delivered as purchases, each while it can be bought; a draw
// with nothing to give grants nothing, warns with the lighting's count and hides the mask;
// a firecracker without frames is not lit.
TEST_F(NewYearScreensTest, TheRedPackDeliversEachKindOfRewardAndRefusesWhatItCannot) {
    GameSession& game = OpenGame(NewYear());
    ASSERT_TRUE(game.Opened());
    ConfirmGains(game);
    auto& settings = game.Resolve<Config::ChunjieFireSettings>();
    auto& event = game.Resolve<BL::Chunjie::ChunjieEvent>();
    UI::Events::UIChunjieFire* fire = OpenFire(game);
    ASSERT_NE(fire, nullptr);
    UI::Events::UIChunjieClaimRedPack& pack = *fire->uiClaimRedPack.Get();

    struct Case {
        const char* name;
        std::int32_t record;  // 0: an empty pool
        std::int32_t num;
        std::vector<std::int32_t> heard;
        std::int32_t item;  // whose count grows by `gained`
        std::int32_t gained;
    };
    const std::vector<Case> cases = {
        {"an item", kFirecracker, 2, {kFirecracker}, kFirecracker, 2},
        {"a commodity", kBatteryCommodity, 2, {kBatteryCommodity}, kBatteries, 2},
        {"nothing", 0, 0, {}, kCoins, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.GuaranteedRewards.clear();
        settings.RewardPool.clear();
        if (c.record) {
            Config::ItemDataWeightV2 entry;
            entry.Config.ItemId = c.record;
            entry.Num = c.num;
            entry.Weight = 1;
            settings.RewardPool.push_back(entry);
        }
        event.Reset();
        game.Frames(1);
        Rewards rewards(game.Bus());
        Engine::Testing::LogCapture log;
        const std::int32_t before = game.Count(c.item);
        Tap(Of(fire->btnNormal));
        Tap(Of(pack.btnClaim));
        Tap(Of(pack.btnOpen));
        EXPECT_EQ(rewards.got, c.heard);
        if (c.record == kFirecracker) {
            EXPECT_TRUE(rewards.reasons.empty()) << "no currency";
        }
        EXPECT_EQ(game.Count(c.item), before + c.gained);
        EXPECT_FALSE(On(fire->goMask.Get()));
        EXPECT_EQ(CountLines(log, "nothing can be given for lighting " + std::to_string(event.Count())), c.record ? 0u : 1u);
        game.Seconds(1, 1.0 / 60);
        ConfirmGains(game);
    }

    // Without its frames the Vip firecracker is not lit: nothing counted, nothing shown.
    const std::int32_t count = event.Count();
    fire->gifPlayerVip.Get()->sprites.clear();
    Engine::Testing::LogCapture log;
    Tap(Of(fire->btnVip));
    EXPECT_EQ(CountLines(log, "the Vip firecracker has no frame sequence"), 1u);
    EXPECT_EQ(event.Count(), count);
    EXPECT_TRUE(event.CanFire(FireId::Vip));
    EXPECT_FALSE(On(fire->goMask.Get()));
}

// The hub's buttons: without the room app the anonymous chats and the sign-in only tip; the
// red packet opens the firecrackers and hides the hub. The blessings at the event's second day:
// not signed in, 0 of 3; signed in, 1; once the goal is reached the reward is claimed once and
// its mark stays.
TEST_F(NewYearScreensTest, TheHubAndTheBlessingsFollowTheSignInDays) {
    GameSession& game = OpenGame(NewYear());
    ASSERT_TRUE(game.Opened());
    ConfirmGains(game);
    auto& inventory = game.Resolve<TK::GameBase::IItemUpdater>();
    ASSERT_FALSE(inventory.HasItem(::Constants::InteractionRoomAppId)) << "the sample story has not reached the room";

    Launcher().Launch(Defined::UiDialogType("UIChunjieEvent"));
    game.Seconds(0.5);
    auto* hub = Find(kHub)->GetComponent<UI::Events::UIChunjieEvent>();
    Screenshot("hub");
    Tap(Of(hub->btnOpenAnonymousChat));
    game.Seconds(0.3);
    EXPECT_EQ(TipShown(), "渣堆尚未解锁，请先体验主线");
    EXPECT_TRUE(On(&hub->GetGameObject())) << "the hub stays";
    game.Seconds(2.5);

    Tap(Of(hub->btnOpenSignInApp));
    game.Seconds(0.5);
    EXPECT_FALSE(On(&hub->GetGameObject()));
    auto* blessings = Find(kBlessings)->GetComponent<UI::Events::UIChunjieSignInEvent>();
    EXPECT_EQ(TextOf(blessings->txtTip), "今日未接受祝福");
    EXPECT_EQ(TextOf(blessings->txtStat), "已祝福\n<size=36><color=#CE3841><i>0</i></color></size>次");
    EXPECT_FALSE(On(Of(blessings->btnClaim)));
    EXPECT_FALSE(On(blessings->goClaimed.Get()));
    Screenshot("blessings");
    Tap(Of(blessings->btnSignIn));
    game.Seconds(0.3);
    EXPECT_EQ(TipShown(), "渣堆尚未解锁，请先体验主线");
    EXPECT_TRUE(On(&blessings->GetGameObject()));

    // Signed in today (as the cat's room does), and the goal lowered to that one day.
    ASSERT_TRUE(game.Resolve<BL::InteractiveRoom::SignInDesk>().TryToSignIn());
    game.Resolve<Config::ChunjieSettings>().SignInDays = 1;
    blessings->RefreshUi();
    EXPECT_EQ(TextOf(blessings->txtTip), "今日已接受祝福");
    EXPECT_EQ(blessings->Count(), 1);
    ASSERT_TRUE(On(Of(blessings->btnClaim)));
    Tap(Of(blessings->btnClaim));
    EXPECT_TRUE(inventory.HasItem(kBlessingLine));
    EXPECT_FALSE(On(Of(blessings->btnClaim)));
    EXPECT_TRUE(On(blessings->goClaimed.Get()));
    game.Seconds(0.5);
    Screenshot("blessings-claimed");
    blessings->Hide();
    game.Seconds(0.5);
    ConfirmGains(game);

    // The red packet: the firecrackers, the hub gone.
    Launcher().Launch(Defined::UiDialogType("UIChunjieEvent"));
    game.Seconds(0.5);
    Tap(Of(hub->btnRedPacket));
    game.Seconds(0.5);
    EXPECT_FALSE(On(&hub->GetGameObject()));
    EXPECT_TRUE(On(Find(kFire)));
}

// The sign-in days counted inside the period, its end day left out; the tip by the last day.
TEST(NewYearBlessingsTest, TheCountKeepsToThePeriod) {
    using UI::Events::UIChunjieSignInEvent;
    const Engine::DateTime start(2024, 1, 25, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    const Engine::DateTime end(2024, 2, 25, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    struct Case {
        std::vector<std::string> dates;
        std::int32_t count;
    } cases[] = {
        {{}, 0},
        {{"2024-01-24"}, 0},
        {{"2024-01-25", "2024-02-01"}, 2},
        {{"2024-02-24", "2024-02-25"}, 1},
        {{"2024-02-26"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UIChunjieSignInEvent::CountSignIns(c.dates, start, end), c.count) << c.dates.size();
}

// The entrance in the shop's header decides once, when the shop first opens: shown inside the
// period, hidden after its end day's first instant and for a channel the settings hide; its
// launcher opens the hub.
class NewYearEntranceTest : public NewYearScreensTest {
protected:
    void Check(const char* date, bool hiddenChannel, bool shown) {
        GameSessionOptions options;
        options.debugDate = date;
        GameSession& game = OpenGame(options);
        ASSERT_TRUE(game.Opened());
        auto& settings = game.Resolve<Config::ChunjieSettings>();
        EXPECT_EQ(settings.StartDate, "2024-01-25") << "downloaded at the start";
        EXPECT_EQ(settings.SignInDays, 3);
        if (hiddenChannel) {
            auto& channel = game.Resolve<Config::ChannelSettings>();
            settings.HiddenChannels = {Defined::ChannelIdName(channel.GetChannelId())};
        }
        ConfirmGains(game);
        Apps().Launch(::Constants::ShopAppId);
        game.Seconds(0.5);
        Engine::GameObject* header = Find("UiManagerApps/DialogRoot/UIShop/SafeArea/ChunjieEvent");
        ASSERT_NE(header, nullptr);
        auto* entrance = header->GetComponent<UI::Events::UIChunjieEventSwitch>();
        EXPECT_EQ(On(entrance->goRoot.Get()), shown);
        if (!shown) return;
        Screenshot("shop-entrance");
        Tap(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/ChunjieEvent/Entrance/Launcher"));
        game.Seconds(0.5);
        EXPECT_TRUE(On(Find(kHub)));
    }
};

TEST_F(NewYearEntranceTest, ShownInsideThePeriod) { Check("2024-01-26 10:00:00", false, true); }
TEST_F(NewYearEntranceTest, HiddenAfterTheEndDaysFirstInstant) { Check("2024-02-25 00:00:01", false, false); }
TEST_F(NewYearEntranceTest, HiddenForAHiddenChannel) { Check("2024-01-26 10:00:00", true, false); }

// A failed download warns with the file, the failure's code and message; the settings keep
// what the last download gave.
TEST_F(NewYearScreensTest, AFailedDownloadWarnsAndKeepsTheSettings) {
    GameSession& game = OpenGame(NewYear());
    ASSERT_TRUE(game.Opened());
    auto& settings = game.Resolve<Config::ChunjieSettings>();
    ASSERT_EQ(settings.EndDate, "2024-02-25");
    game.Resolve<StandIns::StandInCloudArchiveApi>().RejectConfigFile("Chunjie.json", 503, "busy");
    Engine::Testing::LogCapture log;
    auto* init = Engine::GameObject::Find("SceneContext/ChunjieSettings")->GetComponent<UI::Events::InitializeChunjieSettings>();
    ASSERT_NE(init, nullptr);
    init->DownloadConfig();
    EXPECT_EQ(CountLines(log, "Chunjie.json was not downloaded: 503 busy"), 1u);
    EXPECT_EQ(settings.EndDate, "2024-02-25");
    EXPECT_EQ(settings.SignInDays, 3);
}

// The desktop's firecracker entrance follows the firecrackers held.
TEST_F(NewYearScreensTest, TheDesktopShowsTheFirecrackersHeld) {
    GameSession& game = OpenGame(NewYear());
    ASSERT_TRUE(game.Opened());
    ConfirmGains(game);
    Engine::GameObject* root = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Firecracker/Entrance");
    EXPECT_FALSE(On(root));
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kFirecracker, 3);
    game.Seconds(1);
    ConfirmGains(game);
    EXPECT_TRUE(On(root));
    EXPECT_EQ(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Firecracker/Entrance/Num")->GetComponent<Engine::Text>()->GetText(), "3");
    Screenshot("desktop-firecrackers");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
