/*
 * Exercises the shell's UI helpers on a live test scene: scrolling a list to a row, one-shot
 * listeners, counting on-screen corners, active settings and toggle events, plus the flattening of
 * categories into grid cells. The scene tests share one fixture that drives the tweens and builds
 * the list. Its Row helper hangs rows on the content that MakeList created last, so MakeList has
 * to run first. The scroll and corner tables destroy their objects after each case, so that the
 * next one starts on an empty scene. The grid test needs no scene and runs on plain models defined
 * here.
 */
#include "ui/shell/UiExtensions.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/shell/GridWithCategoriesUtil.h"

namespace Brevant::UI {
namespace {

// A 400 x 400 view over a list pinned to its top; vertical only.
class UiExtensionsTest : public Engine::Testing::UiTest {
protected:
    // The base set-up comes first, because the tween driver is built from the app's loop and time.
    void SetUp() override {
        UiTest::SetUp();
        tweens.emplace(App().Loop(), App().GetTime(), Engine::TweenManager::Default());
    }
    // Tweens are killed before the driver and the scene go: they live in the shared default
    // manager and could otherwise outlast the list they move.
    void TearDown() override {
        Engine::TweenManager::Default().KillAll();
        tweens.reset();
        UiTest::TearDown();
    }
    // Anchors and pivot both sit at the top centre, so an anchored position of 0 puts the
    // content's top edge flush with the view's top. The layout is updated before returning, so
    // that callers measure settled rectangles. The content pointer is replaced on each call and is
    // stale once the list is destroyed.
    Engine::ScrollRect& MakeList(float contentHeight) {
        Engine::RectTransform& view = Make("View", {400, 400});
        view.GetGameObject().AddComponent<Engine::Image>();
        view.GetGameObject().AddComponent<Engine::RectMask2D>();
        content = &Make("Content", {400, contentHeight}, &view);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        auto& scroll = view.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll.content = Engine::Ref<Engine::RectTransform>(content);
        scroll.horizontal = false;
        UpdateUi();
        return scroll;
    }
    // A 100-high row whose centre is `depth` below the content's top.
    Engine::RectTransform& Row(float depth) {
        Engine::RectTransform& row = Make("Row", {400, 100}, content);
        // The anchor is the content's top edge and y grows upwards, hence the negated depth.
        row.SetAnchors({0.5f, 1}, {0.5f, 1});
        row.SetAnchoredPosition({0, -depth});
        return row;
    }

