#include "ui/clue/ClueWidgets.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/HighlightText.h"
#include "ui/clue/TextClickController.h"
#include "ui/clue/testing/ClueTestKit.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI::Clue {
namespace {

using Keys = Defined::BrevantNotifyKeys;
constexpr std::int64_t kClue = 1001, kOther = 1002;

std::unique_ptr<Config::TextClue> MakeTextClue(std::int64_t id, std::vector<Config::TextClue::ClueIndex> words, bool isClue = true) {
    auto clue = std::make_unique<Config::TextClue>();
    clue->IsClue = isClue;
    clue->Id = id;
    clue->TipAfterUnlock = "找到线索" + std::to_string(id);
    clue->Text = "今晚在老地方见面吧";
    clue->Indices = std::move(words);
    return clue;
}

class ClueWidgetTest : public UI::Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        ease = std::make_unique<UI::Testing::LinearDefaultEase>();
    }
    void TearDown() override {
        ease.reset();
        MotionTest::TearDown();
    }

    template <class W>
    void Inject(W& widget) {
        widget.Construct(kit.store, {kit.enabler}, kit.tips, kit.centre);
    }

    // A text clue as the chat cells build it: the layer before the text, the text with its
    // highlight, its click controller and the widget.
    UITextClue& TextWidget(const std::string& name = "Cell") {
        Engine::GameObject& cell = Object(name, {600, 200});
        cell.SetActive(false);
        Engine::GameObject& layerGo = Object("Highlight", {600, 200}, &cell.GetTransform());
        HighlightLayer& layer = layerGo.AddComponent<HighlightLayer>();
        Engine::GameObject& textGo = Object("Text", {600, 200}, &cell.GetTransform());
        Engine::Text& text = textGo.AddComponent<Engine::Text>();
        HighlightText& highlight = textGo.AddComponent<HighlightText>();
        highlight.textComponent = &text;
        highlight.caretRectTrans = layerGo.GetRectTransform();
        highlight.cachedInputRenderer = &layer;
        TextClickController& clicks = textGo.AddComponent<TextClickController>();
        clicks.txtComp = &text;
        UITextClue& widget = textGo.AddComponent<UITextClue>();
        widget.highlightText = &highlight;
        widget.textClickController = &clicks;
        Inject(widget);
        cell.SetActive(true);
        return widget;
    }
    static float Amount(UITextClue& w) { return w.highlightText.Get()->HighlightAmount(); }
    static bool Taps(UITextClue& w) { return w.textClickController.Get()->IsEnabled(); }

    Clue::Testing::ClueKit kit;
    std::unique_ptr<UI::Testing::LinearDefaultEase> ease;
};

// The word is characters 3..5 ("老地方"): its last character unlocks, the next does not; the fill
// rises over the second, then the tip, the store and the position, once.
TEST_F(ClueWidgetTest, ATapOnTheWordFillsItAndFindsTheClueAfterOneSecond) {
    auto clue = MakeTextClue(kClue, {{3, 3}});
    struct Case {
        int index;
        bool unlocks;
    } cases[] = {{2, false}, {6, false}, {9, false}, {5, true}};
    UITextClue& widget = TextWidget();
    widget.Setup(clue.get());
    kit.enabler.Set(kClue, true);
    auto& started = kit.Record(Keys::EvtOnStartHighlightingClue);
    auto& positions = kit.Record(Keys::EvtOnClueUnlockedPosition);
    EXPECT_EQ(widget.GetGameObject().GetName(), "1001") << "guides find the widget by its clue id";
    EXPECT_TRUE(Taps(widget));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        widget.OnTextCharacterClicked(c.index);
        EXPECT_EQ(started.values.size(), c.unlocks ? 1u : 0u);
    }
    EXPECT_FALSE(Taps(widget)) << "taps are off while the word fills";
    Run(0.5);
    EXPECT_NEAR(Amount(widget), 0.5f, 0.05f);
    EXPECT_TRUE(kit.tips.shown.empty());
    EXPECT_FALSE(kit.store.Get(kClue, false));
    Run(0.55);
    EXPECT_TRUE(kit.store.Get(kClue, false));
    ASSERT_EQ(kit.tips.shown.size(), 1u);
    EXPECT_EQ(kit.tips.shown[0].message, "找到线索1001");
    EXPECT_EQ(kit.tips.shown[0].type, Defined::TipUiType::Clue);
    EXPECT_FLOAT_EQ(Amount(widget), 1);
    EXPECT_FALSE(Taps(widget));
    ASSERT_EQ(positions.withData.size(), 1u);
    EXPECT_TRUE(positions.withData[0]) << "the widget's world position";
}

