/*
 * Checks the grid through a subclass that records what it creates, draws and hides. The fixture's
 * viewport is 400 x 1000 with 100 x 100 cells spaced by 10, so three cells fit a row and rows
 * start 110 apart. The tests cover the cells per row, a part-filled last row, recycling over a
 * long scroll and the refusal to loop. A viewport size or content position set by hand is picked
 * up in Frame().
 */
#include "platform/lists/GridAdapter.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class TestGrid : public GridAdapter {
    ENGINE_TYPE(TestGrid, GridAdapter)
public:
    int createdCells = 0;
    int rowUpdates = 0;
    std::vector<int> drawn;   // cell indices drawn, in order
    std::vector<int> hidden;  // cell indices whose cell was hidden (-1 target)

protected:
    std::unique_ptr<ViewsHolder> CreateCellViewsHolder(int) override {
        ++createdCells;
        return std::make_unique<ViewsHolder>();
    }
    void UpdateCellViewsHolder(ViewsHolder& cell) override { drawn.push_back(cell.ItemIndex); }
    void OnBeforeRecycleOrDisableCellViewsHolder(ViewsHolder& cell, int newIndex) override {
        // ItemIndex still holds the old cell here, because the adapter calls this before resetting
        // it to -1.
        if (newIndex < 0) hidden.push_back(cell.ItemIndex);
    }
    void UpdateCellGroupViewsHolder(CellGroupViewsHolder& group) override {
        // The base call does the drawing, so one count stands for one row redraw.
        ++rowUpdates;
        GridAdapter::UpdateCellGroupViewsHolder(group);
    }
};

class GridAdapterTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        viewport_ = &Make("Viewport", {400, 1000});
        content_ = &Make("Content", {400, 0}, viewport_);
        RectTransform& cell = Make("Cell", {100, 100});
        // The template stays inactive; cells show because the adapter activates each one it fills.
        cell.GetGameObject().SetActive(false);
        grid_ = &viewport_->GetGameObject().AddComponent<TestGrid>();
        grid_->Params().content = content_;
        grid_->Params().viewport = viewport_;
        grid_->Params().spacing = 10;
        grid_->Grid().cellPrefab = &cell.GetGameObject();
        grid_->Grid().cellSize = {100, 100};
        grid_->Grid().cellSpacing = 10;
        grid_->Init();
    }
    // The shown cells of a visible row, -1 for a hidden one.
    std::vector<int> RowCells(int row) const {
        std::vector<int> out;
        const CellGroupViewsHolder* group = grid_->GetCellGroupViewsHolderIfVisible(row);
        // An empty result means the row is not visible, unlike a visible row of hidden cells,
        // which gives -1 for each.
        if (!group) return out;
        for (const auto& cell : group->cells) {
            out.push_back(cell->Root()->GetGameObject().ActiveSelf() ? cell->ItemIndex : -1);
        }
        return out;
    }

    RectTransform* viewport_ = nullptr;
    RectTransform* content_ = nullptr;
    TestGrid* grid_ = nullptr;
};

