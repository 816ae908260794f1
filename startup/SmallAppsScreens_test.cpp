// The phone's small apps in the real game, reached through the app launcher and used by taps,
// drawn at 1080 x 2340: the battery smith, the redeem codes, the treasure app, the bills and
// the double-reward notice; then all of them in one run by taps after the story's second step.

#include <algorithm>
#include <memory>
#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/CountingItem.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/timer/Timer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/text/Text.h"
#include "startup/standins/StandInExchangeRewardApi.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "ui/shop/UIBatterySmith.h"
#include "ui/shop/UIBill.h"
#include "ui/shop/UIExchangeReward.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UITreasure.h"
#include "definitions/defined/Enums.h"
#include "platform/ui/widgets/Button.h"
#include "platform/dialogue/DialogueTree.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/shop/UIShop.h"
#include "ui/slap/UISlapGame.h"
#include "startup/testing/StoryPlayer.h"

namespace Brevant::Installers::Testing {
namespace {

using BusinessLogic::BatterySmith;
using Engine::Testing::PixelIs;

// Item ids; the smith's id serves both to grant the item and to launch the app, so the two calls
// must stay on the same number.
constexpr std::int32_t kSmithApp = 101001018, kBatteries = 108002001;
// The two bar colours are compared with pixels of the drawn screen, so a change of the bar's look
// has to be made here too.
constexpr Engine::Color32 kBarFill{0xFF, 0xB0, 0x20, 255};
constexpr Engine::Color32 kBarTrack{0xE5, 0xE6, 0xEB, 255};

// Base of the fixtures below. It adds readers for dialogs addressed by scene path, a recorder for
// tips and a way past gain pop-ups. The checks read what the screen holds at that moment, so a
// test has to let game time pass before it looks at anything that opens or closes over time.
class SmallAppsScreensTest : public ScreenTest {
protected:
    // A path that finds nothing gives an empty string, so a comparison with a real text fails
    // cleanly, while a comparison with "" would also pass for a missing object. The object found
    // must carry a Text, since the component is used without a check.
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // False both for an object that is missing and for one that is switched off itself or through
    // a parent. EXPECT_FALSE on it therefore does not prove that the path exists; the tests pair
    // it with paths they also expect to be shown.
    bool Shown(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    // The text of the tip now on top, or an empty string when there is none. Tips come in two
    // layouts: the text sits directly under the dialog as Content, or one level down as
    // Body/Content, and the second is tried only when the first is absent.
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = nullptr;
        if (top) content = top->GetGameObject().FindChild("Content");
        if (top && !content) content = top->GetGameObject().FindByPath("Body/Content");
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Every tip that comes up within the seconds, in order (told by the dialogs' showing signal:
    // one tip object may show twice in a row).
    std::vector<std::string> TipsFor(GameSession& game, double seconds) {
        // The handler writes into this list by reference, so the list is declared before the
        // connection and outlives it.
        std::vector<std::string> seen;
        Engine::SignalConnection heard = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([&](const auto& s) {
            const TK::GameBase::UiDialog* tip = s.Dialog.Get();
            // The signal is sent for dialogs in general, so only the one on top of the tips
            // manager counts. Without this test, an app or pop-up opening in the same stretch
            // would add the current tip's text a second time.
            if (!tip || tip != Manager("UiManagerTips").TopDialog()) return;
            seen.push_back(TopTip());
        });
        game.Seconds(seconds, 0.05);
        return seen;
    }
    // A gain's pop-up goes by its confirm button.
    void ConfirmGain(GameSession& game) {
        // One claim or code can bring several pop-ups, so up to six are confirmed in turn, each
        // with a second to make way for the next. It returns as soon as the top dialog is
        // something else, so a call with no pop-up open does nothing. Only the top dialog is
        // looked at: a gain lying under another dialog stays.
        for (int i = 0; i < 6; ++i) {
            const TK::GameBase::UiDialog* top = Manager("UiManagerDefault").TopDialog();
            if (!top || (top->GetGameObject().GetName() != "UICommonAcquireItem" &&
                         top->GetGameObject().GetName() != "UICommonAcquireCurrency")) return;
            Tap(top->GetGameObject().FindByPath("Card/Confirm"));
            game.Seconds(1);
        }
    }
    // Compares the whole text, line breaks included, so a refusal has to be given as its heading,
    // "\n" and the message.
    static bool Has(const std::vector<std::string>& tips, const std::string& tip) {
        return std::find(tips.begin(), tips.end(), tip) != tips.end();
    }
};

constexpr const char* kSmith = "UiManagerApps/DialogRoot/UIBatterySmith/SafeArea/";
// Makes a full scene path from a part inside the smith's screen, such as "State/Claim".
std::string At(const char* part) { return std::string(kSmith) + part; }

TEST_F(SmallAppsScreensTest, TheSmithClaimsAssemblesSpeedsUpAndFollowsItsTimersWhileOpen) {
    // The smith is walked through its states in one session: ready, claimed and assembling, sped
    // up and cooling, then ready again. Each part starts from the state the one before left, so
    // the parts cannot be reordered or run alone.
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Request().AcquireItem(kSmithApp, 1);
    game.Seconds(1);
    // The grant's own tips have to be gone first, or they would hold up the tips that later steps
    // wait only a few seconds for.
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    Apps().Launch(kSmithApp);
    game.Seconds(1);
    auto* smith = game.Inventory().GetItem<BatterySmith>(kSmithApp);
    auto& timer = game.Resolve<BusinessLogic::Timer::Timer>();
    // Taken after the launch, since the component is looked up on the opened dialog; the reference
    // is good only while that dialog exists.
    auto& app = *Find("UiManagerApps/DialogRoot/UIBatterySmith")->GetComponent<UI::Shop::UIBatterySmith>();

    // A new smith has its first batch ready.
    EXPECT_TRUE(Shown(At("State/Claim")));
    EXPECT_FALSE(Shown(At("State/SpeedUp")));
    EXPECT_FALSE(Shown(At("State/SpeedUpCooling")));
    EXPECT_FALSE(Shown(At("State/AssembleTimer")));
    EXPECT_EQ(TextOf(At("State/Progress")), "100%");
    Screenshot("ready");

    // Claimed: two batteries, and the next batch assembles.
    std::vector<std::string> gains;
    // Each gain is written down as number, id and reason, so one string comparison checks all
    // three, and comparing the whole list also proves that the claim raised the signal only once.
    Engine::SignalConnection heard = game.Bus().Connect<BusinessLogic::Signals::OnAcquireCurrencySignal>(
        [&](const auto& s) { gains.push_back(Engine::Format("{0} {1} {2}", s.Num, s.Id, s.Reason)); });
    // Amounts are compared with a count taken just before the action, so the test does not depend
    // on what a new game starts with.
    const std::int32_t batteries = game.Count(kBatteries);
    Tap(Find(At("State/Claim")));
    EXPECT_EQ(game.Count(kBatteries), batteries + 2);
    EXPECT_EQ(gains, (std::vector<std::string>{"2 108002001 bs"}));
    game.Seconds(1);
    ConfirmGain(game);
    EXPECT_FALSE(Shown(At("State/Claim")));
    EXPECT_TRUE(Shown(At("State/SpeedUp")));
    EXPECT_TRUE(Shown(At("State/AssembleTimer")));
    // Only hours and minutes are compared. A batch takes eight hours, so shortly after the claim
    // the time reads 07:59 and some seconds, and those seconds depend on how long the pop-up took
    // to confirm.
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")).substr(0, 5), "07:59");
    EXPECT_EQ(TextOf(At("State/Progress")), "0%");

    // Nothing to claim while assembling.
    app.OnTryToClaim();
    // The claim is called on the screen itself because its button is hidden in this state. The
    // refusal has to come up as a tip, and the battery count must stay where the first claim left
    // it.
    EXPECT_TRUE(Has(TipsFor(game, 4), "小电池尚未就绪"));
    EXPECT_EQ(game.Count(kBatteries), batteries + 2);

    // Two hours left of eight.
    timer.AddTime(BatterySmith::AssembleTimerId, 7200.5f - timer.RemainTime(BatterySmith::AssembleTimerId));
    // AddTime takes a difference, so the wanted time minus the time left lands on the wanted time:
    // with 28790 s left it adds -21589.5 and leaves 7200.5. The screen is then handed the tick for
    // 7200 directly, which makes the text exact without waiting. Progress is the part already
    // done: 1 - 7200 / 28800 = 75%.
    app.OnTimerUpdate(BatterySmith::AssembleTimerId, 7200);
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")), "02:00:00");
    EXPECT_EQ(TextOf(At("State/Progress")), "75%");
    Screenshot("assembling");
    const Engine::GameObject& bar = *Find(At("State/Bar"));
    const Engine::Vector2 barCentre = CentreOf(bar);
    // At 75% the fill ends a quarter of the bar's width to the right of its centre. On a screen
    // 1080 wide that is at most 270, so the point at -300 lies in the fill and the one at +400
    // beyond its end.
    EXPECT_TRUE(PixelIs(PixelAt(barCentre + Engine::Vector2{-300, 0}), kBarFill)) << "three quarters filled";
    EXPECT_TRUE(PixelIs(PixelAt(barCentre + Engine::Vector2{400, 0}), kBarTrack)) << "the last quarter empty";
    // From 7200.5 s, one and a half seconds bring the timer to about 7199, which reads 01:59:59.
    // The change from 02 to 01 shows that the screen now follows the timer's own ticks and not the
    // call made by hand above.
    game.Seconds(1.5);
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")).substr(0, 5), "01:59") << "follows the timer";

    // A seeded speed-up: its minutes off the batch, the "speed" look, and the cool-down.
    constexpr std::uint64_t kSeed = 11;
    // A second generator with the same seed tells in advance which number the game will draw. This
    // holds only while the speed-up makes the first draw from the global generator after SetSeed
    // and uses the same bounds, 1 and 51; another draw in between would shift the result.
    Engine::Random probe(kSeed);
    const int minutes = probe.Range(1, 51);
    Engine::Random::Global().SetSeed(kSeed);
    // Read right before the tap, so that the difference is the speed-up alone; the tolerance of
    // one second covers the time that runs on meanwhile. Even 51 minutes are only 3060 s, well
    // under the two hours left, so the batch cannot finish here and change the state.
    const float before = timer.RemainTime(BatterySmith::AssembleTimerId);
    Tap(Find(At("State/SpeedUp")));
    EXPECT_NEAR(timer.RemainTime(BatterySmith::AssembleTimerId), before - minutes * 60, 1);
    EXPECT_EQ(Find(At("Battery"))->GetComponent<Engine::Animator>()->CurrentStateName(), "Speed");
    EXPECT_TRUE(Has(TipsFor(game, 1.5), Engine::Format("加速{0}分钟", minutes)));
    EXPECT_FALSE(Shown(At("State/SpeedUp")));
    EXPECT_TRUE(Shown(At("State/SpeedUpCooling")));
    {
        // The text follows the timer's once-a-second tick: at most a second behind it.
        const float left = timer.RemainTime(BatterySmith::SpeedUpTimerId);
        // FormatTime is the screen's own function, so this checks which time is shown and the
        // words before it, not the time format itself.
        EXPECT_THAT(TextOf(At("State/SpeedUpCooling/Time")),
                    ::testing::AnyOf("下次加速还有" + UI::Shop::UIBatterySmith::FormatTime(left),
                                     "下次加速还有" + UI::Shop::UIBatterySmith::FormatTime(left + 1)));
    }
    Screenshot("cooling");
    // During the cool-down another button stands in place of the speed-up. Tapping it only
    // explains the wait, and the count of speed-ups below stays at one.
    Tap(Find(At("State/SpeedUpCooling/Button")));
    EXPECT_TRUE(Has(TipsFor(game, 1.5), "加速冷却中……"));
    EXPECT_EQ(smith->SpeedUpCount(), 1);

    // The cool-down, then the batch, end while the app is open.
    timer.AddTime(BatterySmith::SpeedUpTimerId, 1 - timer.RemainTime(BatterySmith::SpeedUpTimerId));
    // The cool-down was cut to one second, so two seconds take it past its end. It has to end
    // before the batch does: once the batch is ready the screen offers the claim and no speed-up,
    // and the return of the speed-up button could not be seen.
    game.Seconds(2);
    EXPECT_TRUE(Shown(At("State/SpeedUp")));
    EXPECT_FALSE(Shown(At("State/SpeedUpCooling")));
    timer.AddTime(BatterySmith::AssembleTimerId, 1 - timer.RemainTime(BatterySmith::AssembleTimerId));
    game.Seconds(2);
    EXPECT_TRUE(Shown(At("State/Claim")));
    EXPECT_EQ(TextOf(At("State/Progress")), "100%");
    // The new batch holds two batteries again, the same number the first claim paid out.
    EXPECT_EQ(smith->ClaimableCount(), 2);
}

}  // namespace
}  // namespace Brevant::Installers::Testing

namespace Brevant::Installers::Testing {
namespace {

// The two lines play opposite parts: kNewLine must not be owned when its code is redeemed,
// kOwnedLine must be. The test makes sure of both before it uses any code.
constexpr std::int32_t kCoins = 108001002, kNewLine = 129002002, kOwnedLine = 129002001;
constexpr std::int32_t kCoinBag = 116005001, kUnlimited = 116002001;
constexpr const char* kRedeem = "UiManagerDefault/DialogRoot/UIExchangeRewards/";

// The test remote configuration with the redeem entry shown and these codes served (the
// content's own codes when none are given).
class RedeemScreensTest : public SmallAppsScreensTest {
protected:
    // Prepares the fixture's own folder and returns its path, which goes into the session options,
    // so it has to run before OpenGame. The argument is a JSON array of codes; an empty string
    // picks the content's own redeem.json. The edits are written to the temporary folder and leave
    // the test data as it is.
    std::filesystem::path Remote(const std::string& redeemCodes) {
        const std::filesystem::path from = ContentFolder() / "testdata" / "remote";
        std::filesystem::copy(from, remote_.Path(), std::filesystem::copy_options::overwrite_existing);
        for (const char* file : {"RemoteConfig.json", "RemoteConfigCommon.json"}) {
            std::ifstream in(from / file);
            std::stringstream text;
            text << in.rdbuf();
            std::string json = text.str();
            const std::string off = R"("ExchangeCdKeyEnabled": false)";
            // The text has to match exactly, spacing included. If the switch is no longer written
            // this way, find returns npos and replace throws std::out_of_range, so the test stops
            // here and does not run on with the entry hidden.
            json.replace(json.find(off), off.size(), R"("ExchangeCdKeyEnabled": true)");
            // The unnamed stream is closed at the end of the statement, so the file is complete on
            // disk before the game reads it.
            std::ofstream(remote_.Path() / file) << json;
        }
        if (redeemCodes.empty()) {
            std::filesystem::copy_file(from / "redeem.json", remote_.Path() / "redeem.json",
                                       std::filesystem::copy_options::overwrite_existing);
        } else {
            // Wraps the array into the object form of the file: "[]" becomes {"redeemCodes": []}.
            std::ofstream(remote_.Path() / "redeem.json") << R"({"redeemCodes": )" << redeemCodes << "}";
        }
        return remote_.Path();
    }
    // Goes through the settings app, whose entry opens the redeem dialog. That dialog lives under
    // UiManagerDefault while the settings app stays open under UiManagerApps, so after Cancel the
    // entry can be tapped again straight away.
    void OpenRedeem(GameSession& game) {
        Apps().Launch(101001009);
        game.Seconds(1);
        Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey"));
        game.Seconds(1);
    }
    // Typed into the box, then the exchange button; the tips seen until the queue is empty.
    // `queued_` counts the tips asked for (the queue shows a repeat right behind itself once).
    std::vector<std::string> Redeem(GameSession& game, const std::string& code) {
        // Tips still waiting from an earlier step would be counted in queued_ and listed in the
        // result, so the queue has to be empty first.
        EXPECT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 3600));
        game.Seconds(2);  // a gain's pop-up comes up a moment after its tips
        // Gain pop-ups share UiManagerDefault with the redeem dialog, so one left from the last
        // code would lie above the box and the button.
        ConfirmGain(game);
        Engine::GameObject* box = Find(std::string(kRedeem) + "Code");
        Tap(box);
        auto* field = box->GetComponent<Engine::InputField>();
        // Emptied first, because typed input adds to what the box holds and a code left from an
        // earlier call would run into the new one.
        field->SetText(std::string());
        field->ProcessTextInput(code);
        Tap(Find(std::string(kRedeem) + "Buttons/Exchange"));
        game.Frames(3);
        // Read after three frames, when the answer's tips have been asked for but have not yet had
        // time to play. Later the number would fall as the queue empties.
        queued_ = Tips().Waiting();
        std::vector<std::string> seen;
        // Listens in stretches of two seconds until nothing shows or waits. Twenty rounds, or 40 s
        // of game time, are the limit, so a queue that never empties ends the loop instead of
        // hanging the test.
        for (int i = 0; i < 20 && (Tips().IsBusy() || Tips().Waiting() > 0); ++i) {
            for (std::string& tip : TipsFor(game, 2)) seen.push_back(std::move(tip));
        }
        return seen;
    }
    // Holds the number for the latest Redeem call only, so it has to be checked before the next
    // one.
    std::size_t queued_ = 0;
    // Counts exact matches, for checks where a tip shown twice would be a fault and Has could not
    // tell.
    static long Times(const std::vector<std::string>& tips, const std::string& tip) {
        return std::count(tips.begin(), tips.end(), tip);
    }

private:
    Engine::Testing::TempFolder remote_;
};

TEST_F(RedeemScreensTest, TypedCodesGrantTheirAnswerWithATipEachAndTheBoxEmptiesOnHide) {
    GameSessionOptions options;
    // The third code mixes rewards that can be granted with an unknown id and a count of -1, so
    // that one answer shows the bad entries being left out without stopping the good ones.
    options.remoteConfigFolder = Remote(R"([
        {"code": "COINSANDLINE", "rewards": [{"propId": "108001002", "count": 50}, {"propId": "129002002", "count": 1}]},
        {"code": "OWNEDLINE", "rewards": [{"propId": "129002001", "count": 1}]},
        {"code": "EVERYKIND", "rewards": [{"propId": "108002001", "count": 3}, {"propId": "116005001", "count": 2},
            {"propId": "116002001", "count": 2}, {"propId": "583027469", "count": 1}, {"propId": "999999999", "count": 1},
            {"propId": "129002002", "count": -1}]}])");
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    if (!game.Inventory().HasItem(kOwnedLine)) game.Request().AcquireItem(kOwnedLine, 1);
    ASSERT_FALSE(game.Inventory().HasItem(kNewLine));
    // The same service object the game talks to: Calls tells whether a tap reached it, and Script
    // sets an answer in advance.
    auto& service = game.Resolve<StandIns::StandInExchangeRewardApi>();
    OpenRedeem(game);
    ASSERT_NE(Manager("UiManagerDefault").TopDialog(), nullptr);
    ASSERT_EQ(Manager("UiManagerDefault").TopDialog()->GetGameObject().GetName(), "UIExchangeRewards");
    Screenshot("redeem");

