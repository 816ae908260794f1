// The investigation screens in the real game at 1080 x 2340 on the game clock of 2024-01-26 10:00:
// the app, the detective, contact A and its lead granted as the story grants them, the detective app
// reached from its desktop icon and used by taps. The player starts with 100 coins.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/dialogs/UiDialogType.h"
#include "framework/dialogs/UiManager.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/ItemDetective.h"
#include "logic/timer/ITimer.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/ScreenSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "ui/clue/HighlightText.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"
#include "ui/shell/PopUi.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::Investigation::UIAppointDetective;
using UI::Investigation::UIDetectiveMarket;

// The second detective's config is added at run time by SecondDetective, so kSecond can be
// acquired or read only after that call. kL2 is what Grant gives instead of kL1 when just the
// false lead is wanted.
constexpr std::int32_t kApp = 101001004, kDetective = 102004001, kSecond = 102004002, kA = 102001001, kL1 = 103001001, kL2 = 103001002, kCoins = 108001002;
// These are full scene paths. The market hangs under the same root as the desktop, while the
// appoint dialog, the progress list and the report hang under UiManagerDefault, so they can be
// open over the market or the desktop.
constexpr const char* kMarket = "UiManagerApps/DialogRoot/UIDetectiveMarket";
constexpr const char* kAppoint = "UiManagerDefault/DialogRoot/UIAppointDetective";
constexpr const char* kList = "UiManagerDefault/DialogRoot/UIInvestigationProgressList";
constexpr const char* kResult = "UiManagerDefault/DialogRoot/UIInvestigationResult";
constexpr const char* kButton = "UiManagerApps/DialogRoot/Desktop/SafeArea/InvestigationProgress";
constexpr Color32 kCard{0xFF, 0xFF, 0xFF, 255};
constexpr Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

// The shown one of a screen class (a closed dialog may wait, inactive, for its next showing).
template <class T>
T* ShownOf() {
    for (T* screen : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (screen->GetGameObject().ActiveInHierarchy()) return screen;
    }
    // Null covers both a screen that was never opened and one that is closed but kept inactive, so
    // the tests compare with nullptr to say that a dialog has gone.
    return nullptr;
}

