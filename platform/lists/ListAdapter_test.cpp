#include "platform/lists/ListAdapter.h"

#include <gtest/gtest.h>

#include "platform/lists/testing/ScrolledListTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace Engine {
namespace {

// Rows of two kinds (even and odd items); a holder only shows its own kind.
struct KindHolder : ViewsHolder {
    int kind = 0;
    int updates = 0;
};

class KindList : public ListAdapter {
    ENGINE_TYPE(KindList, ListAdapter)
public:
    Ref<GameObject> prefab;
    int created = 0;
    std::vector<int> recycledFor;

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto vh = std::make_unique<KindHolder>();
        vh->kind = itemIndex % 2;
        vh->Init(*prefab.Get(), *Params().content.Get(), itemIndex);
        ++created;
        return vh;
    }
    void UpdateViewsHolder(ViewsHolder& vh) override {
        auto& k = static_cast<KindHolder&>(vh);
        EXPECT_EQ(k.kind, vh.ItemIndex % 2) << "a holder shows a model of the wrong kind";
        ++k.updates;
    }
    bool IsRecyclable(ViewsHolder& vh, int itemIndex, float) override {
        return static_cast<KindHolder&>(vh).kind == itemIndex % 2;
    }
    void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder&, int newIndex) override {
        if (newIndex >= 0) recycledFor.push_back(newIndex);
    }
};

class ListAdapterTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        viewport_ = &Make("Viewport", {400, 1000});
        content_ = &Make("Content", {400, 0}, viewport_);
        RectTransform& row = Make("Row", {400, 100});
        row.GetGameObject().SetActive(false);
        list_ = &viewport_->GetGameObject().AddComponent<KindList>();
        list_->prefab = &row.GetGameObject();
        list_->Params().content = content_;
        list_->Params().viewport = viewport_;
        list_->Params().spacing = 10;
    }
    // Indices the holders on screen show, in order.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i = 0; i < list_->VisibleItemsCount(); ++i)
            out.push_back(list_->GetItemViewsHolder(i)->ItemIndex);
        return out;
    }

    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    KindList* list_ = nullptr;
};

TEST_F(ListAdapterTest, InitializeCallsBackAtOnceOrOnceWhenReady) {
    int calls = 0;
    list_->Initialize([&] { ++calls; });
    list_->Initialize(nullptr);
    EXPECT_EQ(calls, 0);
    Frame();  // Start initialises
    EXPECT_EQ(calls, 1);
    list_->Initialize([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(ListAdapterTest, TenThousandItemsScrollWithBoundedHoldersOfTheRightKind) {
    list_->Init();
    std::vector<std::pair<int, int>> refreshed;
    auto c = list_->ItemsRefreshed.Connect([&](int a, int b) { refreshed.push_back({a, b}); });
    list_->ResetItems(10000);
    EXPECT_EQ(refreshed, (std::vector<std::pair<int, int>>{{0, 10000}}));
    EXPECT_DOUBLE_EQ(list_->GetContentSize(), 10000 * 110.0 - 10);
    EXPECT_FLOAT_EQ(content_->Size().y, 10000 * 110.0f - 10);
    EXPECT_EQ(Shown().front(), 0);
    EXPECT_EQ(Shown().back(), 9);  // 1000 / 110 -> items 0..9

    int maxLive = 0;
    // Scroll by moving the content, as a scroll view does, down and back up.
    for (int step = 0; step < 400; ++step) {
        const float y = step < 200 ? step * 3700.0f : (400 - step) * 3700.0f;
        content_->SetAnchoredPosition({0, y});
        Frame();
        maxLive = std::max(maxLive, list_->LiveHoldersCount());
        // The first holder shows the first item that reaches into the viewport.
        const int first = Shown().front();
        const double offset = list_->GetContentOffset();
        ASSERT_GT(list_->GetItemStart(first) + list_->GetItemSize(first), offset);
        if (first > 0) {
            ASSERT_LE(list_->GetItemStart(first - 1) + list_->GetItemSize(first - 1), offset);
        }
        ASSERT_LE(list_->VisibleItemsCount(), 11);
    }
    EXPECT_LE(maxLive, 24);
    EXPECT_LE(list_->created, 24);
    EXPECT_FALSE(list_->recycledFor.empty());

    // A jump places the item at the requested point, clamped at the end.
    list_->ScrollTo(5000, 0.5f, 0.5f);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 5000 * 110.0 + 50 - 500);
    ASSERT_NE(list_->GetItemViewsHolderIfVisible(5000), nullptr);
    EXPECT_FLOAT_EQ(list_->GetItemViewsHolderIfVisible(5000)->Root()->AnchoredPosition().y, -5000 * 110.0f);
    list_->ScrollToLast();
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), list_->GetMaxContentOffset());
    EXPECT_DOUBLE_EQ(list_->GetNormalizedPosition(), 0.0);
    EXPECT_EQ(Shown().back(), 9999);
    list_->ScrollToFirst();
    EXPECT_DOUBLE_EQ(list_->GetNormalizedPosition(), 1.0);
}