    Tap(Find(std::string(kRedeem) + "Buttons/Exchange"));
    EXPECT_TRUE(Has(TipsFor(game, 1), "兑换码不能为空"));
    // An empty box is refused by the screen itself, before anything is sent.
    EXPECT_EQ(service.Calls(), 0);

    // 50 coins and a new line: a tip each.
    const std::int32_t coins = game.Count(kCoins);
    std::vector<std::string> tips = Redeem(game, "COINSANDLINE");
    EXPECT_EQ(queued_, 3u) << "the coin tip and a success tip for each";
    // Three tips were asked for, one for the coins and two with the same success text. The two
    // equal ones follow each other, so the queue shows them once, and the list holds a single
    // success although two rewards were granted.
    EXPECT_EQ(Times(tips, "兑换成功"), 1) << ::testing::PrintToString(tips);
    EXPECT_EQ(game.Count(kCoins), coins + 50);
    EXPECT_TRUE(game.Inventory().HasItem(kNewLine));

    // A line already owned only says so.
    tips = Redeem(game, "OWNEDLINE");
    // The whole list is compared, so a success tip beside the notice would fail the test.
    EXPECT_EQ(tips, (std::vector<std::string>{"问候已获得！"}));

    // Batteries, a coin bag twice over, the unlimited batteries once however many, the debug
    // reward consumed unseen; an unknown id and a negative count left out.
    const std::int32_t batteries = game.Count(kBatteries);
    const std::int32_t before = game.Count(kCoins);
    tips = Redeem(game, "EVERYKIND");
    EXPECT_TRUE(Has(tips, "兑换成功")) << ::testing::PrintToString(tips);
    EXPECT_EQ(game.Inventory().GetItem<BusinessLogic::Commodity::ItemCommodity>(kCoinBag)->PurchasedCount(), 2);
    // The answer gave a count of 2 for this item as well as for the coin bag. Here it still ends
    // at one, while the bag above was counted twice.
    EXPECT_EQ(game.Inventory().GetItem<BusinessLogic::Commodity::ItemCommodity>(kUnlimited)->PurchasedCount(), 1);
    EXPECT_EQ(game.Count(kCoins), before + 600);
    // At least three, not exactly: three batteries come straight from the code, and the other
    // rewards in the same answer may bring more.
    EXPECT_GE(game.Count(kBatteries), batteries + 3);
    // The skipped entries are found by id and count as the log writes them, so "x-1" is the
    // negative count; one line for each means none is reported twice.
    EXPECT_EQ(Testing::CountLines(log_, "a reward the game cannot grant is skipped: 999999999 x1"), 1u);
    EXPECT_EQ(Testing::CountLines(log_, "a reward the game cannot grant is skipped: 129002002 x-1"), 1u);
    EXPECT_EQ(Testing::CountLines(log_, "EVERYKIND"), 0u) << "codes are never logged";