// Refusals and repeats: not enabled; a found clue asked again; a hint during the fill restarts it
// and still finds the clue once; a plain text never reacts.
TEST_F(ClueWidgetTest, UnlocksOnlyWhileEnabledAndOnlyOnce) {
    auto clue = MakeTextClue(kClue, {{3, 3}});
    auto plain = MakeTextClue(kOther, {{0, 2}}, false);
    UITextClue& widget = TextWidget();
    UITextClue& other = TextWidget("Plain");
    widget.Setup(clue.get());
    other.Setup(plain.get());
    auto& started = kit.Record(Keys::EvtOnStartHighlightingClue);
    auto& positions = kit.Record(Keys::EvtOnClueUnlockedPosition);

    widget.OnTextCharacterClicked(4);
    EXPECT_TRUE(started.values.empty());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[UITextClue]不允许解锁线索[id=1001]"));

    kit.enabler.Set(kClue, true);
    kit.enabler.Set(kOther, true);
    other.OnTextCharacterClicked(0);
    EXPECT_FALSE(Taps(other));
    EXPECT_TRUE(started.values.empty()) << "a plain text";

    widget.OnTextCharacterClicked(4);
    Run(0.5);
    kit.centre.Publish(Keys::EvtOnUnlockClue, kClue);  // a hint for the same clue
    EXPECT_LT(Amount(widget), 0.1f) << "the fill starts again";
    Run(1.1);
    EXPECT_EQ(started.values.size(), 2u);
    EXPECT_EQ(kit.tips.shown.size(), 1u);
    EXPECT_EQ(positions.values.size(), 1u);
    kit.centre.Publish(Keys::EvtOnUnlockClue, kClue);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[UITextClue]线索[id=1001]已经解锁，忽略。"));
    kit.centre.Publish(Keys::EvtOnUnlockClue, kOther);
    EXPECT_EQ(started.values.size(), 2u) << "another clue's request";

    // Set up again for a clue found earlier: full at once, taps off.
    UITextClue& again = TextWidget("Again");
    again.Setup(clue.get());
    EXPECT_FLOAT_EQ(Amount(again), 1);
    EXPECT_FALSE(Taps(again));
}

// The unlock belongs to the clue, not to the cell: a cell recycled for another message during
// the fill, or destroyed, still finds the clue it began with, and touches nothing of the widget.
TEST_F(ClueWidgetTest, TheUnlockOutlivesItsCell) {
    auto first = MakeTextClue(kClue, {{3, 3}});
    auto second = MakeTextClue(kOther, {{0, 2}});
    kit.enabler.Set(kClue, true);
    kit.enabler.Set(kOther, true);
    auto& positions = kit.Record(Keys::EvtOnClueUnlockedPosition);

    UITextClue& recycled = TextWidget("Recycled");
    recycled.Setup(first.get());
    recycled.OnTextCharacterClicked(3);
    Run(0.3);
    recycled.Setup(second.get());
    Run(0.8);
    EXPECT_TRUE(kit.store.Get(kClue, false));
    EXPECT_FALSE(kit.store.Get(kOther, false));
    EXPECT_EQ(kit.tips.Messages(), std::vector<std::string>{"找到线索1001"});
    EXPECT_TRUE(positions.values.empty()) << "the cell shows another clue now";
    EXPECT_FLOAT_EQ(Amount(recycled), 0);
    EXPECT_TRUE(Taps(recycled));

    kit.store.Set(kClue, false);
    UITextClue& doomed = TextWidget("Doomed");
    doomed.Setup(first.get());
    doomed.OnTextCharacterClicked(5);
    Engine::DestroyImmediate(doomed.GetGameObject());
    Run(1.1);
    EXPECT_TRUE(kit.store.Get(kClue, false));
    EXPECT_EQ(kit.tips.shown.size(), 2u);
    EXPECT_TRUE(positions.values.empty());
}