// The shared fixture. Grant opens the game and must come first, since the other helpers look into
// its scene. The look-up helpers fetch the shown screen again on each call and hold nothing
// between calls, so they stay right when a dialog closes and opens again.
class InvestigationScreensTest : public ScreenTest {
protected:
    // The second argument counts only when the first is true: Grant(false) leaves A without a
    // lead, Grant() gives kL1, and Grant(true, true) gives kL2 alone. The opened game is returned,
    // already past the second that follows the grants.
    GameSession& Grant(bool withLead = true, bool falseLeadOnly = false) {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        game.Seconds(0.5);
        // The app as S6's finish grants it; its guides have runs of their own.
        EXPECT_TRUE(game.SwitchOffGuides());
        game.Request().AcquireItem(kApp, 1);
        game.Request().AcquireItem(kDetective, 1);
        // A is acquired only when the opened game does not hold it yet, so the count is not raised
        // a second time.
        if (game.Count(kA) == 0) game.Request().AcquireItem(kA, 1);
        if (withLead) game.Request().AcquireItem(falseLeadOnly ? kL2 : kL1, 1);
        game.Seconds(1);
        return game;
    }
    UIDetectiveMarket* Market() { return ShownOf<UIDetectiveMarket>(); }
    UIAppointDetective* Appoint() { return ShownOf<UIAppointDetective>(); }
    // A path that is not found gives an empty string, the same as an empty label. Where an empty
    // text is the expected result, the tests read the label through its row instead. The node at
    // the path must carry a Text.
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Null counts as not shown, so the result of Find can be passed straight in. A false result
    // therefore means absent or inactive, without telling which.
    static bool Shown(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // The card of page `index`, or null.
    Engine::GameObject* Card(int index) {
        // Every link may be missing: no market open, no page view, or a page that is out of view.
        // The result is the root of the page's item, and the part that takes the tap is its child
        // named Card.
        UIDetectiveMarket* market = Market();
        auto* view = market ? market->pageView.Get() : nullptr;
        auto* holder = view ? view->GetItemViewsHolderIfVisible(index) : nullptr;
        return holder && holder->Root() ? &holder->Root()->GetGameObject() : nullptr;
    }
    // Whether a tip with that text shows within `seconds` (tips queue one after another).
    bool TipShows(GameSession& game, const std::string& text, double seconds = 3) {
        // The labels are read before the clock moves, so a tip already up is found without any
        // time passing. With 0 seconds there is a single look, which demands that the tip is
        // showing now. A failed search has moved the game on by about a tenth of a second more
        // than the time given.
        for (double t = 0; t <= seconds; t += 0.1) {
            for (const char* layer : {"UiManagerTips", "UiManagerTipsImmediate"}) {
                for (auto* label : Manager(layer).GetGameObject().GetComponentsInChildren<Engine::Text>()) {
                    if (label->GetGameObject().ActiveInHierarchy() && label->GetText() == text) return true;
                }
            }
            game.Seconds(0.1);
        }
        return false;
    }
    // The market opened from the desktop, its card tapped, A tapped, confirmed; the market closed.
    void AppointA(GameSession& game) {
        // This returns void because the ASSERT macros leave the function by a plain return. A
        // failure here ends the helper and not the calling test, so some callers check the coins
        // next: 100 less the fee of 10 must be 90.
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
        // The wait outlasts the day's first sweep, because the cards can be used only when the
        // market has finished its opening.
        game.Seconds(2.5);
        ASSERT_NE(Card(0), nullptr);
        Tap(Card(0)->FindByPath("Card"));
        game.Seconds(0.5);
        ASSERT_NE(Appoint(), nullptr);
        ASSERT_EQ(Appoint()->Targets().size(), 1u);
        Tap(&Appoint()->Targets()[0]->GetGameObject());
        game.Frames(2);
        Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
        // The dialog lies over the market, so it gets a second to leave before the market's own
        // close button is tapped.
        game.Seconds(1);
        Tap(Find(std::string(kMarket) + "/SafeArea/Close"));
        // About two seconds of the investigation are gone when this returns. That is why the
        // callers look for a countdown in the fifties and not for a full minute.
        game.Seconds(1);
    }
    UI::Investigation::UIInvestigationProgressList* List() { return ShownOf<UI::Investigation::UIInvestigationProgressList>(); }
    UI::Investigation::UIInvestigationResult* Result() { return ShownOf<UI::Investigation::UIInvestigationResult>(); }
    void TapReport(GameSession& game) {
        // What a tap does depends on the current line: while it is being typed the tap completes
        // it, and once it is complete the tap brings the next line or, after the last, the end
        // panel.
        Tap(Find(std::string(kResult) + "/SafeArea/TapCatcher"));
        game.Frames(3);
    }
    std::string CellText(int index, const char* path) {
        auto* result = Result();
        auto* chat = result ? result->chat.Get() : nullptr;
        // A missing report, line or node gives a marker instead of an empty string, so a
        // comparison with the expected words fails with a readable value. The index must not be
        // negative, as only the upper end is checked.
        if (!chat || index >= static_cast<int>(chat->Cells().size())) return "<none>";
        auto* cell = chat->Cells()[std::size_t(index)].Get();
        Engine::GameObject* go = cell ? cell->GetGameObject().FindByPath(path) : nullptr;
        return go ? go->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    int Cells() {
        // Zero stands both for a report without lines and for no report at all, so the download
        // test first asserts that the report exists and then reads 0 as "still waiting".
        auto* result = Result();
        return result && result->chat.Get() ? static_cast<int>(result->chat.Get()->Cells().size()) : 0;
    }
    bool Flag(GameSession& game) {
        // The value is read afresh on each call. It turns true when the sweep ends, and an opening
        // later on the same day then skips the sweep.
        return game.Project().Resolve<BusinessLogic::Storage::IGetValue<bool>>("DailyDetectiveAnimation").Get();
    }
    Config::DetectiveConfig& DetectiveConfigOf(GameSession& game, std::int32_t id = kDetective) {
        // The cast makes the game's own config writable, so the game sees a change at once. A
        // change must come before the step that reads it: the duration before the detective is
        // sent, the portrait before the market opens. The id must have a config, as the result is
        // dereferenced unchecked.
        return const_cast<Config::DetectiveConfig&>(*game.Configs().GetConfig<Config::DetectiveConfig>(id));
    }
    // A second detective like the first, owned; the day then offers `count` detectives, as a
    // project setting of (count, count + 1) would.
    void SecondDetective(GameSession& game, int count) {
        // The copy keeps the fee, the duration and the rest of the first detective. It needs its
        // own id before it is added, and it is added before the item is acquired, so that the new
        // item's id has a config to refer to.
        auto second = std::make_unique<Config::DetectiveConfig>(DetectiveConfigOf(game));
        second->Id = kSecond;
        second->Name = "小林";
        ASSERT_TRUE(game.Configs().AddConfig(std::move(second)));
        game.Request().AcquireItem(kSecond, 1);
        ASSERT_EQ(game.Count(kSecond), 1);
        using Generator = BusinessLogic::Detective::DailyDetectivesGenerator;
        // The range's upper end is not included: a count of 2 gives {2, 3} and so two detectives,
        // where the project's own {1, 2} gives one. The test that uses the market calls this
        // before opening it, so that the day's choice is made with the new range.
        game.Project()
            .Rebind<Config::DetectiveCapacityRange>(Generator::kCapacityRangeId)
            .FromValue(Config::DetectiveCapacityRange{count, count + 1})
            .WhenInjectedInto<Generator>();
    }
    // The timer is kept under the detective's own id, so two detectives have two timers. With 58.9
    // seconds left the result is 58, which is also what the desktop button writes at a tick.
    int RemainOf(GameSession& game, std::int32_t detective = kDetective) {
        // Shown in whole seconds, cut.
        return static_cast<int>(game.Resolve<BusinessLogic::Timer::ITimer>().RemainTime(detective));
    }
};

TEST_F(InvestigationScreensTest, TheSettingsBindTheDaysRangeAndStepForTheGeneratorOnly) {
    GameSession& game = Grant();
    // The generator is made through its factory so that the container fills in its settings. The
    // values read below are therefore the injected ones, under the conditions they were bound
    // with.
    auto generator = game.Project().Resolve<BusinessLogic::Detective::DailyDetectivesGenerator::Factory>().Create();
    EXPECT_EQ(generator->capacityRange, (Config::DetectiveCapacityRange{1, 2}));
    EXPECT_EQ(generator->detectivePickStep, 3);
    // A plain request names no class to inject into, so a binding limited to the generator does
    // not match it and the answer is null.
    EXPECT_EQ(game.Project().TryResolve<std::int32_t>(BusinessLogic::Detective::DailyDetectivesGenerator::kPickStepId), nullptr)
        << "bound for the generator only";
}

TEST_F(InvestigationScreensTest, TheMarketSweepsOnceADayAndItsCardOpensTheAppointDialog) {
    GameSession& game = Grant();
    ASSERT_FALSE(Flag(game));
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    // Six frames are enough for the market to exist and too few for its sweep to end, which the
    // checks before the two-second wait rely on.
    game.Frames(6);
    UIDetectiveMarket* market = Market();
    ASSERT_NE(market, nullptr);
    int ended = 0;
    // The counter is connected while the sweep still runs. A connection made after it would miss
    // the signal, and a count instead of a flag also catches an end reported twice.
    auto connection = market->OnInitEnd.Connect([&] { ++ended; });
    EXPECT_FALSE(market->HasInit()) << "the sweep plays behind the curtain";
    EXPECT_TRUE(Shown(Find(std::string(kMarket) + "/Curtain")));
    EXPECT_FALSE(Flag(game)) << "set only at the sweep's end";
    game.Seconds(2);
    EXPECT_TRUE(market->HasInit());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Flag(game));
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/Curtain")));

    ASSERT_EQ(market->Models().size(), 1u);
    Engine::GameObject* card = Card(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->FindByPath("Card/Name")->GetComponent<Engine::Text>()->GetText(), "老陈");
    EXPECT_EQ(card->FindByPath("Card/Terms/Duration")->GetComponent<Engine::Text>()->GetText(), "1分钟");
    EXPECT_EQ(card->FindByPath("Card/Price/Root/Price")->GetComponent<Engine::Text>()->GetText(), "10");
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/SafeArea/Previous"))) << "one card: no page buttons";
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/SafeArea/Next")));
    game.Seconds(3);  // the tips go
    Screenshot("market");
    // The point lies 400 to the left of the card's centre and 300 along the other axis, to read
    // the card's ground colour and not something drawn on it.
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*card->FindByPath("Card")) + Engine::Vector2{-400, 300}), kCard)) << "the card";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*card->FindByPath("Card/Appoint"))), kPrimary)) << "its call to action";

    // The card opens the appoint dialog: A is the only portrait, 100 from the row's edges.
    Tap(card->FindByPath("Card"));
    game.Seconds(0.5);
    UIAppointDetective* appoint = Appoint();
    ASSERT_NE(appoint, nullptr);
    // The portraits are taken once and used again for the tap further down, which holds because
    // the same dialog stays open in between, through the warning as well.
    const auto targets = appoint->Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->GetGameObject().GetName(), "周明轩");
    EXPECT_TRUE(targets[0]->HasLead());
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().left, 100);
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().right, 100);
    EXPECT_FALSE(Shown(Find(std::string(kAppoint) + "/Targets/RowSecond")));
    EXPECT_EQ(TextOf(std::string(kAppoint) + "/Terms/Duration"), "1分钟");

    // Confirm without a target only warns.
    Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
    game.Frames(2);
    EXPECT_TRUE(TipShows(game, "未选择目标"));
    // The warning must cost nothing and leave the dialog open, because the test goes on to pick A
    // and confirm in this same dialog.
    EXPECT_EQ(game.Count(kCoins), 100);
    EXPECT_NE(Appoint(), nullptr);

    // A tapped during the opening animation: the eye shows at once and looks at A.
    Tap(&targets[0]->GetGameObject());
    game.Frames(2);
    ASSERT_NE(appoint->Target(), nullptr);
    EXPECT_EQ(appoint->Target()->ItemId(), kA);
    EXPECT_TRUE(Shown(Find(std::string(kAppoint) + "/Stage/Eye")));
    EXPECT_FALSE(Shown(Find(std::string(kAppoint) + "/Stage/Portrait")));
    game.Seconds(4);
    Screenshot("appoint");

    Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
    game.Frames(2);
    // The fee of 10 is taken within two frames of the tap, long before the dialog has closed: 100
    // becomes 90.
    EXPECT_EQ(game.Count(kCoins), 90);
    EXPECT_TRUE(TipShows(game, "开始侦查周明轩了"));
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    EXPECT_TRUE(detective->IsInvestigating());
    EXPECT_EQ(detective->TargetId(), kA);
    game.Seconds(1);
    EXPECT_EQ(Appoint(), nullptr);
    // The market has stayed open under the dialog, so the pointer from the first opening still
    // holds, and the list must have dropped the detective without being opened again.
    EXPECT_TRUE(market->Models().empty()) << "the investigating detective leaves the market";

    // The same day again: no sweep, ready at once.
    Tap(Find(std::string(kMarket) + "/SafeArea/Close"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    // Three frames are fewer than the six after which the first opening was still sweeping, so
    // being ready here shows that the sweep was skipped and did not merely run quickly.
    game.Frames(3);
    ASSERT_NE(Market(), nullptr);
    EXPECT_TRUE(Market()->HasInit());
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/Curtain")));
}

TEST_F(InvestigationScreensTest, ACardWithoutAnyoneToInvestigateOnlyWarns) {
    // A is owned but has no lead, so there is nobody the detective could be sent to.
    GameSession& game = Grant(false);
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    game.Seconds(2);
    Engine::GameObject* card = Card(0);
    ASSERT_NE(card, nullptr);
    Tap(card->FindByPath("Card"));
    game.Frames(2);
    EXPECT_TRUE(TipShows(game, "暂无目标可侦查"));
    // The extra second comes before the check for null so that a dialog opening late would still
    // be noticed.
    game.Seconds(1);
    EXPECT_EQ(Appoint(), nullptr);
}

TEST_F(InvestigationScreensTest, TheProgressListAcceleratesAndTheReportPlaysByTaps) {
    GameSession& game = Grant();
    AppointA(game);
    ASSERT_EQ(game.Count(kCoins), 90);
    EXPECT_TRUE(Shown(Find(std::string(kButton) + "/RemainTime")));
    EXPECT_FALSE(Shown(Find(std::string(kButton) + "/NoResult")));
    // The prefix accepts 50 to 59 seconds, since the exact second depends on how long the steps
    // before took. The button leaves out the hours while there are none, whereas the row writes
    // them, hence 00:00:5 further down.
    EXPECT_EQ(TextOf(std::string(kButton) + "/RemainTime").substr(0, 4), "00:5") << "the desktop button counts down";

    Tap(Find(kButton));
    game.Seconds(0.5);
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->Rows().size(), 1u);
    UI::Investigation::UIInvestigationProgressListItem* row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goInvestigating.Get()));
    EXPECT_EQ(row->txtRemainTime.Get()->GetText().substr(0, 7), "00:00:5");
    EXPECT_EQ(row->txtAccelerationTimeVip.Get()->GetText(), "加速1小时0分钟");
    EXPECT_FALSE(Shown(Find(std::string(kList) + "/Empty")));
    Screenshot("progress-list");

    // Accelerate: 5 coins, an hour off; the next tick ends the timer.
    Tap(Find(std::string(kList) + "/List/Viewport/Content/UIInvestigationProgressListItem/Investigating/Vip/Accelerate"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), 85);
    // The two tips are told apart by their timing. The first must be up already, so it gets a
    // single look. The second belongs to the timer's end, which comes with a tick and not with the
    // tap, so it gets long enough for one.
    EXPECT_TRUE(TipShows(game, "侦查时间加快60分钟！", 0));
    EXPECT_TRUE(TipShows(game, "侦查已完成，请及时下载结果！", 1.5)) << "the next tick ends the timer";
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_NE(detective->Record(), nullptr);
    EXPECT_EQ(detective->Record()->RecordState, Defined::InvestigationRecordState::Committed);
    ASSERT_FALSE(List()->Rows().empty());
    // The row is fetched again because the list may have been filled anew when the investigation
    // ended, and the earlier pointer need not be the row now shown.
    row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goConcluded.Get()));
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "画室的钥匙");
    EXPECT_TRUE(Shown(Find(std::string(kButton) + "/HasResult")));
    EXPECT_FALSE(Shown(Find(std::string(kButton) + "/RemainTime")));

    // Download: the loading screen first, then the report by taps.
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    game.Frames(3);
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Shown(Find("UiManagerDefault/DialogRoot/UILoadingInvestigationResult")));
    EXPECT_EQ(TextOf("UiManagerDefault/DialogRoot/UILoadingInvestigationResult/Panel/Content"), "数据加载中...");
    Screenshot("loading");
    EXPECT_EQ(Cells(), 0) << "the report waits for the loading screen";
    // The loading screen stays for about two seconds. Three frames and 1.75 seconds end just short
    // of that, so the report must still have no lines.
    game.Seconds(1.75);
    EXPECT_EQ(Cells(), 0);
    // Going on frame by frame stops at the first frame with a line. A fixed wait could let that
    // line finish typing, and the check that it is still typing would then fail. The limit of 60
    // frames ends the loop if no line comes.
    for (int i = 0; i < 60 && Cells() == 0; ++i) game.Frames(1);
    game.Frames(3);
    ASSERT_EQ(Cells(), 1);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UILoadingInvestigationResult")));
    EXPECT_EQ(TextOf(std::string(kResult) + "/SafeArea/Title"), "画室的钥匙");
    // The casts in this test follow the order of this lead's report: a spoken line, a thought,
    // then a text clue. A report with another order needs other casts.
    auto* say = static_cast<UI::Investigation::UIInvestigationResultChatSay*>(Result()->chat.Get()->Cells()[0].Get());
    EXPECT_EQ(CellText(0, "Bubble/Text"), "周明轩每周三都会去一趟画室。");
    EXPECT_EQ(CellText(0, "Name"), "老陈");
    EXPECT_TRUE(say->Typing());
    TapReport(game);
    EXPECT_FALSE(say->Typing()) << "a tap shows the whole line";
    EXPECT_EQ(Cells(), 1) << "and does not advance";
    TapReport(game);
    ASSERT_EQ(Cells(), 2);
    EXPECT_EQ(CellText(1, "Bubble/Text"), "（他从没提过画室的事）");
    game.Seconds(4);  // typed out: one character a frame at most on the stepped clock
    // One tap is enough here because the thought has been typed out. During typing the tap would
    // only complete the line and the count would stay at 2.
    TapReport(game);
    ASSERT_EQ(Cells(), 3);
    auto* clue = static_cast<UI::Investigation::UIInvestigationResultChatTextClue*>(Result()->chat.Get()->Cells()[2].Get());
    game.Frames(4);
    EXPECT_NE(clue->Shown(), "画室的钥匙藏在门口的花盆下面。") << "typed one character at a time";
    // The placeholder holds the whole sentence from the start, while the visible text grows
    // towards it. So the two differ after four frames and agree two seconds later.
    EXPECT_EQ(CellText(2, "Bubble/PlaceHolder"), "画室的钥匙藏在门口的花盆下面。");
    game.Seconds(2);
    EXPECT_EQ(clue->Shown(), "画室的钥匙藏在门口的花盆下面。");
    ASSERT_EQ(clue->highlightText.Get()->HighlightRanges().size(), 1u);
    Screenshot("report");
    // The last line being complete does not end the report. The end panel waits for one more tap.
    EXPECT_FALSE(Shown(Find(std::string(kResult) + "/SafeArea/End")));
    TapReport(game);
    game.Frames(3);
    EXPECT_TRUE(Shown(Find(std::string(kResult) + "/SafeArea/End"))) << "the end panel";
    Screenshot("report-end");
    {
        const auto part = [&](int cell, const char* path) -> Engine::GameObject& {
            return *Result()->chat.Get()->Cells()[std::size_t(cell)].Get()->GetGameObject().FindByPath(path);
        };
        // The bubble is thus 2 x (336 + 12) = 696 wide. The offset is larger than the 312 used
        // below for half of the text's width, so the sample falls beside the letters of a text
        // centred in its bubble.
        const Engine::Vector2 bubbleLeft{-336, 0};  // 12 px inside a bubble's left edge
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(0, "Avatar"))), {0xC9, 0xA2, 0x6B, 255})) << "the detective's avatar";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(0, "Bubble")) + bubbleLeft), {0xFF, 0xFF, 0xFF, 255})) << "a line's bubble";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(1, "Bubble")) + bubbleLeft), {0xE8, 0xEB, 0xF2, 255})) << "the thought's bubble";
        const Engine::Vector2 text = CentreOf(part(2, "Bubble/Text"));
        // The y axis of the picture runs downwards, so the top edge is the centre less half the
        // height. Three pixels below it the sample is in the first line, near its upper edge,
        // where the background colour is to be read.
        const float top = text.y - part(2, "Bubble/Text").GetComponent<Engine::RectTransform>()->Size().y / 2;
        // Half of the text's width is 312, so left + 30 falls near the start of the sentence,
        // inside the highlighted range, and left + 600 falls 24 pixels before the right edge,
        // beyond it.
        const float left = text.x - 312;
        EXPECT_TRUE(PixelIs(PixelAt({left + 30, top + 3}), {249, 218, 142, 255}, 14)) << "the clue's highlighted range";
        EXPECT_TRUE(PixelIs(PixelAt({left + 600, top + 3}), {0xFF, 0xFF, 0xFF, 255})) << "past its range";
    }

    Tap(Find(std::string(kResult) + "/SafeArea/End/BtnConfirm"));
    game.Seconds(1);
    // The reward is 20 coins: 100 - 10 for the fee - 5 for the acceleration + 20 = 105. The review
    // below must end on the same number, which shows that the reward is paid once.
    EXPECT_EQ(game.Count(kCoins), 105) << "the lead's reward";
    // Its pop-up goes as its button would send it.
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireItem);
    game.Seconds(1);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireItem);  // a notice queued behind it
    game.Seconds(1);
    EXPECT_FALSE(detective->IsInvestigating());
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_EQ(Result(), nullptr);
    ASSERT_NE(List(), nullptr);
    row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goReview.Get()));

    // The review plays the same report and changes nothing.
    Tap(row->goReview.Get()->FindByPath("ReviewButton"));
    game.Frames(3);
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UILoadingInvestigationResult")));
    // The panel is looked for before each tap, so no tap lands on the report after its end. Eight
    // rounds are more than three lines need, and a report that does not end fails the check below
    // instead of looping on.
    for (int i = 0; i < 8 && !Shown(Find(std::string(kResult) + "/SafeArea/End")); ++i) {
        TapReport(game);
        game.Seconds(1);
    }
    EXPECT_TRUE(Shown(Find(std::string(kResult) + "/SafeArea/End")));
    Tap(Find(std::string(kResult) + "/SafeArea/End/BtnConfirm"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 105);
    EXPECT_EQ(Result(), nullptr);
}