    // Refusals, a network error and a used code: the service's message.
    service.Script(StandIns::ScriptedAnswer::Rejecting(40403, "兑换码已过期"));
    // The scripted answer decides the result, so this code need not be among those served above.
    tips = Redeem(game, "EXPIRED");
    EXPECT_TRUE(Has(tips, "兑换失败\n兑换码已过期")) << ::testing::PrintToString(tips) << service.Calls();
    service.Script(StandIns::ScriptedAnswer::Rejecting(-1, "网络连接失败"));
    EXPECT_TRUE(Has(Redeem(game, "COINSANDLINE"), "兑换失败\n网络连接失败"));
    // The same code is sent twice in a row. The first call gets the scripted network error; the
    // second has no script left and gets the service's own answer, which still knows the code from
    // its success at the start.
    EXPECT_TRUE(Has(Redeem(game, "COINSANDLINE"), "兑换失败\n兑换码已使用"));

#if GAME_DEVELOPER_BUILD
    // The access code, typed in capitals, opens the console and sends nothing.
    const int calls = service.Calls();
    EXPECT_TRUE(Has(Redeem(game, "KJFMZQT"), "打开控制台"));
    EXPECT_EQ(service.Calls(), calls);
    EXPECT_EQ(Testing::CountLines(log_, "KJFMZQT"), 0u);
#endif

