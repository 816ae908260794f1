/*
 * Tests the queued and immediate tip services together with the dialogs and the theme behind them.
 * The fixture advances time frame by frame, and the tests read what is on screen from the dialog
 * managers, count callbacks and look into the captured log. Two fake animations stand in for real
 * ones: one completes inside Play, the other stays pending so that a tap can land in the middle of
 * an entrance.
 */
#include "ui/shell/TipUi.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/testing/LogCapture.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shell/TipUiTheme.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::Testing {
namespace {

using Defined::TipUiType;
using MessageBox::TipUi::TipUiDialog;
using ::testing::ElementsAre;

// Ends at once and counts its plays.
class CountingDialogAnimation : public Animation::DialogAnimation {
    ENGINE_TYPE(CountingDialogAnimation, Animation::DialogAnimation)
public:
    int plays = 0;
    void Play(std::function<void()> onComplete) override {
        ++plays;
        if (onComplete) onComplete();
    }
};

// A UI animation that ends when the test says so.
using AnyUIAnimation = ::Brevant::UI::UIAnimation::UIAnimation;
class ManualUIAnimation : public AnyUIAnimation {
    ENGINE_TYPE(ManualUIAnimation, AnyUIAnimation)
public:
    // Running means that a callback is stored, so a start with an empty callback would not count
    // as running.
    bool IsRunning() const override { return static_cast<bool>(pending); }
    void StartAnimation(Engine::Component*, std::function<void()> onComplete) override { pending = std::move(onComplete); }
    void StopAnimation(std::function<void()> onComplete) override {
        // The callback of the interrupted run is dropped without being called; only the one passed
        // to the stop runs.
        pending = {};
        if (onComplete) onComplete();
    }
    void End() {
        // pending is emptied before the callback runs, so IsRunning is already false inside it,
        // and a new start made from there is kept.
        if (auto done = std::exchange(pending, {})) done();
    }
    std::function<void()> pending;
};

class TipUiTest : public ShellTest {
protected:
    // The text of the tip now shown by the queued service ("" for none).
    std::string ShownText() {
        // The cast gives null both when there is no top dialog and when it is no TipUiDialog;
        // either way the text is empty.
        auto* tip = dynamic_cast<TipUiDialog*>(TipsManager().TopDialog());
        return tip && tip->txtContent ? tip->txtContent.Get()->GetText() : std::string();
    }
    // Runs until the shown tip changes (a tip hides 2 s after it began, then leaves in 0.2 s).
    std::vector<std::string> ShownInTurn(double seconds) {
        std::vector<std::string> shown;
        for (double t = 0; t < seconds; t += kFrame) {
            const std::string now = TipsManager().GetModalCount() > 0 ? ShownText() : std::string();
            // Records a text when it differs from the last one or when the previous frame showed
            // none. A tip that stays for many frames is listed once, while A, an empty frame and A
            // again are listed as two.
            if (!now.empty() && (shown.empty() || shown.back() != now || !wasShowing_)) shown.push_back(now);
            wasShowing_ = !now.empty();
            Frame();
        }
        return shown;
    }
    bool wasShowing_ = false;
    Engine::Testing::LogCapture log_;
};

// Repeats of the text just hidden are dropped with it (their callbacks still run); repeats
// further back are not; the type is not compared.
TEST_F(TipUiTest, TheQueueCollapsesRepeatsRightBehindTheShownTip) {
    struct Tip {
        const char* text;
        TipUiType type;
    };
    struct Case {
        const char* name;
        std::vector<Tip> tips;
        std::vector<std::string> shown;
    };
    // The first tip of each case goes on screen while the others wait behind it. In the first case
    // the second A stands right behind the shown A and goes with it, which leaves B. The last case
    // expects the same although the two A tips differ in type.
    const std::vector<Case> cases = {
        {"C then A A B", {{"C", TipUiType::Normal}, {"A", TipUiType::Normal}, {"A", TipUiType::Normal}, {"B", TipUiType::Normal}},
         {"C", "A", "B"}},
        {"A B A", {{"A", TipUiType::Normal}, {"B", TipUiType::Normal}, {"A", TipUiType::Normal}}, {"A", "B", "A"}},
        {"one text, two types", {{"C", TipUiType::Normal}, {"A", TipUiType::Normal}, {"A", TipUiType::Warning}}, {"C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> callbacks;
        for (const Tip& tip : c.tips) {
            Tips().Show(tip.text, tip.type, [&callbacks, text = std::string(tip.text)] { callbacks.push_back(text); });
        }
        // Makes 8.5 s: at most three tips are shown, at about 2.2 s each with the exit, so 6.6 s
        // are needed and the rest is slack.
        EXPECT_EQ(ShownInTurn(3 * 2.5 + 1), c.shown);
        EXPECT_EQ(callbacks.size(), c.tips.size()) << "every tip's callback runs, shown or dropped";
        // An idle queue here also means that the next case starts with nothing left over.
        EXPECT_FALSE(Tips().IsBusy());
    }
}

TEST_F(TipUiTest, AnEmptyTextOrATypeWithoutARowShowsNothingAndCallsBackAtOnce) {
    struct Case {
        const char* name;
        const char* text;
        TipUiType type;
        Engine::LogLevel level;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"queued, empty", "", TipUiType::Normal, Engine::LogLevel::Warning, "[QueueTipUi] ignore empty message."},
        {"queued, no row", "金币+10", TipUiType::CoinIncreased, Engine::LogLevel::Error,
         "[QueuedTipUi]没有找到类型为CoinIncreased的提示UI"},
    };
    for (bool immediate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (immediate ? " (immediate)" : ""));
            // Both services are expected to log the same messages, so an entry from an earlier
            // round must not satisfy this one.
            log_.Clear();
            int called = 0;
            // The casts give both arms of the conditional the common interface type, which it
            // needs to yield one reference.
            MessageBox::TipUi::ITipUi& service = immediate ? static_cast<MessageBox::TipUi::ITipUi&>(ImmediateTips())
                                                           : static_cast<MessageBox::TipUi::ITipUi&>(Tips());
            service.Show(c.text, c.type, [&] { ++called; });
            Frame();
            EXPECT_EQ(called, 1);
            // Adding both managers' counts also catches a tip that turned up in the other
            // service's manager.
            EXPECT_EQ(TipsManager().GetModalCount() + ImmediateManager().GetModalCount(), 0);
            EXPECT_TRUE(log_.Contains(c.level, c.message));
        }
    }
    // After them the queue still shows the next tip.
    Tips().Show("下一条", TipUiType::Normal);
    // No frame passes after Show, so an idle queue has to put its tip up within the call. A queue
    // still held by one of the rejected tips would give an empty text.
    EXPECT_EQ(ShownText(), "下一条");
}