TEST_F(InvestigationScreensTest, TwoCardsShowThePageButtonsOfTheirPage) {
    GameSession& game = Grant();
    SecondDetective(game, 2);
    Tap(Find(InvestigationDriver::kIcon));
    // The sweep takes longer with more cards, so the test waits for the market to be ready, up to
    // 240 frames, and not for a fixed time.
    ASSERT_TRUE(game.RunUntil([&] { return Market() && Market()->HasInit(); }, 240)) << "the sweep over both";
    ASSERT_EQ(Market()->Models().size(), 2u);
    const std::string previous = std::string(kMarket) + "/SafeArea/Previous", next = std::string(kMarket) + "/SafeArea/Next";
    struct Case {
        const char* name;
        const char* tap;  // the button tapped before, or none
        int page;
        bool previous, next;
    };
    // The cases are one walk and not independent: each starts on the page where the one before it
    // ended. Changing their order or leaving one out changes which button can be tapped.
    const Case cases[] = {
        {"the first of two", nullptr, 0, false, true},
        {"the last of two", "Next", 1, true, false},
        {"back to the first", "Previous", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tap) {
            Tap(Find(c.tap == std::string("Next") ? next : previous));
            game.Seconds(0.5);
        }
        EXPECT_EQ(Market()->pageView.Get()->CurrentPageIndex(), c.page);
        EXPECT_EQ(Shown(Find(previous)), c.previous);
        EXPECT_EQ(Shown(Find(next)), c.next);
        // A card out of view gives null, so this also shows that the page has really turned and
        // that the index has not merely changed.
        ASSERT_NE(Card(c.page), nullptr);
        // The colour is read from the drawn picture, so the new page has to be drawn first.
        // Elsewhere in these tests a screenshot comes before the colour checks.
        Draw();
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Card(c.page)->FindByPath("Card/Appoint"))), kPrimary)) << "its card in view";
    }
    Tap(Find(next));
    game.Seconds(3);
    Screenshot("market-second-page");
    // The second card opens the appoint dialog for its own detective.
    Tap(Card(1)->FindByPath("Card"));
    game.Seconds(0.5);
    ASSERT_NE(Appoint(), nullptr);
    EXPECT_EQ(Appoint()->Detective()->ItemId(), kSecond);
}