    // Hidden with a code typed, opened again: the box is empty.
    Engine::GameObject* box = Find(std::string(kRedeem) + "Code");
    // Typed but not exchanged, so only the closing of the dialog can empty the box.
    Tap(box);
    box->GetComponent<Engine::InputField>()->ProcessTextInput("OWNEDLINE");
    Tap(Find(std::string(kRedeem) + "Buttons/Cancel"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey"));
    game.Seconds(1);
    // Read from the input field directly. TextOf gives "" for a missing object as well and would
    // prove nothing here.
    EXPECT_EQ(Find(std::string(kRedeem) + "Code")->GetComponent<Engine::InputField>()->GetText(), "");
    // The empty-code tip confirms that the dialog takes the box for empty too, not only that the
    // field shows no text.
    Tap(Find(std::string(kRedeem) + "Buttons/Exchange"));
    EXPECT_TRUE(Has(TipsFor(game, 1), "兑换码不能为空"));
}

}  // namespace
}  // namespace Brevant::Installers::Testing

namespace Brevant::Installers::Testing {
namespace {

constexpr std::int32_t kTreasureApp = 101001015, kBirthdayGift = 116004001;
constexpr const char* kTreasure = "UiManagerApps/DialogRoot/UITreasure/SafeArea/";
constexpr const char* kPanorama = "UiManagerApps/DialogRoot/UITreasure/SafeArea/Panorama/Viewport/Content/";

// Adds readers for the two things that move on this screen. The pan is the normalized scroll
// position, from 0 at the left end to 1 at the right; the title's alpha is what its fade changes.
class TreasureScreensTest : public SmallAppsScreensTest {
protected:
    float Pan() {
        return Find(std::string(kTreasure) + "Panorama")->GetComponent<Engine::ScrollRect>()->HorizontalNormalizedPosition();
    }
    float TitleAlpha() { return Find(std::string(kTreasure) + "TitleImage")->GetComponent<Engine::Image>()->GetColor().a; }
};

TEST_F(TreasureScreensTest, TheAppIsGrantedOnceShowsOwnedItemsPansUntilATapAndOpensTheirDetails) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto& centre = game.Resolve<TK::Notification::NotificationCenter>();
    // The same notice is sent twice. The count of one after the second round shows that a repeat
    // adds no second copy of the app.
    for (int i = 0; i < 2; ++i) {
        centre.Publish(Defined::BrevantNotifyKeys::EvtOnConfirmToArrived, TK::Notification::NotificationData());
        game.Frames(2);
        EXPECT_EQ(game.Count(kTreasureApp), 1) << "granted once";
    }
    game.Request().AcquireItem(kBirthdayGift, 1);
    game.Seconds(1);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    ConfirmGain(game);
    // No time passes between this launch and the first reading of the pan, so that reading is the
    // starting position.
    Apps().Launch(kTreasureApp);

