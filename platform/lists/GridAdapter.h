#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/lists/CellGroupViewsHolder.h"
#include "platform/lists/ListAdapter.h"

namespace Engine {

struct GridParams {
    Ref<GameObject> cellPrefab;
    Vector2 cellSize{100, 100};
    float cellSpacing = 0;  // between the cells of a row; rows are spaced by ListParams::spacing
    int cellsPerRow = 0;    // 0: as many as fit across the viewport (at least one)
};

// A recycling grid: the list's items are rows (columns for a horizontal grid) of cells, each row a
// CellGroupViewsHolder with its cell holders. Counts and indices given to the grid are in cells;
// the last row may be partly filled, its unused cells hidden. A change of the viewport's width that
// changes the cells per row lays the grid out again from fresh rows.
class GridAdapter : public ListAdapter {
    ENGINE_TYPE(GridAdapter, ListAdapter)

public:
    GridParams& Grid() { return grid_; }

    // `count` is in cells.
    void ResetItems(int count, bool contentPanelEndEdgeStationary = false,
                    bool keepVelocity = false) override;
    // Sets the cell count again and redraws every row.
    void Refresh(bool contentPanelEndEdgeStationary, bool keepVelocity);

    int GetCellsCount() const { return cellsCount_; }
    int GetCellsPerRow() const { return cellsPerRow_; }
    int GetGroupsCount() const { return GetItemsCount(); }
    int GetGroupIndex(int cellIndex) const { return cellIndex / cellsPerRow_; }

    void ScrollToGroup(int groupIndex, float viewportOffset = 0, float itemPivot = 0) {
        ScrollTo(groupIndex, viewportOffset, itemPivot);
    }
    void ScrollToCell(int cellIndex, float viewportOffset = 0, float itemPivot = 0);
    CellGroupViewsHolder* GetCellGroupViewsHolderIfVisible(int groupIndex) const;
    ViewsHolder* GetCellViewsHolderIfVisible(int cellIndex) const;

protected:
    virtual std::unique_ptr<CellGroupViewsHolder> GetNewCellGroupViewsHolder() {
        return std::make_unique<CellGroupViewsHolder>();
    }
    // A new, uninitialised cell holder; the grid makes its root from cellPrefab through the row.
    virtual std::unique_ptr<ViewsHolder> CreateCellViewsHolder(int cellIndex) = 0;
    virtual void UpdateCellViewsHolder(ViewsHolder& cell) = 0;
    // newCellIndex: the cell it will show, or -1 when it is hidden or its row goes to the bin.
    virtual void OnBeforeRecycleOrDisableCellViewsHolder(ViewsHolder& /*cell*/, int /*newCellIndex*/) {}
    // Shows the row's cells that hold items, hides the rest, and draws each shown cell.
    virtual void UpdateCellGroupViewsHolder(CellGroupViewsHolder& group);

    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) final;
    void UpdateViewsHolder(ViewsHolder& vh) final;
    void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& vh, int newItemIndex) override;
    void PlaceHolder(ViewsHolder& vh, double start, float size) override;
    // A wrapped grid would put a part-filled last row before row 0.
    bool SupportsLooping() const override { return false; }
    void RebuildLayoutDueToScrollViewSizeChange() override;
    void LateUpdate() override;

private:
    int ComputeCellsPerRow() const;

    GridParams grid_;
    int cellsCount_ = 0;
    int cellsPerRow_ = 1;
};

}  // namespace Engine