TEST_F(InvestigationScreensTest, AContactTappedWhileTheDialogOpensIsTheTargetAtOnce) {
    GameSession& game = Grant();
    Tap(Find(InvestigationDriver::kIcon));
    ASSERT_TRUE(game.RunUntil([&] { return Market() && Market()->HasInit(); }, 240));
    Tap(Card(0)->FindByPath("Card"));
    // Two frames bring up the dialog while its opening animation is still running. The assertion
    // on the portrait's animation below guards this premise, as the test would show nothing about
    // an early tap once the opening is over.
    game.Frames(2);
    UIAppointDetective* appoint = Appoint();
    ASSERT_NE(appoint, nullptr);
    ASSERT_TRUE(appoint->uiShowPortrait.Get()->IsRunning()) << "still opening";
    ASSERT_EQ(appoint->Targets().size(), 1u);
    Tap(&appoint->Targets()[0]->GetGameObject());
    game.Frames(1);
    ASSERT_NE(appoint->Target(), nullptr);
    EXPECT_EQ(appoint->Target()->ItemId(), kA);
    EXPECT_TRUE(Shown(Find(std::string(kAppoint) + "/Stage/Eye"))) << "the eye at once";
    EXPECT_FALSE(Shown(Find(std::string(kAppoint) + "/Stage/Portrait")));
    // Two seconds go past the end of the opening, the moment at which the dialog could put its
    // portrait back in place of the eye or drop the chosen contact.
    game.Seconds(2);
    EXPECT_EQ(appoint->Target()->ItemId(), kA) << "the opening's end keeps the choice";
    EXPECT_TRUE(Shown(Find(std::string(kAppoint) + "/Stage/Eye")));
    Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), 90);
}