TEST_F(GridAdapterTest, CellsPerRowFollowTheViewportWidthUnlessFixed) {
    struct Case {
        float width;
        int fixed;
        int expected;
    };
    // A cell takes 100 plus 10 between cells: 3 fit in 320..429, 4 from 430.
    const Case cases[] = {{400, 0, 3}, {429, 0, 3}, {430, 0, 4}, {50, 0, 1}, {400, 5, 5}};
    for (const Case& c : cases) {
        viewport_->SetSizeDelta({c.width, 1000});
        grid_->Grid().cellsPerRow = c.fixed;
        grid_->ResetItems(20);
        EXPECT_EQ(grid_->GetCellsPerRow(), c.expected) << c.width << " wide, fixed " << c.fixed;
        // 20 cells make 7 rows of 3, 5 of 4, 20 of 1 or 4 of 5.
        EXPECT_EQ(grid_->GetGroupsCount(), (20 + c.expected - 1) / c.expected);
    }

    // A horizontal grid fits its cells into the viewport's height (only the counts are looked at).
    grid_->Grid().cellsPerRow = 0;
    grid_->Params().orientation = ListOrientation::Horizontal;
    viewport_->SetSizeDelta({1000, 330});
    grid_->ResetItems(20);
    // (330 + 10) / 110 is 3.09, so 3 cells per column and 7 columns.
    EXPECT_EQ(grid_->GetCellsPerRow(), 3);
    EXPECT_EQ(grid_->GetGroupsCount(), 7);
    EXPECT_DOUBLE_EQ(grid_->GetContentSize(), 7 * 110.0 - 10);
    grid_->Params().orientation = ListOrientation::Vertical;

    // A width change that changes the row lays the grid out again on the next frame.
    viewport_->SetSizeDelta({400, 1000});
    grid_->ResetItems(20);
    // No ResetItems follows: LateUpdate has to notice that 610 / 110 now gives 5.
    viewport_->SetSizeDelta({600, 1000});
    Frame();
    EXPECT_EQ(grid_->GetCellsPerRow(), 5);
    EXPECT_EQ(RowCells(0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(RowCells(3), (std::vector<int>{15, 16, 17, 18, 19}));
}

TEST_F(GridAdapterTest, TheLastRowHidesItsUnusedCells) {
    grid_->ResetItems(12);
    EXPECT_EQ(grid_->GetGroupsCount(), 4);
    EXPECT_EQ(RowCells(3), (std::vector<int>{9, 10, 11}));
    // Cell 11 is third in its row, at 2 * 110, and row 3 starts 3 * 110 below the top.
    EXPECT_FLOAT_EQ(grid_->GetCellViewsHolderIfVisible(11)->Root()->AnchoredPosition().x, 220);
    EXPECT_FLOAT_EQ(grid_->GetCellGroupViewsHolderIfVisible(3)->Root()->AnchoredPosition().y, -330);

    // Drops earlier records, so the searches below can match just what the shrink to 10 hides.
    grid_->hidden.clear();
    grid_->ResetItems(10);
    EXPECT_EQ(grid_->GetGroupsCount(), 4);
    EXPECT_EQ(RowCells(3), (std::vector<int>{9, -1, -1}));
    EXPECT_EQ(grid_->GetCellGroupViewsHolderIfVisible(3)->NumActiveCells, 1);
    // The holder in that place still exists, hidden, but an index past the count gives null.
    EXPECT_EQ(grid_->GetCellViewsHolderIfVisible(10), nullptr);
    // The cells that showed 10 and 11 were told before they went.
    EXPECT_NE(std::find(grid_->hidden.begin(), grid_->hidden.end(), 10), grid_->hidden.end());
    EXPECT_NE(std::find(grid_->hidden.begin(), grid_->hidden.end(), 11), grid_->hidden.end());

    // Growing again shows them.
    grid_->ResetItems(11);
    EXPECT_EQ(RowCells(3), (std::vector<int>{9, 10, -1}));
    grid_->ResetItems(0);
    EXPECT_EQ(grid_->VisibleItemsCount(), 0);
}

TEST_F(GridAdapterTest, ScrollingTenThousandCellsKeepsLiveRowsBounded) {
    grid_->ResetItems(10000);
    EXPECT_EQ(grid_->GetGroupsCount(), 3334);
    EXPECT_DOUBLE_EQ(grid_->GetContentSize(), 3334 * 110.0 - 10);
    int maxLive = 0;
    for (int step = 0; step < 300; ++step) {
        // Goes down for 150 steps and then back up, each jump of 2450 being longer than the
        // 1000-high viewport.
        const float y = step < 150 ? step * 2450.0f : (300 - step) * 2450.0f;
        content_->SetAnchoredPosition({0, y});
        Frame();
        maxLive = std::max(maxLive, grid_->LiveHoldersCount());
        for (int v = 0; v < grid_->VisibleItemsCount(); ++v) {
            const int row = grid_->GetItemViewsHolder(v)->ItemIndex;
            const std::vector<int> cells = RowCells(row);
            ASSERT_EQ(cells.size(), 3u);
            for (int j = 0; j < 3; ++j) ASSERT_EQ(cells[std::size_t(j)], row * 3 + j) << "row " << row;
        }
    }
    // At most 10 rows touch the viewport at once, so 24 leaves room for spares but not for a
    // holder per row.
    EXPECT_LE(maxLive, 24);
    // createdCells counts every cell ever made, so destroying and remaking rows on each jump would
    // exceed this.
    EXPECT_LE(grid_->createdCells, 24 * 3);

    grid_->ScrollToGroup(2000);
    EXPECT_DOUBLE_EQ(grid_->GetContentOffset(), 2000 * 110.0);
    grid_->ScrollToCell(9999);
    // Row 3333 starts at 366630, but the largest offset is 366730 - 1000 = 365730, so the scroll
    // stops there.
    EXPECT_DOUBLE_EQ(grid_->GetContentOffset(), grid_->GetMaxContentOffset());
    EXPECT_EQ(RowCells(3333), (std::vector<int>{9999, -1, -1}));

    // A refresh redraws the visible rows in place.
    const int before = grid_->rowUpdates;
    const double offset = grid_->GetContentOffset();
    // The grid ignores the first argument, so the offset has to hold even with true.
    grid_->Refresh(true, false);
    EXPECT_DOUBLE_EQ(grid_->GetContentOffset(), offset);
    EXPECT_EQ(grid_->rowUpdates - before, grid_->VisibleItemsCount());
}

TEST_F(GridAdapterTest, AGridDoesNotWrap) {
    RectTransform& viewport = Make("Viewport2", {400, 300});
    RectTransform& content = Make("Content2", {400, 0}, &viewport);
    TestGrid& grid = viewport.GetGameObject().AddComponent<TestGrid>();
    grid.Params().content = &content;
    grid.Params().viewport = &viewport;
    grid.Params().spacing = 10;
    grid.Params().loopItems = true;
    grid.Grid() = grid_->Grid();
    grid.Init();
    grid.ResetItems(11);
    EXPECT_FALSE(grid.IsLooping());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "loopItems is ignored"));
    EXPECT_FLOAT_EQ(content.Size().y, 4 * 110 - 10);
    grid.SetContentOffset(grid.GetMaxContentOffset());
    // At offset 430 - 300 = 130 row 0 is out of view and rows 1 to 3 remain.
    ASSERT_EQ(grid.VisibleItemsCount(), 3);
    EXPECT_EQ(grid.GetItemViewsHolder(2)->ItemIndex, 3) << "the last row ends the grid";
    // Centring row 0 would need an offset of 50 - 150 = -100.
    grid.ScrollTo(0, 0.5f, 0.5f);
    EXPECT_DOUBLE_EQ(grid.GetContentOffset(), 0) << "clamped at the start";
}

}  // namespace
}  // namespace Engine