// The immediate service shows each tip at once in a fresh dialog, destroyed once it hid.
TEST_F(TipUiTest, TheImmediateServiceShowsTwoTipsAtOnce) {
    std::vector<std::string> hidden;
    ImmediateTips().Show("一", TipUiType::Normal, [&] { hidden.push_back("一"); });
    ImmediateTips().Show("二", TipUiType::Warning, [&] { hidden.push_back("二"); });
    Frame();
    EXPECT_EQ(ImmediateManager().GetModalCount(), 2);
    // Three seconds cover the 2 s countdown and the short exit of both tips, which run side by
    // side.
    Run(3);
    EXPECT_EQ(ImmediateManager().GetModalCount(), 0);
    EXPECT_THAT(hidden, ElementsAre("一", "二"));
    EXPECT_EQ(ImmediateManager().FindFromDialogRoot("TipNormal"), nullptr) << "destroyed, not parked";
}

// The auto-hide counts game time from the start of the show, at time scale 1 and 10.
TEST_F(TipUiTest, ATipHidesByItselfInGameTime) {
    for (float scale : {1.0f, 10.0f}) {
        SCOPED_TRACE(scale);
        Engine::Time::Current().SetTimeScale(scale);
        bool gone = false;
        Tips().Show("两秒", TipUiType::Normal, [&] { gone = true; });
        // Dividing by the scale keeps the game time equal: at scale 10, 0.19 s make 1.9 s, just
        // short of the 2 s countdown. The 0.06 s that follow bring it to 2.5 s, which leaves room
        // for the exit.
        Run(1.9 / scale);
        EXPECT_FALSE(gone);
        Run(0.6 / scale);
        EXPECT_TRUE(gone);
        // Time::Current is shared, so the scale is put back before the next tip is timed.
        Engine::Time::Current().SetTimeScale(1);
    }
    // A tip without auto-hide stays until something hides it.
    auto* tip = dynamic_cast<TipUiDialog*>(TipsManager().Prepare(Template("ui/shell/TipNormal"), true));
    ASSERT_NE(tip, nullptr);
    tip->autoHideEnabled = false;
    Tips().Show("不走", TipUiType::Normal);
    // autoHideEnabled was switched off on the prepared instance only. Had Show used another one,
    // the wait below would test a tip that still hides by itself.
    ASSERT_EQ(TipsManager().TopDialog(), tip) << "the recycled instance";
    Run(5);
    EXPECT_EQ(ShownText(), "不走");
}