    // Only the owned gift stands in the room.
    EXPECT_TRUE(Shown(std::string(kPanorama) + "Birthday"));
    EXPECT_FALSE(Shown(std::string(kPanorama) + "Booster"));
    EXPECT_FALSE(Shown(std::string(kPanorama) + "BlindBox"));

    // The pan: 0.25, out to 0.75 in 2 s, back to 0.5 in 1 s.
    EXPECT_NEAR(Pan(), 0.25f, 0.01f);
    // The short steps of 1/60 s let the readings fall close to the turning points. The pan covers
    // 0.5 in the first two seconds and 0.25 back in the third, so a coarse step could miss the
    // tolerance of 0.02.
    game.Seconds(2, 1.0 / 60);
    EXPECT_NEAR(Pan(), 0.75f, 0.02f);
    game.Seconds(1, 1.0 / 60);
    EXPECT_NEAR(Pan(), 0.5f, 0.02f);
    Screenshot("panorama");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Find(std::string(kPanorama) + "Birthday/Picture"))), {0xF0, 0x44, 0x3A, 255}))
        << "the gift's picture in the room";

    // Opened again, a tap stops the pan where it is; the title's fade goes on.
    Tap(Find(std::string(kTreasure) + "Close"));
    game.Seconds(1);
    Apps().Launch(kTreasureApp);
    game.Seconds(1, 1.0 / 60);
    // One second after opening, the pan is on its way out from 0.25 to 0.75. The limits below
    // prove that it had left the start and not yet reached the turn, so the tap really stopped a
    // moving pan and did not meet one at rest.
    TapAt({540, 2200});
    const float stopped = Pan();
    const float alpha = TitleAlpha();
    EXPECT_GT(stopped, 0.3f);
    EXPECT_LT(stopped, 0.75f);
    game.Seconds(1, 1.0 / 60);
    // Compared without a tolerance for drift: after the tap the position may not move at all,
    // while the title's alpha must still rise in the same second.
    EXPECT_FLOAT_EQ(Pan(), stopped);
    EXPECT_GT(TitleAlpha(), alpha);

    // The gift's card: its picture, name and text; a gift without a shopping link hides the link.
    Tap(Find(std::string(kPanorama) + "Birthday"));
    game.Seconds(1);
    const std::string card = "UiManagerDefault/DialogRoot/UITreasuredItemDetail/";
    ASSERT_TRUE(Shown(card + "Picture"));
    EXPECT_EQ(TextOf(card + "Name"), "生日礼包");
    EXPECT_EQ(TextOf(card + "Description"), "送给周明轩的生日礼物。");
    EXPECT_FALSE(Shown(card + "Link"));
    Screenshot("detail");
    Tap(Find(card + "Close"));
    game.Seconds(1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Shop::UITreasuredItemDetail>(), nullptr);

    // A commodity whose picture is missing: one error naming it, the card shows without one.
    Config::GiftCommodityConfig missing;
    // A record made on the test's own stack. The card receives only its address, so the record has
    // to live until the card is closed at the end of the test.
    missing.Id = 116004099;
    missing.Name = "缺图";
    missing.ImageRef = "ui/shop/pictures/missing";
    // The argument is cast to a pointer to the base record before it goes into std::any, since
    // any_cast finds a value only under the exact type it was stored with; a GiftCommodityConfig
    // pointer would not be recognised as a ShopCommodityConfig one.
    Find(std::string(kPanorama) + "Birthday")
        ->GetComponent<UI::MessageBox::PopUiDialog>()
        ->Show(std::any(static_cast<const Config::ShopCommodityConfig*>(&missing)));
    game.Seconds(1);
    EXPECT_EQ(CountLines(log_, "commodity 116004099: no picture \"ui/shop/pictures/missing\""), 1u);
    EXPECT_FALSE(Shown(card + "Picture"));
    EXPECT_EQ(TextOf(card + "Name"), "缺图");
    Tap(Find(card + "Close"));
    game.Seconds(1);
}

}  // namespace
}  // namespace Brevant::Installers::Testing

namespace Brevant::Installers::Testing {
namespace {

constexpr std::int32_t kBill = 137001001;

class BillScreensTest : public SmallAppsScreensTest {
protected:
    const TK::GameBase::UiDialog* TopDefault() { return Manager("UiManagerDefault").TopDialog(); }
};

TEST_F(BillScreensTest, APosterOpensItsPageOnlyWhenItMayAndASlotRowShowsAsManyItemsAsItHolds) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    // The opener is shared by the whole process and the checks below compare its complete list, so
    // addresses opened earlier would break them.
    Engine::UrlOpener::Shared().ClearRequests();
    const auto* bill = game.Configs().GetConfig<Config::BillConfig>(kBill);
    ASSERT_NE(bill, nullptr);