TEST_F(InvestigationScreensTest, TheRowAndTheDesktopButtonCountInTheirOwnForms) {
    GameSession& game = Grant();
    // The duration is in minutes and is set before the detective is sent. 63 minutes start at
    // 01:03:00, so 01:02:05 comes after 55 seconds. An hour less leaves 00:02:05, and 00:59
    // follows 66 seconds later.
    DetectiveConfigOf(game).InvestigationDuration = 63;
    AppointA(game);
    InvestigationDriver run(game);
    ASSERT_TRUE(run.OpenProgress());
    UI::Investigation::UIInvestigationProgressListItem* row = List()->Rows().at(0);
    const std::string button = std::string(kButton) + "/RemainTime";
    struct Case {
        bool accelerate;  // an hour off first
        const char* button;
        const char* row;
    };
    // Hours stay in both forms once there are any. Both count on the same tick, so the row is
    // read in the frame in which the desktop button turns.
    const Case cases[] = {{false, "01:02:05", "01:02:05"}, {true, "00:59", "00:00:59"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.accelerate) {
            ASSERT_TRUE(run.Accelerate(0));
        }
        ASSERT_TRUE(game.RunUntil([&] { return TextOf(button) == c.button; }, 60 * 120));
        EXPECT_EQ(row->txtRemainTime.Get()->GetText(), c.row);
    }
}