TEST_F(ListAdapterTest, InsertAndRemoveInTheMiddleKeepTheFirstVisibleItemInPlace) {
    list_->Init();
    list_->ResetItems(100);
    list_->ScrollTo(50, 0, 0.3f);  // item 50 starts 33 above the viewport
    const double screenBefore = list_->GetItemStart(50) - list_->GetContentOffset();
    KindHolder* holder = static_cast<KindHolder*>(list_->GetItemViewsHolderIfVisible(50));
    ASSERT_NE(holder, nullptr);
    const int updatesBefore = holder->updates;

    list_->InsertItems(10, 4);  // above the viewport
    EXPECT_EQ(list_->GetItemsCount(), 104);
    EXPECT_EQ(holder->ItemIndex, 54) << "the shown holder follows its item";
    EXPECT_EQ(holder->updates, updatesBefore) << "a moved item is not drawn again";
    EXPECT_DOUBLE_EQ(list_->GetItemStart(54) - list_->GetContentOffset(), screenBefore);

    list_->RemoveItems(0, 20);
    EXPECT_EQ(Shown().front(), 34);
    EXPECT_DOUBLE_EQ(list_->GetItemStart(34) - list_->GetContentOffset(), screenBefore);

    // Removing the first visible item gives its place to the next one; the kinds still match.
    list_->RemoveItems(34, 1);
    EXPECT_EQ(Shown().front(), 34);
    EXPECT_DOUBLE_EQ(list_->GetItemStart(34) - list_->GetContentOffset(), screenBefore);

    // With the end edge stationary, the distance from the viewport to the content's end is kept.
    const double gap = list_->GetContentSize() - list_->GetContentOffset();
    list_->InsertItems(40, 2, true);
    EXPECT_DOUBLE_EQ(list_->GetContentSize() - list_->GetContentOffset(), gap);

    // Bad ranges change nothing.
    const int count = list_->GetItemsCount();
    list_->RemoveItems(count - 1, 5);
    list_->InsertItems(count + 1, 1);
    EXPECT_EQ(list_->GetItemsCount(), count);
}

TEST_F(ListAdapterTest, SmoothScrollIsRefusedWhileOneRunsUnlessReplacingAndOutOfRange) {
    list_->Init();
    list_->ResetItems(200);
    int done = 0, otherDone = 0;
    std::vector<float> progress;
    EXPECT_FALSE(list_->SmoothScrollTo(200, 0.5f, 0, 0, {}, [&] { ++done; }));
    EXPECT_FALSE(list_->SmoothScrollTo(-1, 0.5f));
    ASSERT_TRUE(list_->SmoothScrollTo(
        100, 0.5f, 0, 0,
        [&](float t) {
            progress.push_back(t);
            return true;
        },
        [&] { ++done; }));
    EXPECT_FALSE(list_->SmoothScrollTo(10, 0.5f, 0, 0, {}, [&] { ++otherDone; }));
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(otherDone, 0);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 100 * 110.0);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Replacing: the first one never reports done.
    ASSERT_TRUE(list_->SmoothScrollTo(0, 1.0f, 0, 0, {}, [&] { ++done; }));
    Frames(3);
    ASSERT_TRUE(list_->SmoothScrollTo(
        20, 0.1f, 0, 0, {}, [&] { ++otherDone; }, true));
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(otherDone, 1);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 20 * 110.0);

    // A progress callback that answers false stops the scroll without done.
    ASSERT_TRUE(list_->SmoothScrollTo(
        150, 1.0f, 0, 0, [](float) { return false; }, [&] { ++done; }));
    Frames(70);
    EXPECT_FALSE(list_->IsSmoothScrolling());
    EXPECT_EQ(done, 1);
}