    // The sample poster: its picture; its see-through part lets taps through; the jump opens it.
    Launcher().Prepare(Defined::UiDialogType::UIBill).SetArguments({std::any(bill)}).Launch();
    // The record travels as a const BillConfig pointer inside std::any; the later launch casts
    // &still to that same type for the same reason.
    game.Seconds(1);
    ASSERT_NE(TopDefault(), nullptr);
    ASSERT_EQ(TopDefault()->GetGameObject().GetName(), "UIBill");
    const std::string poster = "UiManagerDefault/DialogRoot/UIBill/";
    // With a threshold of 0.5, a tap on a part of the picture whose alpha is below one half does
    // not hit the poster and goes on to what lies behind it.
    EXPECT_FLOAT_EQ(Find(poster + "Poster")->GetComponent<Engine::Image>()->AlphaHitTestMinimumThreshold(), 0.5f);
    Screenshot("bill");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Find(poster + "Poster")) + Engine::Vector2{0, -200}), {0x3C, 0x6F, 0xF0, 255}));
    Tap(Find(poster + "Buttons/Jump"));
    // Comparing the whole list also shows that one tap opened the address only once.
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls(), (std::vector<std::string>{"https://www.example.com/season1"}));
    Tap(Find(poster + "Buttons/Close"));
    game.Seconds(1);

    // A poster that may not jump ignores the button.
    Config::BillConfig still;
    // This record has a picture and an address and leaves its other fields at their defaults, so
    // an address alone must not be enough to jump. The count of opened addresses has to stay at
    // one from the first poster.
    still.Id = 137001099;
    still.ImageRef = bill->ImageRef;
    still.Url = "https://www.example.com/never";
    Launcher().Prepare(Defined::UiDialogType::UIBill).SetArguments({std::any(static_cast<const Config::BillConfig*>(&still))}).Launch();
    game.Seconds(1);
    Tap(Find(poster + "Buttons/Jump"));
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls().size(), 1u);
    Tap(Find(poster + "Buttons/Close"));
    game.Seconds(1);

    // Without a record: one error, nothing stays open.
    Launcher().Launch(Defined::UiDialogType::UIBill);
    game.Seconds(1);
    EXPECT_EQ(CountLines(log_, "[UIBill]shown without a bill record"), 1u);
    // The failed launch must not leave an invisible modal behind that would keep blocking the
    // screen.
    EXPECT_EQ(Manager("UiManagerDefault").GetModalCount(), 0);

    // Posters by their order.
    Config::BillConfig third, first;
    // The list goes in as 3, 1, 0 and must come out as 0, 1, 3. The input is out of order from the
    // start, so a sort that did nothing would fail.
    third.Order = 3;
    first.Order = 0;  // the sample poster is 1
    std::vector<const Config::BillConfig*> bills{&third, bill, &first};
    UI::Shop::ShowBillOnStart::SortBill(bills);
    EXPECT_EQ(bills, (std::vector<const Config::BillConfig*>{&first, bill, &third}));

    // Three items found and two granted: as many slots of each row.
    auto* found = Defined::CountingItemCollection::Claim();
    // Claimed collections are given back with Dispose. The dialog gets only pointers to them, so
    // that happens at the very end, after the dialog has been confirmed and closed.
    auto* granted = Defined::CountingItemCollection::Claim();
    for (std::int32_t id : {108001002, 108002001, 129002001}) found->Add(game.Configs().GetBaseConfig(id), 5);
    // The items fill the slots in the order they are added, so Slot1 of the granted row is the
    // second id with its count of 10.
    for (std::int32_t id : {108001002, 108002001}) granted->Add(game.Configs().GetBaseConfig(id), 10);
    Launcher()
        .Prepare(Defined::UiDialogType::DoubleReward812)
        .SetArguments({std::any(static_cast<const Defined::CountingItemCollection*>(found)),
                       std::any(static_cast<const Defined::CountingItemCollection*>(granted))})
        .Launch();
    game.Seconds(1);
    const std::string rows = "UiManagerDefault/DialogRoot/DoubleReward812/Rows/";
    // Slot0 to Slot3 are looked at in both rows: three show for the found items and two for the
    // granted ones. The unused slots have to be hidden, not left empty on the screen.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(rows + "Found/Slots/Slot" + std::to_string(i)), i < 3) << i;
        EXPECT_EQ(Shown(rows + "Granted/Slots/Slot" + std::to_string(i)), i < 2) << i;
    }
    EXPECT_EQ(TextOf(rows + "Granted/Slots/Slot1/Num"), "10");
    Screenshot("double-reward");
    Tap(Find("UiManagerDefault/DialogRoot/DoubleReward812/Confirm"));
    game.Seconds(1);
    found->Dispose();
    granted->Dispose();
}

}  // namespace
}  // namespace Brevant::Installers::Testing

namespace Brevant::Installers::Testing {
namespace {

using Story = StoryPlayer;

constexpr const char* kDesktopIcons = "UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/";
constexpr const char* kWeatherWidget = "UiManagerApps/DialogRoot/Desktop/SafeArea/Weather/";

// Builds on the redeem fixture for its remote configuration and typed codes, and adds the way from
// and back to the desktop, so that apps open by their icons as for a player.
class SmallAppsEndToEndTest : public RedeemScreensTest {
protected:
    // Icons are named after the app's display name, such as "设置", not after its id or dialog.
    Engine::GameObject* Icon(const char* name) { return Find(std::string(kDesktopIcons) + name); }
    // Back to the desktop: the open app's own close button.
    void CloseApp(GameSession& game, const std::string& app) {
        // Takes the dialog's name, not the icon's, and fits apps whose close button sits at
        // SafeArea/Close.
        Tap(Find("UiManagerApps/DialogRoot/" + app + "/SafeArea/Close"));
        game.Seconds(1);
    }
};

// A player's morning on the phone, played by taps over the real services: the weather the story
// set, the battery smith, two redeem codes, a gift bought and found in the treasure app, and a
// scene dialogue's slap.
TEST_F(SmallAppsEndToEndTest, ThePhonesSmallAppsPlayedByTapsAfterTheStorysSecondStep) {
    GameSessionOptions options;
    // A fixed start date keeps the story's steps and the timers the same on each run; the hour is
    // checked once the game has opened.
    options.debugDate = "2024-01-26 10:00:00";
    options.remoteConfigFolder = Remote("");
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    EXPECT_EQ(game.Now().Hour(), 10);
    Story story(game);
    ASSERT_TRUE(story.PlayFirstChat("好啊"));
    // The story has to be played in this order, first chat, second step, then its special chat,
    // because the weather on the desktop and the owned default line further down both come from
    // the finished second step.
    ASSERT_EQ(story.Play(Story::kS2), "UISpecialChatRoom 107002001");
    ASSERT_TRUE(story.PlaySpecialChat("他说了什么？"));
    ASSERT_EQ(story.State(Story::kS2), Defined::ScheduleState::Finished);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 3600));
    ConfirmGain(game);