TEST_F(InvestigationScreensTest, TwoAccelerationsInARowTakeTwoHoursAndSpeedTheRingTwice) {
    GameSession& game = Grant();
    // Three hours leave about one after both accelerations, so the investigation is still running
    // at the end and the row can be checked as active, with 59 minutes showing.
    DetectiveConfigOf(game).InvestigationDuration = 180;
    AppointA(game);
    InvestigationDriver run(game);
    ASSERT_TRUE(run.OpenProgress());
    const int before = RemainOf(game);
    UI::Investigation::UIInvestigationProgressListItem* row = List()->Rows().at(0);
    // The duration is the time of one turn, so a smaller number means a faster ring. This value,
    // read before any acceleration, is what the ring must return to.
    const float calm = row->RingDuration();
    ASSERT_TRUE(run.Accelerate(0));
    const float first = row->RingDuration();
    ASSERT_TRUE(run.Accelerate(0));
    EXPECT_EQ(game.Count(kCoins), 80);
    EXPECT_LT(first, calm) << "sped up";
    EXPECT_LE(RemainOf(game), before - 7200);
    // The time before was cut to whole seconds, and a tick may pass between the two readings. From
    // 10790 seconds the result is therefore 3590 or 3589.
    EXPECT_GE(RemainOf(game), before - 7201);
    game.Seconds(0.5);
    EXPECT_LT(row->RingDuration(), calm) << "the second speed-up follows the first";
    // With the half second before, three seconds have passed since the second tap. Both speed-ups
    // must be over by then, and the ring must turn at its first pace, not at one left over from
    // them.
    game.Seconds(2.5);
    EXPECT_FLOAT_EQ(row->RingDuration(), calm) << "both ended";
    EXPECT_TRUE(row->RingTurning());
    EXPECT_TRUE(Shown(row->goInvestigating.Get()));
    EXPECT_EQ(row->txtRemainTime.Get()->GetText().substr(0, 5), "00:59");
}