TEST_F(ListAdapterTest, SizeChangesKeepLayoutAndScrollEventsFollowTheOffset) {
    list_->Init();
    list_->ResetItems(20);
    std::vector<double> positions;
    auto c = list_->ScrollPositionChanged.Connect([&](double p) { positions.push_back(p); });
    list_->ScrollTo(5);
    EXPECT_EQ(positions.size(), 1u);
    list_->ScrollTo(5);  // unchanged: no event
    EXPECT_EQ(positions.size(), 1u);

    EXPECT_FLOAT_EQ(list_->RequestChangeItemSizeAndUpdateLayout(7, 300), 300);
    EXPECT_FLOAT_EQ(list_->GetItemSize(7), 300);
    EXPECT_DOUBLE_EQ(list_->GetItemStart(8), 8 * 110.0 + 200);
    EXPECT_FLOAT_EQ(list_->GetItemViewsHolderIfVisible(7)->Root()->Size().y, 300);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 5 * 110.0) << "the first visible item stays";
    EXPECT_FLOAT_EQ(list_->RequestChangeItemSizeAndUpdateLayout(99, 300), 0);

    // A holder marked for rebuild is measured from its layout in the second pass (no layout
    // element on the row: preferred size 0).
    ViewsHolder* vh = list_->GetItemViewsHolderIfVisible(6);
    vh->MarkForRebuild();
    list_->ScheduleComputeVisibilityTwinPass();
    Frame();
    EXPECT_FALSE(vh->IsMarkedForRebuild());
    EXPECT_FLOAT_EQ(list_->GetItemSize(6), 0);
}

TEST_F(ListAdapterTest, ShortListFitsAndHorizontalListsRunLeftToRight) {
    list_->Params().orientation = ListOrientation::Horizontal;
    list_->Params().viewport.Get()->SetSizeDelta({1000, 400});
    list_->Init();
    list_->ResetItems(3);
    EXPECT_DOUBLE_EQ(list_->GetMaxContentOffset(), 0);
    list_->ScrollToLast();
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list_->GetItemViewsHolderIfVisible(2)->Root()->AnchoredPosition().x, 220);
    list_->ResetItems(0);
    EXPECT_EQ(list_->VisibleItemsCount(), 0);
}

// The list under a scroll view on its own object, dragged through the real input path.
class ListAdapterScrollTest : public ListAdapterTest {
protected:
    void SetUp() override {
        ListAdapterTest::SetUp();
        viewport_->GetGameObject().AddComponent<Image>();
        scroll_ = &viewport_->GetGameObject().AddComponent<ScrollRect>();
        scroll_->content = content_;
        scroll_->horizontal = false;
        list_->Init();
        list_->ResetItems(10000);
        UpdateUi();
        Frame();
    }
    ScrollRect* scroll_ = nullptr;
    Testing::PointerDriver pointer_;
};