    // The weather S2 left: light rain in Shanghai.
    ASSERT_TRUE(Shown(std::string(kWeatherWidget) + "LightRain"));
    EXPECT_FALSE(Shown(std::string(kWeatherWidget) + "Sunny"));
    EXPECT_EQ(TextOf(std::string(kWeatherWidget) + "LightRain/Degree"), "18°C");
    EXPECT_EQ(TextOf(std::string(kWeatherWidget) + "LightRain/Location"), "上海");
    Screenshot("desktop-rain");

    // The battery smith, granted, from its icon: the first batch claimed, the next assembling.
    game.Request().AcquireItem(kSmithApp, 1);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    game.Seconds(1);
    Tap(Icon("奇迹发电"));
    game.Seconds(1);
    ASSERT_TRUE(Shown(At("State/Claim")));
    std::vector<std::string> gains;
    Engine::SignalConnection heard = game.Bus().Connect<BusinessLogic::Signals::OnAcquireCurrencySignal>(
        [&](const auto& s) { gains.push_back(Engine::Format("{0} {1} {2}", s.Num, s.Id, s.Reason)); });
    Tap(Find(At("State/Claim")));
    game.Seconds(1);
    ConfirmGain(game);
    EXPECT_TRUE(Shown(At("State/AssembleTimer")));
    EXPECT_EQ(TextOf(At("State/Progress")), "0%");
    auto& timer = game.Resolve<BusinessLogic::Timer::ITimer>();
    // What the timer's whole-second tick tells the screen at 7200 s left (the clock runs on between).
    timer.AddTime(BatterySmith::AssembleTimerId, 7200.5f - timer.RemainTime(BatterySmith::AssembleTimerId));
    Find("UiManagerApps/DialogRoot/UIBatterySmith")->GetComponent<UI::Shop::UIBatterySmith>()->OnTimerUpdate(BatterySmith::AssembleTimerId, 7200);
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")), "02:00:00");
    EXPECT_EQ(TextOf(At("State/Progress")), "75%");
    constexpr std::uint64_t kSeed = 5;
    Engine::Random probe(kSeed);
    const int minutes = probe.Range(1, 51);
    Engine::Random::Global().SetSeed(kSeed);
    // As in the smith's own test, the seed is set right before the tap so that the speed-up makes
    // the first draw.
    Tap(Find(At("State/SpeedUp")));
    EXPECT_TRUE(Has(TipsFor(game, 1.5), Engine::Format("加速{0}分钟", minutes)));
    EXPECT_TRUE(Shown(At("State/SpeedUpCooling")));
    // The batch is brought to its end while the speed-up still cools down; the claim has to appear
    // all the same.
    timer.AddTime(BatterySmith::AssembleTimerId, 1 - timer.RemainTime(BatterySmith::AssembleTimerId));
    game.Seconds(2);
    ASSERT_TRUE(Shown(At("State/Claim")));
    const std::int32_t batteries = game.Count(kBatteries);
    // Emptied so that the comparison after the second claim sees that claim alone.
    gains.clear();
    Tap(Find(At("State/Claim")));
    EXPECT_EQ(game.Count(kBatteries), batteries + 2);
    EXPECT_EQ(gains, (std::vector<std::string>{"2 108002001 bs"}));
    game.Seconds(1);
    ConfirmGain(game);
    CloseApp(game, "UIBatterySmith");