    std::optional<Engine::TweenDriver> tweens;
    Engine::RectTransform* content = nullptr;
};

TEST_F(UiExtensionsTest, MoveToVerticalCentresTheTargetAsFarAsTheContentAllows) {
    struct Case {
        float contentHeight, depth, position;
    };
    // The position is 1 at the top and 0 at the end. With 1200 of content in a 400 view, 800 can
    // scroll; a row at depth 600 needs an offset of 600 - 200 = 400, which gives 1 - 400 / 800 =
    // 0.5. Depth 50 would need -150 and is held at 1; depth 1150 would need 950 and is held at 0.
    const Case cases[] = {
        {1200, 50, 1},     // at the very top
        {1200, 600, 0.5f},  // in the middle: its centre comes to the view's centre
        {1200, 1150, 0},   // beyond the scrollable end
        {300, 250, 1},     // content no taller than the view: the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Engine::ScrollRect& scroll = MakeList(c.contentHeight);
        Engine::RectTransform& row = Row(c.depth);
        EXPECT_NEAR(ScrollRectExtensions::VerticalPositionFor(scroll, row), c.position, 1e-4f);
        int done = 0;
        // With a duration of 0 the action has to run before the call returns: no frame passes
        // between this and the check.
        ScrollRectExtensions::MoveToVertical(scroll, row, 0, [&] { ++done; });
        EXPECT_EQ(done, 1);
        // A list that cannot scroll reads 0 whatever it was set to.
        if (c.contentHeight > 400) {
            EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.position, 1e-4f);
        }
        Engine::DestroyImmediate(scroll.GetGameObject());
    }
}

TEST_F(UiExtensionsTest, MoveToVerticalTweensThereAndRunsItsActionOnArrival) {
    Engine::ScrollRect& scroll = MakeList(1200);
    int done = 0;
    ScrollRectExtensions::MoveToVertical(scroll, Row(600), 0.3f, [&] { ++done; });
    // Part of the way: the list has left the top but is still above its goal of 0.5, and the
    // action must not have run yet.
    Frames(6);
    EXPECT_EQ(done, 0);
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 0.5f);
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(UiExtensionsTest, OneShotListenersFireOnceWhoeverMadeTheChange) {
    Engine::RectTransform& rt = Make("Toggle", {200, 200});
    rt.GetGameObject().AddComponent<Engine::Image>();
    auto& toggle = rt.GetGameObject().AddComponent<Engine::Toggle>();
    int toggled = 0;
    // However many changes follow, the listener counts one and then removes itself, which the
    // empty listener list confirms.
    ToggleExtensions::AddOneTimeClickListener(toggle, [&] { ++toggled; });
    toggle.SetIsOn(true);  // by code
    toggle.SetIsOn(false);
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(toggle.onValueChanged.ListenerCount(), 0u);

    Engine::RectTransform& b = Make("Button", {200, 200});
    // Moved up by 400 so that the two 200-unit squares do not overlap and the taps land on the
    // button.
    b.SetAnchoredPosition({0, 400});
    b.GetGameObject().AddComponent<Engine::Image>();
    auto& button = b.GetGameObject().AddComponent<Engine::Button>();
    int clicked = 0;
    // The helper is handed the Image, not the Button on the same object, yet it is the button's
    // click that has to reach the listener.
    LeanButtonExtensions::AddOneTimeClickListener(*b.GetGameObject().GetComponent<Engine::Image>(), [&] { ++clicked; });
    UpdateUi();
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(b.GetGameObject());
    pointer.Tap(b.GetGameObject());
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

TEST_F(UiExtensionsTest, VisibilityCountsCornersOnScreenAndNeverSeesAnInactiveRect) {
    // The canvas maps 720 x 1280 units on 1080 x 2340 pixels by width (1.5 pixels a unit).
    struct Case {
        Engine::Vector2 centre;
        int corners;
    };
    // By width the screen is 720 x 1560 units, so its edges lie at 360 and 780 from the centre. A
    // card of 100 centred on x = 360 has corners at 310 and 410, which leaves two inside; centred
    // on the screen's corner, only (310, 730) is inside; at x = 1000 the nearest edge is 950 and
    // none is.
    const Case cases[] = {{{0, 0}, 4}, {{360, 0}, 2}, {{360, 780}, 1}, {{1000, 0}, 0}};
    for (const Case& c : cases) {
        Engine::RectTransform& rt = Make("Card", {100, 100});
        rt.SetAnchoredPosition(c.centre);
        UpdateUi();
        SCOPED_TRACE(c.corners);
        EXPECT_EQ(RectTransformExtension::CountCornersVisibleFrom(rt, nullptr), c.corners);
        EXPECT_EQ(RectTransformExtension::IsFullyVisibleFrom(rt, nullptr), c.corners == 4);
        EXPECT_EQ(RectTransformExtension::IsVisibleFrom(rt, nullptr), c.corners > 0);
        // Checked for the centred card too, whose four corners would otherwise count as visible.
        rt.GetGameObject().SetActive(false);
        EXPECT_FALSE(RectTransformExtension::IsVisibleFrom(rt, nullptr));
        Engine::DestroyImmediate(rt.GetGameObject());
    }
}

TEST_F(UiExtensionsTest, ActiveSettingsAndToggleWatcher) {
    Engine::RectTransform& panel = Make("Panel");
    // The flag is the state that Apply sets; Undo sets the opposite, so the panel comes back
    // active.
    GameObjectActiveSetting setting{Engine::Ref<Engine::GameObject>(&panel.GetGameObject()), false};
    setting.Apply();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    setting.Undo();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());

    auto& watcher = panel.GetGameObject().AddComponent<ToggleWatcher>();
    std::vector<bool> raised;
    watcher.EvtTrue.AddListener([&] { raised.push_back(true); });
    watcher.EvtFalse.AddListener([&] { raised.push_back(false); });
    watcher.OnToggleValueChanged(true);
    watcher.OnToggleValueChanged(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

struct Item : CellModel {};
// Owns its items and numbers them from 0, so a real item never carries the -1 expected on headers
// and fillers.
struct Category : ICategoryModel {
    explicit Category(int count) {
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<Item>();
            item->SetId(i);
            items.push_back(item);
        }
    }
    int Count() const override { return static_cast<int>(items.size()); }
    std::shared_ptr<ICellModel> At(int index) const override { return items[static_cast<std::size_t>(index)]; }
    std::vector<std::shared_ptr<Item>> items;
};

// Cell by cell: H header, I item, F filler.
std::string Layout(const std::vector<std::shared_ptr<Item>>& cells) {
    std::string out;
    // Any type other than an item or a filler is written as a header.
    for (const auto& c : cells) out += c->Type() == CellType::VALID ? 'I' : c->Type() == CellType::FOR_ROW_COMPLETION ? 'F' : 'H';
    return out;
}

TEST(GridWithCategoriesTest, EachCategoryStartsARowOfHeadersAndEndsItsLastRowWithFillers) {
    struct Case {
        int perRow;
        std::vector<int> sizes;
        std::string layout;
    };
    // In the first case 3 items need 1 filler to complete a row of 4, and 5 items need 3 to
    // complete two rows. In the last, 3 items fill a row of 3 exactly and get no filler.
    const Case cases[] = {
        {4, {3, 5}, "HHHHIIIFHHHHIIIIIFFF"},  // 20 cells
        {4, {0}, "HHHH"},                    // an empty category still has its header row
        {3, {3, 1}, "HHHIIIHHHIFF"},
    };
    for (const Case& c : cases) {
        // The converter takes raw pointers; this vector keeps the categories alive while they and
        // the cells are in use.
        std::vector<std::unique_ptr<Category>> owned;
        std::vector<Category*> categories;
        for (int size : c.sizes) {
            owned.push_back(std::make_unique<Category>(size));
            categories.push_back(owned.back().get());
        }
        std::vector<std::shared_ptr<Item>> cells{std::make_shared<Item>()};  // replaced, not appended to
        GridWithCategoriesUtil<Category, Item>::ConvertCategoriesToListOfItemModels(c.perRow, categories, cells);
        EXPECT_EQ(Layout(cells), c.layout);
        for (const auto& cell : cells) {
            if (cell->Type() == CellType::VALID) continue;
            EXPECT_EQ(cell->Id(), -1);
            EXPECT_NE(cell->ParentCategory(), nullptr);
        }
    }
    std::vector<std::shared_ptr<Item>> cells;
    // A row width of 0 is refused with an exception. The extra parentheses keep the macro from
    // splitting its argument at the comma between the type arguments.
    EXPECT_THROW((GridWithCategoriesUtil<Category, Item>::ConvertCategoriesToListOfItemModels(0, {}, cells)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Brevant::UI