TEST_F(InvestigationScreensTest, EqualRemainingTimesShowTheFirstDetectiveOnTheDesktopButton) {
    GameSession& game = Grant();
    SecondDetective(game, 1);
    // Both sent in the same frame, so that their minutes end together.
    for (std::int32_t id : {kSecond, kDetective}) {
        game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(id)->BeginToInvestigate(kA);
    }
    game.Seconds(2);
    ASSERT_EQ(RemainOf(game, kDetective), RemainOf(game, kSecond));
    auto* button = Find(kButton)->GetComponent<UI::Investigation::UIBtnInvestigationProgress>();
    ASSERT_NE(button->CurrentDetective(), nullptr);
    EXPECT_EQ(button->CurrentDetective()->ItemId(), kDetective) << "the first of the owned";
    // Read in the frame of a tick, when the button shows what the timer holds.
    const std::string remain = std::string(kButton) + "/RemainTime", shown = TextOf(remain);
    ASSERT_TRUE(game.RunUntil([&] { return TextOf(remain) != shown; }, 120));
    // The number is still in the fifties here, so it has two digits and can be joined to "00:" as
    // it is. Below ten it would need a leading zero to match the button.
    EXPECT_EQ(TextOf(remain), "00:" + std::to_string(RemainOf(game)));
    InvestigationDriver run(game);
    ASSERT_TRUE(run.OpenProgress());
    ASSERT_EQ(List()->Rows().size(), 2u);
    EXPECT_EQ(List()->Rows()[0]->txtRemainTime.Get()->GetText(), List()->Rows()[1]->txtRemainTime.Get()->GetText());
}

TEST_F(InvestigationScreensTest, AnAbsentPortraitIsOneErrorAndTheCardShowsWithoutIt) {
    GameSession& game = Grant();
    DetectiveConfigOf(game).PortraitRef = "detectives/no_such_portrait";
    // The log is emptied after the game has opened, so that the count of errors covers the market
    // alone. The second waited before counting lets a repeated attempt to load the portrait show
    // up as a further error.
    log_.Clear();
    Tap(Find(InvestigationDriver::kIcon));
    ASSERT_TRUE(game.RunUntil([&] { return Market() && Market()->HasInit(); }, 240));
    game.Seconds(1);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "detectives/no_such_portrait"));
    ASSERT_NE(Card(0), nullptr) << "the card without its portrait";
    EXPECT_EQ(Card(0)->FindByPath("Card/Name")->GetComponent<Engine::Text>()->GetText(), "老陈");
    EXPECT_EQ(game.Count(kCoins), 100);
}