    // Redeem codes from the settings app: an empty box, 50 coins and a line, an owned line.
    Tap(Icon("设置"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey"));
    game.Seconds(1);
    ASSERT_NE(Engine::FindObjectOfType<UI::Shop::UIExchangeReward>(), nullptr);
    Tap(Find(std::string(kRedeem) + "Buttons/Exchange"));
    EXPECT_TRUE(Has(TipsFor(game, 1), "兑换码不能为空"));
    constexpr std::int32_t kSampleLine = 129002004;  // a line of 周明轩's wardrobe that is no default
    const std::int32_t coins = game.Count(kCoins);
    // Checked first, since owning the line after the code proves a grant only if it was not owned
    // before.
    ASSERT_FALSE(game.Inventory().HasItem(kSampleLine));
    std::vector<std::string> tips = Redeem(game, "PHONESTORY2026");
    EXPECT_EQ(queued_, 3u) << "the coin tip and a success tip for each";
    EXPECT_TRUE(Has(tips, "兑换成功")) << ::testing::PrintToString(tips);
    EXPECT_EQ(game.Count(kCoins), coins + 50);
    EXPECT_TRUE(game.Inventory().HasItem(kSampleLine));
    // The next code depends on this line being owned; without it the code would grant the line and
    // the expected tip would not come.
    ASSERT_TRUE(game.Inventory().HasItem(kOwnedLine)) << "A's default line, owned since S2";
    EXPECT_EQ(Redeem(game, "HELLOAGAIN"), (std::vector<std::string>{"问候已获得！"}));
#if GAME_DEVELOPER_BUILD
    auto& service = game.Resolve<StandIns::StandInExchangeRewardApi>();
    const int calls = service.Calls();
    // Typed in small letters here and in capitals in the redeem test, so the case of the letters
    // makes no difference.
    EXPECT_TRUE(Has(Redeem(game, "kjfmzqt"), "打开控制台"));
    EXPECT_EQ(service.Calls(), calls) << "nothing sent";
#endif
    Tap(Find(std::string(kRedeem) + "Buttons/Cancel"));
    game.Seconds(1);
    CloseApp(game, "UISettingApp");

    // The birthday gift bought in the shop, then found in the treasure app.
    if (!game.Inventory().HasItem(kBirthdayGift)) game.Request().AcquireItem(kBirthdayGift, 1);  // on sale
    game.Seconds(1);
    Tap(Icon("商店"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/Tabs/Gifts"));
    game.Seconds(1);
    auto& shop = *Find("UiManagerApps/DialogRoot/UIShop")->GetComponent<UI::Shop::UIShop>();
    Engine::GameObject* card = nullptr;
    // The grid hands out a holder only for cells now in view, and the cell at index i belongs to
    // entry i of the gift list. The card is searched by id among the first four, so the gift's
    // place in the list may change as long as it stays in view.
    for (int i = 0; i < 4 && !card; ++i) {
        auto* cell = shop.uiAllCommodityGrid.Get()->GetCellViewsHolderIfVisible(i);
        if (cell && cell->Root() && i < static_cast<int>(shop.Models().gift.size()) &&
            shop.Models().gift[static_cast<std::size_t>(i)]->CommodityConfig->Id == kBirthdayGift)
            card = &cell->Root()->GetGameObject();
    }
    ASSERT_NE(card, nullptr) << "the gift's card";
    const std::int32_t before = game.Count(kCoins);
    Tap(card->FindByPath("Buy"));
    // Price and extra coins are settled by the tap itself: 60 off and 100 on make 40 more than
    // before.
    EXPECT_EQ(game.Count(kCoins), before - 60 + 100) << "its price, then its extra coins";
    // Putting the gift on sale with AcquireItem does not count as a purchase; the count of one
    // comes from the tap on Buy.
    EXPECT_EQ(game.Inventory().GetItem<BusinessLogic::Commodity::ItemCommodity>(kBirthdayGift)->PurchasedCount(), 1);
    game.Seconds(2);
    ConfirmGain(game);
    CloseApp(game, "UIShop");
    game.Request().AcquireItem(kTreasureApp, 1);  // as the console's unlock does
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    ConfirmGain(game);
    Tap(Icon("珍藏馆"));
    game.Seconds(0.5, 1.0 / 60);
    const float panning = Find(std::string(kTreasure) + "Panorama")->GetComponent<Engine::ScrollRect>()->HorizontalNormalizedPosition();
    EXPECT_GT(panning, 0.25f) << "the pan runs";
    TapAt({540, 2200});
    const float stopped = Find(std::string(kTreasure) + "Panorama")->GetComponent<Engine::ScrollRect>()->HorizontalNormalizedPosition();
    game.Seconds(1, 1.0 / 60);
    EXPECT_FLOAT_EQ(Find(std::string(kTreasure) + "Panorama")->GetComponent<Engine::ScrollRect>()->HorizontalNormalizedPosition(), stopped);
    EXPECT_TRUE(Shown(std::string(kPanorama) + "Birthday"));
    EXPECT_FALSE(Shown(std::string(kPanorama) + "Booster"));
    EXPECT_FALSE(Shown(std::string(kPanorama) + "BlindBox"));
    Tap(Find(std::string(kPanorama) + "Birthday"));
    game.Seconds(1);
    const std::string detail = "UiManagerDefault/DialogRoot/UITreasuredItemDetail/";
    EXPECT_EQ(TextOf(detail + "Name"), "生日礼包");
    EXPECT_FALSE(Shown(detail + "Link"));
    Tap(Find(detail + "Close"));
    game.Seconds(1);
    CloseApp(game, "UITreasure");

    // A scene dialogue's slap step: the game on 周明轩, slapped, closed 11 s later; the tree goes on.
    namespace DT = BusinessLogic::DialogueTrees;
    // The dialog gets a copy of this shared pointer through std::any, so the tree stays alive for
    // as long as either side holds it.
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName("probe_slap");
    auto slapStep = std::make_unique<DT::SlapNode>();
    slapStep->TargetId = Defined::ContactId::Zhoumingxuan;
    auto after = std::make_unique<DT::Aside>();
    after->statement.text = "他愣住了。";
    // AddNode, SetConnections and Seal answer with an error text that is empty on success, so each
    // check prints the reason when a step fails. Both nodes have to exist before 1 is connected to
    // 2, and the tree is sealed last.
    ASSERT_EQ(tree->AddNode(std::move(slapStep), 1, ""), "");
    ASSERT_EQ(tree->AddNode(std::move(after), 2, ""), "");
    ASSERT_EQ(tree->SetConnections(1, {2}), "");
    tree->SetStartNodeId(1);
    ASSERT_EQ(tree->Seal(), "");
    Launcher().Prepare(Defined::UiDialogType("UINotRecordSceneChat")).SetArguments({std::any(tree)}).Launch();
    game.Frames(20);
    auto* slap = Engine::FindObjectOfType<UI::Slap::UISlapGame>();
    ASSERT_NE(slap, nullptr);
    EXPECT_EQ(slap->Target(), Defined::ContactId::Zhoumingxuan);
    Tap(slap->btnSlap.Get() ? &slap->btnSlap.Get()->GetGameObject() : nullptr);
    EXPECT_TRUE(slap->anim.Get()->IsPlaying());
    game.Seconds(1);
    Screenshot("slap");
    auto* view = Engine::FindObjectOfType<UI::SceneChat::UISceneChat>();
    ASSERT_NE(view, nullptr);
    // The aside is the second node. While the slap game runs it must stay hidden, which shows that
    // the tree waits for the first node to finish.
    EXPECT_FALSE(view->aside.Get()->GetGameObject().ActiveInHierarchy());
    // Together with the second above this makes 10.5 s since the slap, and the game must still be
    // open; one more second passes the 11 s mark. The two checks close in on the moment from both
    // sides without depending on a single frame.
    game.Seconds(9.5);
    EXPECT_NE(Engine::FindObjectOfType<UI::Slap::UISlapGame>(), nullptr) << "still counting";
    game.Seconds(1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Slap::UISlapGame>(), nullptr) << "closed 11 s after it opened";
    // A few frames for the tree to move on to the second node after the slap game has closed.
    game.Frames(10);
    ASSERT_TRUE(view->aside.Get()->GetGameObject().ActiveInHierarchy()) << "the dialogue goes on";
    EXPECT_EQ(view->aside.Get()->txtAside.Get()->GetText(), "他愣住了。");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