TEST_F(ListAdapterScrollTest, DraggingRecyclesHoldersAndTheListReadsTheScrollView) {
    ASSERT_EQ(list_->GetScrollRect(), scroll_);
    int maxLive = 0;
    for (int i = 0; i < 30; ++i) {
        // 1200 screen px up (800 canvas units), held: the drag is seen before the release.
        pointer_.Drag(viewport_->GetGameObject(), {0, -600}, {0, 600}, 12, 0, false);
        EXPECT_TRUE(list_->IsDragging());
        EXPECT_GT(list_->Velocity(), 0) << "dragging up moves towards the end";
        maxLive = std::max(maxLive, list_->LiveHoldersCount());
        Input::InjectPointerUp(
            0, Testing::PointerDriver::ScreenCenterOf(viewport_->GetGameObject()) + Vector2{0, 600});
        pointer_.Frame();
        maxLive = std::max(maxLive, list_->LiveHoldersCount());
    }
    EXPECT_FALSE(list_->IsDragging());
    EXPECT_GT(list_->GetContentOffset(), 30 * 700.0);
    EXPECT_LE(maxLive, 24);
    EXPECT_LE(list_->created, 24);
    EXPECT_FALSE(list_->recycledFor.empty());
    EXPECT_GE(Shown().front(), 200);

    // Inertia carries on after the release; a count change keeps it only when asked; ScrollTo stops it.
    ASSERT_GT(list_->Velocity(), 0);
    list_->ResetItems(10000, false, true);
    EXPECT_GT(list_->Velocity(), 0);
    list_->ResetItems(10000);
    EXPECT_EQ(list_->Velocity(), 0);
    pointer_.Drag(viewport_->GetGameObject(), {0, -600}, {0, 600}, 6);
    ASSERT_GT(list_->Velocity(), 0);
    list_->ScrollTo(100);
    EXPECT_EQ(scroll_->Velocity(), (Vector2{}));
    Frames(5);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 100 * 110.0);

    // A drag takes over from a running smooth scroll.
    ASSERT_TRUE(list_->SmoothScrollTo(5000, 1.0f));
    pointer_.Drag(viewport_->GetGameObject(), {0, 0}, {0, 300}, 4, 0, false);
    EXPECT_FALSE(list_->IsSmoothScrolling());
    Input::InjectPointerUp(
        0, Testing::PointerDriver::ScreenCenterOf(viewport_->GetGameObject()) + Vector2{0, 300});
    pointer_.Frame();
}

// ---- wrapping lists ----------------------------------------------------------------------

class WrappingListTest : public ListAdapterTest {
protected:
    void SetUp() override {
        ListAdapterTest::SetUp();
        list_->Params().loopItems = true;
    }
    // Top edges of the shown holders, measured down from the viewport's top.
    std::vector<float> TopsOnScreen() const {
        std::vector<float> out;
        for (int i = 0; i < list_->VisibleItemsCount(); ++i) {
            const Vector3 topLeft = list_->GetItemViewsHolder(i)->Root()->GetWorldCorners()[1];
            out.push_back(500 - viewport_->InverseTransformPoint(topLeft).y);
        }
        return out;
    }
    // The content strip must stay around the viewport, or a scroll view would spring it back.
    void ExpectStripCoversViewport() const {
        const float y = content_->AnchoredPosition().y;
        EXPECT_GE(y, 0);
        EXPECT_LE(y, content_->Size().y - 1000);
    }
};