// A tap on a coin tip hides it with the quick animation once; the recycled instance's next
// hide uses the normal one.
TEST_F(TipUiTest, TheCoinTipHidesQuicklyOnceThenNormally) {
    Engine::GameObject& coin = MakeTemplate<MessageBox::TipUi::TipUiCoinNumChanged>("CoinTip");
    auto& dialog = *coin.GetComponent<MessageBox::TipUi::TipUiCoinNumChanged>();
    // This entrance stays pending until End is called, so the tap below arrives while the tip is
    // still being shown.
    dialog.aniShow = &coin.AddComponent<ManualUIAnimation>();
    auto& normal = coin.AddComponent<CountingDialogAnimation>();
    auto& quick = coin.AddComponent<CountingDialogAnimation>();
    dialog.aniHide = &normal;
    dialog.aniQuicklyHide = &quick;
    // Adds the row that CoinIncreased lacks by default; without it the type shows nothing.
    TipFactory().prefabSettings.push_back({TipUiType::CoinIncreased, &coin, Option::Invisible});

    Tips().Show("金币+10", TipUiType::CoinIncreased);
    auto* shown = dynamic_cast<MessageBox::TipUi::TipUiCoinNumChanged*>(TipsManager().TopDialog());
    ASSERT_NE(shown, nullptr);
    auto* entrance = shown->aniShow.Get() ? dynamic_cast<ManualUIAnimation*>(shown->aniShow.Get()) : nullptr;
    ASSERT_TRUE(entrance && entrance->IsRunning());
    shown->HideQuickly();  // tapped during its show
    Frame();
    // The plays are read through the shown instance's own refs, not through the template's
    // `normal` and `quick`.
    auto* shownQuick = dynamic_cast<CountingDialogAnimation*>(shown->aniQuicklyHide.Get());
    auto* shownNormal = dynamic_cast<CountingDialogAnimation*>(shown->aniHide.Get());
    EXPECT_EQ(shownQuick->plays, 1);
    EXPECT_EQ(shownNormal->plays, 0);

    Tips().Show("金币+20", TipUiType::CoinIncreased);
    ASSERT_EQ(TipsManager().TopDialog(), shown) << "recycled";
    // Nothing ends the second entrance, yet 2.5 s are enough, because the countdown starts with
    // the show and does not wait for OnDidShow.
    Run(2.5);
    // Still 1 after the second hide: the first one used up the quick flag.
    EXPECT_EQ(shownQuick->plays, 1);
    EXPECT_EQ(shownNormal->plays, 1);
}

// The theme calls back only on a change; graphics take the last colour of their list for the
// theme; a setting that takes the theme only when enabled ignores later changes.
TEST_F(TipUiTest, TheThemeRecoloursTipGraphics) {
    std::vector<Defined::TipUiTheme> changes;
    const auto id = Theme().Subscribe([&](Defined::TipUiTheme t) { changes.push_back(t); });
    Theme().Set(Defined::TipUiTheme::SceneChat);
    Theme().Set(Defined::TipUiTheme::SceneChat);
    // The second Set passes the theme already in force, so a single change is recorded.
    EXPECT_THAT(changes, ElementsAre(Defined::TipUiTheme::SceneChat));
    Theme().Set(Defined::TipUiTheme::Normal);
    Theme().Unsubscribe(id);

    using Setting = MessageBox::TipUi::Theme::TipUiThemeGraphicColorSetting;
    struct Case {
        bool once;
        Engine::Color afterChange;
    };
    const Engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // A setting that follows the theme turns blue with SceneChat; one that takes it only when
    // enabled stays green.
    for (const Case& c : {Case{false, blue}, Case{true, green}}) {
        SCOPED_TRACE(c.once);
        Theme().Set(Defined::TipUiTheme::Normal);
        Engine::RectTransform& rect = Make("Tinted");
        // Kept inactive until the fields are set and the provider is injected, since OnEnable
        // reads both and returns early without a provider.
        rect.GetGameObject().SetActive(false);
        Engine::Image& image = rect.GetGameObject().AddComponent<Engine::Image>();
        Setting& setting = rect.GetGameObject().AddComponent<Setting>();
        setting.onlyChangeThemeOnceEnable = c.once;
        setting.themeColorList = {{Defined::TipUiTheme::Normal, red},
                                  {Defined::TipUiTheme::Normal, green},
                                  {Defined::TipUiTheme::SceneChat, blue}};
        Shell().InjectGameObject(rect.GetGameObject());
        rect.GetGameObject().SetActive(true);
        Frame();
        EXPECT_EQ(image.GetColor(), green) << "the last entry of the theme wins";
        Theme().Set(Defined::TipUiTheme::SceneChat);
        // Checked with no frame in between: Set calls its listeners before it returns.
        EXPECT_EQ(image.GetColor(), c.afterChange);
        // Destroyed at once, so this round's setting can't react to the theme changes of the next.
        Engine::DestroyImmediate(rect.GetGameObject());
    }
    // The last round leaves SceneChat set, so the theme goes back to its starting value.
    Theme().Set(Defined::TipUiTheme::Normal);
}

}  // namespace
}  // namespace Brevant::UI::Testing

ENGINE_REGISTER_TYPE(Brevant::UI::Testing::CountingDialogAnimation);
ENGINE_REGISTER_TYPE(Brevant::UI::Testing::ManualUIAnimation);