// The blinker: on one interval after the start, off the next; a tap inside a range stops it as
// it stands, one outside does not; it ends with its object.
TEST_F(ClueWidgetTest, FlashingBlinksUntilARangeIsTapped) {
    auto clue = MakeTextClue(kClue, {{3, 3}});
    UITextClue& widget = TextWidget();
    widget.Setup(clue.get());
    HighlightTextFlashController& flash = widget.GetGameObject().AddComponent<HighlightTextFlashController>();
    flash.StartFlashUntilHighlightRangeClicked();
    const struct {
        double at;
        float amount;
    } steps[] = {{0.1, 0}, {0.25, 1}, {0.45, 0}, {0.7, 1}};
    double now = 0;
    for (const auto& s : steps) {
        Run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_FLOAT_EQ(Amount(widget), s.amount);
    }
    widget.textClickController.Get()->evtOnCharacterClick(8);  // outside the word
    Run(0.25);
    EXPECT_TRUE(flash.Flashing());
    EXPECT_FLOAT_EQ(Amount(widget), 0);
    widget.textClickController.Get()->evtOnCharacterClick(4);
    EXPECT_FALSE(flash.Flashing());
    Run(0.5);
    EXPECT_FLOAT_EQ(Amount(widget), 0) << "left as the last step set it";

    flash.StartFlashUntilHighlightRangeClicked();
    Engine::DestroyImmediate(widget.GetGameObject());
    Run(0.5);  // nothing is touched

    Engine::GameObject& bare = Object("Bare");
    bare.AddComponent<HighlightTextFlashController>();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[FlashHighlightText] 没有找到HighlightText组件"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[FlashHighlightText] 没有找到textClickController组件"));
}

// Several changes in a frame redraw once, two frames later.
TEST_F(ClueWidgetTest, ChangesRedrawOnceTwoFramesLater) {
    UITextClue& widget = TextWidget();
    HighlightText& highlight = *widget.highlightText.Get();
    Frames(3);
    const int before = highlight.RedrawCount();
    highlight.AddHighlightRange(0, 2);
    highlight.SetHighlightAmount(0.5f);
    highlight.SetSelectionColor({1, 0, 0, 1});
    EXPECT_TRUE(highlight.RedrawPending());
    Frame();
    EXPECT_EQ(highlight.RedrawCount(), before);
    Frames(2);
    EXPECT_EQ(highlight.RedrawCount(), before + 1);
    EXPECT_FALSE(highlight.RedrawPending());
}

// The picture clue: the outline fades in and the unlock comes at the fade's end; the button
// goes off; a picture that is no clue keeps no clue parts but still loads; an absent picture
// is reported as not loaded with one error.
TEST_F(ClueWidgetTest, ImageClueFadesItsOutlineIn) {
    Engine::GameObject& cell = Object("Picture", {480, 360});
    cell.SetActive(false);
    Engine::Image& picture = cell.AddComponent<Engine::Image>();
    (void)picture;
    Engine::Button& button = cell.AddComponent<Engine::Button>();
    Engine::GameObject& outlineGo = Object("Outline", {480, 360}, &cell.GetTransform());
    Engine::Image& outline = outlineGo.AddComponent<Engine::Image>();
    outline.SetColor({1, 0.5f, 0.25f, 0.8f});
    outline.SetEnabled(false);
    UIImageClue& widget = cell.AddComponent<UIImageClue>();
    widget.btnClick = &button;
    widget.outlineGraphic = &outline;
    Inject(widget);
    cell.SetActive(true);

    Config::ImageClue clue;
    clue.IsClue = true;
    clue.Id = kClue;
    clue.TipAfterUnlock = "照片里有线索";
    clue.ImageRef = "ui/pictures/frame.png";  // no picture component here: nothing loads
    int loads = 0;
    bool loadedOk = true;
    widget.Setup(&clue, [&](bool loaded, bool) {
        ++loads;
        loadedOk = loaded;
    });
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_FALSE(outline.IsEnabled());
    kit.enabler.Set(kClue, true);
    widget.UnlockClueAnimated();
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_TRUE(outline.IsEnabled());
    Run(0.5);
    EXPECT_NEAR(outline.GetAlpha(), 0.4f, 0.05f) << "half faded in";
    EXPECT_FALSE(kit.store.Get(kClue, false));
    Run(0.55);
    EXPECT_TRUE(kit.store.Get(kClue, false));
    EXPECT_FLOAT_EQ(outline.GetAlpha(), 0.8f) << "back at the layout's alpha";
    EXPECT_TRUE(outline.IsEnabled());
    EXPECT_EQ(kit.tips.Messages(), std::vector<std::string>{"照片里有线索"});

    // No picture address: not loaded, one error; nothing else changes.
    EXPECT_EQ(loads, 0);
    Config::ImageClue plain;
    plain.Id = kOther;
    widget.Setup(&plain, [&](bool loaded, bool) {
        ++loads;
        loadedOk = loaded;
    });
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(loadedOk);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIImageClue]线索[id=1002]没有配置图片"));
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(outline.IsEnabled());
}

}  // namespace
}  // namespace Brevant::UI::Clue