TEST_F(WrappingListTest, ItemsRepeatBeforeTheFirstAndAfterTheLastInPlace) {
    struct Case {
        int count;
        double offset;
        std::vector<int> shown;
        float firstTop;  // where the first holder's top is, down from the viewport's top
    };
    // Rows are 100 with 10 between them, laps are count x 110 long.
    const Case cases[] = {
        {12, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {12, 1100, {10, 11, 0, 1, 2, 3, 4, 5, 6, 7}, 0},             // the seam after the last item
        {12, -220, {10, 11, 0, 1, 2, 3, 4, 5, 6, 7}, 0},             // the lap before the first
        {12, -5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5},                 // in the spacing after item 11
        {12, 3 * 1320 - 165, {10, 11, 0, 1, 2, 3, 4, 5, 6, 7}, -55},  // laps later, part of 10 above
        {3, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 0},                   // a lap shorter than the viewport
        {1, 50, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -50},
    };
    list_->Init();
    for (const Case& c : cases) {
        list_->ResetItems(c.count);
        list_->SetContentOffset(c.offset);
        EXPECT_TRUE(list_->IsLooping());
        EXPECT_EQ(Shown(), c.shown) << c.count << " items at " << c.offset;
        const std::vector<float> tops = TopsOnScreen();
        for (std::size_t i = 0; i < tops.size(); ++i) {
            EXPECT_NEAR(tops[i], c.firstTop + 110.0f * float(i), 0.01f)
                << c.count << " at " << c.offset << " #" << i;
        }
        ExpectStripCoversViewport();
    }
}

TEST_F(WrappingListTest, LongScrollsBothWaysKeepHoldersBounded) {
    list_->Init();
    list_->ResetItems(10000);  // a lap is 1,100,000 long
    int maxLive = 0;
    // Forward across two seams, then back across three.
    for (int step = 0; step < 1400; ++step) {
        const double offset = (step < 600 ? step : 1200 - step) * 3700.0;
        list_->SetContentOffset(offset);
        Frame();
        maxLive = std::max(maxLive, list_->LiveHoldersCount());
        const std::vector<int> shown = Shown();
        ASSERT_FALSE(shown.empty());
        for (std::size_t i = 1; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i], (shown[i - 1] + 1) % 10000) << offset;
        }
        // The first holder shows the copy that reaches into the viewport.
        const int first = shown.front();
        const double start = list_->GetItemStartNear(first, offset);
        ASSERT_GT(start + list_->GetItemSize(first), offset);
        ASSERT_LE(start - 10, offset);
        ASSERT_LE(list_->VisibleItemsCount(), 11);
        ASSERT_NEAR(TopsOnScreen().front(), start - offset, 0.05);
        const float y = content_->AnchoredPosition().y;
        ASSERT_TRUE(y >= 0 && y <= content_->Size().y - 1000) << "strip at " << y;
    }
    EXPECT_LE(maxLive, 24);
    EXPECT_LE(list_->created, 24);
}

TEST_F(WrappingListTest, JumpsAndSmoothScrollsGoToTheNearestCopy) {
    // A carousel: four slides of 400 in a 1000 wide viewport, each advance centres the next one.
    list_->Params().orientation = ListOrientation::Horizontal;
    list_->Params().defaultItemSize = 400;
    viewport_->SetSizeDelta({1000, 400});
    list_->Init();
    list_->ResetItems(4);  // laps of 4 x 410
    list_->ScrollTo(0, 0.5f, 0.5f);
    EXPECT_DOUBLE_EQ(list_->GetContentOffset(), 200 - 500.0) << "centred, not clamped at the start";

    for (int advance = 1; advance <= 8; ++advance) {
        const double before = list_->GetContentOffset();
        ASSERT_TRUE(list_->SmoothScrollTo(advance % 4, 0.51f, 0.5f, 0.5f));
        double last = before;
        while (list_->IsSmoothScrolling()) {
            Frame();
            ASSERT_GE(list_->GetContentOffset(), last) << "forward across the seam, advance " << advance;
            last = list_->GetContentOffset();
        }
        EXPECT_NEAR(list_->GetContentOffset(), before + 410, 1e-6);
        EXPECT_EQ(list_->GetItemIndexAtViewportPoint(0.5f), advance % 4);
    }
    EXPECT_FALSE(list_->SmoothScrollTo(4, 0.5f));
    EXPECT_FALSE(list_->SmoothScrollTo(-1, 0.5f));

    struct Case {
        int from, to;
        int items;  // how far the scroll goes, in slides (negative: backwards)
    };
    const Case cases[] = {{3, 0, 1}, {0, 3, -1}, {0, 2, 2} /* a tie goes forward */, {1, 1, 0}, {2, 1, -1}};
    for (const Case& c : cases) {
        list_->ScrollTo(c.from, 0.5f, 0.5f);
        const double before = list_->GetContentOffset();
        ASSERT_TRUE(list_->SmoothScrollTo(c.to, 0.2f, 0.5f, 0.5f));
        Frames(20);
        EXPECT_NEAR(list_->GetContentOffset() - before, c.items * 410.0, 1e-6) << c.from << " -> " << c.to;
        list_->ScrollTo(c.to, 0.5f, 0.5f);  // already there: a jump moves nothing
        EXPECT_NEAR(list_->GetContentOffset() - before, c.items * 410.0, 1e-6);
    }
}