// The report of a committed record when its lead's tree or a cell template is missing: one
// error naming it, no report, nothing spent or finished; the record still waits.
class InvestigationBadReportTest : public InvestigationScreensTest,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(InvestigationBadReportTest, DoesNotOpenAndFinishesNothing) {
    const bool tree = GetParam();  // the lead's tree is left unloaded, else a cell template is removed
    GameSession& game = Grant();
    if (tree) {
        // The lead's config is given the name of a tree that does not exist before the detective
        // is sent. The investigation itself still ends normally, and the missing tree matters only
        // when the report is asked for.
        auto* lead = const_cast<Config::LeadConfig*>(game.Configs().GetConfig<Config::LeadConfig>(kL1));
        lead->Dialogue.Name = "no_such_tree";
    }
    AppointA(game);
    game.Seconds(61);
    InvestigationDriver run(game);
    ASSERT_TRUE(run.OpenProgress());
    UI::Investigation::UIInvestigationProgressListItem* row = List()->Rows().at(0);
    if (!tree) {
        // The template is taken out of the prefab that the row's report dialog is made from, so
        // this has to happen before the download is tapped. The thought is the report's second
        // line: the first could be shown without it, and the test demands that not even that one
        // appears.
        auto* pop = dynamic_cast<UI::MessageBox::PopUiDialog*>(row->uiInvestigationResult.Get());
        ASSERT_NE(pop, nullptr);
        auto* chat = pop->uiPrefab.Get()->GetComponentInChildren<UI::Investigation::UIInvestigationResultChat>(true);
        ASSERT_NE(chat, nullptr);
        chat->pfbThink = {};
    }
    const std::int32_t coins = game.Count(kCoins);
    log_.Clear();
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    // Three seconds are longer than the loading screen lasts, so a report that opened late, or a
    // loading screen that stayed behind, would be seen by the checks below.
    game.Seconds(3);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, tree ? "no_such_tree" : "pfbThink"));
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UILoadingInvestigationResult")));
    EXPECT_EQ(game.Count(kCoins), coins);
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective->Record(), nullptr);
    // The record must remain committed and the lead open to investigation, because the row offers
    // its download from that state. Finishing either one here would take the result from the
    // player without showing it.
    EXPECT_EQ(detective->Record()->RecordState, Defined::InvestigationRecordState::Committed);
    auto* lead = game.Inventory().GetItem<BusinessLogic::Detective::ItemLead>(kL1);
    ASSERT_NE(lead, nullptr);
    EXPECT_TRUE(lead->CanInvestigate()) << "the lead is not finished";
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(Shown(List()->Rows().at(0)->goConcluded.Get())) << "the download still waits";
}

// Bool() runs the test with false and with true. The naming function turns these into
// NoThoughtTemplate and NoTree, and such names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(TreeOrCellTemplate, InvestigationBadReportTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoTree" : "NoThoughtTemplate"; });

TEST_F(InvestigationScreensTest, NothingFoundRefundsHalfTheFeeAndFreesTheDetective) {
    GameSession& game = Grant(true, true);  // only the false lead, which a chance of 0 never finds
    AppointA(game);
    ASSERT_EQ(game.Count(kCoins), 90);
    game.Seconds(61);
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_NE(detective->Record(), nullptr);
    // A record exists even when nothing was found, and a lead id of 0 marks that case. The row
    // therefore still offers a download, which leads to the dialog without a lead instead of the
    // report.
    EXPECT_EQ(detective->Record()->LeadId, 0);
    Tap(Find(kButton));
    game.Seconds(0.5);
    ASSERT_NE(List(), nullptr);
    auto* row = List()->Rows().at(0);
    EXPECT_TRUE(Shown(row->goConcluded.Get()));
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "") << "no lead record: an empty name";
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    game.Seconds(0.5);
    const std::string noLead = "UiManagerDefault/DialogRoot/UIInvestigationResultNoLead";
    ASSERT_TRUE(Shown(Find(noLead)));
    EXPECT_EQ(TextOf(noLead + "/Refund/Price/Root/Price"), "5");
    EXPECT_EQ(TextOf(noLead + "/Content"), "本次侦查没有发现可疑点，已退还50%的委托费");
    EXPECT_EQ(TextOf(noLead + "/Name"), "老陈");
    Screenshot("no-lead");
    Tap(Find(noLead + "/BtnConfirm"));
    game.Frames(2);
    // Half of the fee of 10 comes back: 90 + 5 = 95. The coins are there two frames after the tap,
    // while the tip may have to wait for others and is searched for over three seconds.
    EXPECT_EQ(game.Count(kCoins), 95);
    EXPECT_TRUE(TipShows(game, "获得金币x5"));
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    // No committed record may remain for the detective, or the finished investigation would still
    // be waiting for its download after the refund.
    EXPECT_EQ(game.Resolve<BusinessLogic::Detective::InvestigationRecordContainer>()
                  .GetRecord(kDetective, Defined::InvestigationRecordState::Committed),
              nullptr);
    game.Seconds(1);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UIInvestigationResultNoLead")));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