TEST_F(WrappingListTest, CountChangesKeepTheFirstVisibleCopyInPlace) {
    list_->Init();
    list_->ResetItems(12);
    list_->SetContentOffset(1320 * 2 + 1100 + 30);  // lap 2: item 10 starts 30 above the viewport
    ASSERT_EQ(Shown().front(), 10);
    const float top = TopsOnScreen().front();
    ViewsHolder* holder = list_->GetItemViewsHolder(0);

    list_->RemoveItems(0, 2);
    EXPECT_EQ(holder->ItemIndex, 8);
    EXPECT_EQ(Shown(), (std::vector<int>{8, 9, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list_->GetItemViewsHolder(0), holder);
    EXPECT_NEAR(TopsOnScreen().front(), top, 0.01f);

    list_->InsertItems(9, 3);  // inside the shown part: after item 8
    EXPECT_EQ(Shown(), (std::vector<int>{8, 9, 10, 11, 12, 0, 1, 2, 3, 4}));
    EXPECT_NEAR(TopsOnScreen().front(), top, 0.01f);

    list_->ResetItems(0);
    EXPECT_FALSE(list_->IsLooping());
    EXPECT_EQ(list_->VisibleItemsCount(), 0);
}

class WrappingScrolledListTest : public Testing::ScrolledListTest {
protected:
    void SetUp() override {
        ScrolledListTest::SetUp();
        list_->Params().loopItems = true;
        Ready(12);
        started_ = list_->DragStarted.Connect([this] { ++drags_; });
        ended_ = list_->DragEnded.Connect([this] { ++ends_; });
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i = 0; i < list_->VisibleItemsCount(); ++i) {
            out.push_back(list_->GetItemViewsHolder(i)->ItemIndex);
        }
        return out;
    }
    int drags_ = 0, ends_ = 0;
    EventConnection started_, ended_;
};

TEST_F(WrappingScrolledListTest, DraggingCrossesTheSeamWithoutSpringingBack) {
    // Down from the start: the last items come in above item 0, and stay after the release.
    Drag(300, -300, 10, false);
    EXPECT_NEAR(list_->GetContentOffset(), -400, 0.01) << "the content follows the finger";
    EXPECT_EQ(drags_, 1);
    EXPECT_EQ(ends_, 0);
    Release();
    Frames(240);
    EXPECT_EQ(ends_, 1);
    EXPECT_LT(list_->GetContentOffset(), -400);
    EXPECT_EQ(scroll_->Velocity(), (Vector2{}));
    const std::vector<int> shown = Shown();
    const auto zero = std::find(shown.begin(), shown.end(), 0);
    ASSERT_NE(zero, shown.end());
    ASSERT_NE(zero, shown.begin());
    EXPECT_EQ(*std::prev(zero), 11);

    // Up, far: held drags move exactly with the finger even after the strip was moved back.
    int maxLive = 0;
    for (int i = 0; i < 40; ++i) {
        const double before = list_->GetContentOffset();
        Drag(-600, 600, 12, false);
        EXPECT_NEAR(list_->GetContentOffset() - before, 800, 0.05) << "drag " << i;
        Release();
        maxLive = std::max(maxLive, list_->LiveHoldersCount());
        const float y = content_->AnchoredPosition().y;
        ASSERT_TRUE(y >= 0 && y <= content_->Size().y - 1000) << "strip at " << y;
    }
    EXPECT_GT(list_->GetContentOffset(), 40 * 800.0);
    EXPECT_EQ(drags_, 41);
    EXPECT_EQ(ends_, 41);
    EXPECT_LE(maxLive, 24);
    const std::vector<int> after = Shown();
    for (std::size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], (after[i - 1] + 1) % 12);
}

}  // namespace
}  // namespace Engine
