/*
 * Shows a grid on top of a one-dimensional list by making each list item a row of cells and
 * translating between the two indices: cell = row * cellsPerRow_ + place in the row. ResetItems
 * fixes the cells per row and hands the row count to ListAdapter, whose hooks are overridden here
 * to create, fill, recycle and place rows. A row is built for a fixed number of cells, so a change
 * of cellsPerRow_ has to go through ResetItems, which discards the old rows first.
 */
#include "platform/lists/GridAdapter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLog.h"

namespace Engine {

namespace {
bool IsShown(const ViewsHolder& vh) {
    const RectTransform* root = vh.Root();
    return root && root->GetGameObject().ActiveSelf();
}
}  // namespace

// n cells need n * cell + (n - 1) * spacing, hence one spacing added to the width before dividing:
// 400 across with cells of 100 and spacing 10 gives 410 / 110, so 3. The result is never below 1,
// because it is used as a divisor.
int GridAdapter::ComputeCellsPerRow() const {
    if (grid_.cellsPerRow > 0) return grid_.cellsPerRow;
    const RectTransform* viewport = Params().viewport.Get();
    if (!viewport) return 1;
    const bool vertical = Params().orientation == ListOrientation::Vertical;
    const float across = vertical ? viewport->Size().x : viewport->Size().y;
    const float cell = vertical ? grid_.cellSize.x : grid_.cellSize.y;
    if (cell + grid_.cellSpacing <= 0) return 1;
    const auto fit = static_cast<int>(std::floor((across + grid_.cellSpacing) / (cell + grid_.cellSpacing)));
    return std::max(fit, 1);
}

void GridAdapter::ResetItems(int count, bool contentPanelEndEdgeStationary, bool keepVelocity) {
    cellsCount_ = std::max(count, 0);
    const int perRow = ComputeCellsPerRow();
    if (perRow != cellsPerRow_) {
        ClearAllHolders();  // rows made for another width cannot be reused
        cellsPerRow_ = perRow;
    }
    // The list sizes whole rows, so it needs the cell's extent along the scroll axis, set before
    // the base lays out.
    Params().defaultItemSize =
        Params().orientation == ListOrientation::Vertical ? grid_.cellSize.y : grid_.cellSize.x;
    // Rounds up: 10 cells at 3 per row give 12 / 3 = 4 rows, and 0 cells give none.
    const int rows = (cellsCount_ + cellsPerRow_ - 1) / cellsPerRow_;
    ListAdapter::ResetItems(rows, contentPanelEndEdgeStationary, keepVelocity);
}

void GridAdapter::Refresh(bool /*contentPanelEndEdgeStationary*/, bool keepVelocity) {
    // The end edge is never held here: a refresh redraws in place.
    ResetItems(cellsCount_, false, keepVelocity);
}

void GridAdapter::ScrollToCell(int cellIndex, float viewportOffset, float itemPivot) {
    // Checked before dividing, since -1 / 3 is 0 and would scroll to the first row.
    if (cellIndex < 0 || cellIndex >= cellsCount_) return;
    ScrollToGroup(GetGroupIndex(cellIndex), viewportOffset, itemPivot);
}

CellGroupViewsHolder* GridAdapter::GetCellGroupViewsHolderIfVisible(int groupIndex) const {
    // The cast holds because CreateViewsHolder is final and makes no other kind of row.
    return static_cast<CellGroupViewsHolder*>(GetItemViewsHolderIfVisible(groupIndex));
}

ViewsHolder* GridAdapter::GetCellViewsHolderIfVisible(int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= cellsCount_) return nullptr;
    const CellGroupViewsHolder* group = GetCellGroupViewsHolderIfVisible(GetGroupIndex(cellIndex));
    return group ? group->Cell(cellIndex % cellsPerRow_) : nullptr;
}

std::unique_ptr<ViewsHolder> GridAdapter::CreateViewsHolder(int itemIndex) {
    std::unique_ptr<CellGroupViewsHolder> group = GetNewCellGroupViewsHolder();
    RectTransform& row = RectTransform::CreateObject("CellGroup", Params().content.Get());
    group->root = &row;
    group->ItemIndex = itemIndex;
    const GameObject* prefab = grid_.cellPrefab.Get();
    if (!prefab) {
        // With no cells in the row, the later loops over CellsCount() do nothing.
        LogError("GridAdapter: no cell template; the row stays empty");
        return group;
    }
    CellGroupViewsHolder* owner = group.get();
    for (int j = 0; j < cellsPerRow_; ++j) {
        // A row gets its full set of cells even where the index passes the last item, so it can be
        // reused for any other row.
        std::unique_ptr<ViewsHolder> cell = CreateCellViewsHolder(itemIndex * cellsPerRow_ + j);
        // A delegate the cell brought with it is used for Init and kept afterwards.
        const bool ownDelegate = static_cast<bool>(cell->InstantiateDelegate);
        if (!ownDelegate) {
            // Used during Init only and dropped after, so the raw owner never outlives this call.
            cell->InstantiateDelegate = [owner](const GameObject& p, GameObject& parent) {
                return owner->InstantiateFromPrefab(p, parent);
            };
        }
        cell->Init(*prefab, row, itemIndex * cellsPerRow_ + j);
        if (!ownDelegate) cell->InstantiateDelegate = {};
        group->cells.push_back(std::move(cell));
    }
    return group;
}

void GridAdapter::UpdateViewsHolder(ViewsHolder& vh) {
    UpdateCellGroupViewsHolder(static_cast<CellGroupViewsHolder&>(vh));
}

void GridAdapter::UpdateCellGroupViewsHolder(CellGroupViewsHolder& group) {
    group.NumActiveCells = 0;
    for (int j = 0; j < group.CellsCount(); ++j) {
        ViewsHolder& cell = *group.Cell(j);
        const int index = group.ItemIndex * cellsPerRow_ + j;
        RectTransform* root = cell.Root();
        if (index < cellsCount_) {
            if (root) root->GetGameObject().SetActive(true);
            cell.ItemIndex = index;
            ++group.NumActiveCells;
            UpdateCellViewsHolder(cell);
        } else {
            // Told while the cell is still active and has its old ItemIndex; a cell already hidden
            // is not reported again.
            if (IsShown(cell)) OnBeforeRecycleOrDisableCellViewsHolder(cell, -1);
            if (root) root->GetGameObject().SetActive(false);
            cell.ItemIndex = -1;
        }
    }
}

void GridAdapter::OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& vh, int newItemIndex) {
    auto& group = static_cast<CellGroupViewsHolder&>(vh);
    for (int j = 0; j < group.CellsCount(); ++j) {
        ViewsHolder& cell = *group.Cell(j);
        if (!IsShown(cell)) continue;
        // Row 0 reused as row 3 with 10 cells at 3 per row: next is 9, 10, 11, and just the first
        // is reported here.
        const int next = newItemIndex < 0 ? -1 : newItemIndex * cellsPerRow_ + j;
        if (next >= cellsCount_) continue;  // UpdateCellGroupViewsHolder hides it and says so
        OnBeforeRecycleOrDisableCellViewsHolder(cell, next);
    }
}

void GridAdapter::PlaceHolder(ViewsHolder& vh, double start, float size) {
    ListAdapter::PlaceHolder(vh, start, size);
    const bool vertical = Params().orientation == ListOrientation::Vertical;
    auto& group = static_cast<CellGroupViewsHolder&>(vh);
    for (int j = 0; j < group.CellsCount(); ++j) {
        RectTransform* root = group.Cell(j)->Root();
        if (!root) continue;
        // Cells run from the row's top-left corner across the grid.
        root->SetAnchors({0, 1}, {0, 1});
        root->SetPivot({0, 1});
        // Vertical grids step right (0, 110, 220 for size 100 and spacing 10); horizontal ones
        // step down, where y is negative.
        const float step = (vertical ? grid_.cellSize.x : grid_.cellSize.y) + grid_.cellSpacing;
        root->SetAnchoredPosition(vertical ? Vector2{j * step, 0} : Vector2{0, -j * step});
        root->SetSizeDelta(grid_.cellSize);
    }
}

void GridAdapter::LateUpdate() {
    // The list watches the viewport along its axis only; the grid also cares about the width.
    if (IsInitialized() && ComputeCellsPerRow() != cellsPerRow_) ResetItems(cellsCount_, false, true);
    // Runs after the reset above, so this frame already works on the new rows.
    ListAdapter::LateUpdate();
}

void GridAdapter::RebuildLayoutDueToScrollViewSizeChange() {
    if (ComputeCellsPerRow() != cellsPerRow_) {
        // The reset lays everything out anew, so the base rebuild is skipped.
        ResetItems(cellsCount_, false, true);
        return;
    }
    ListAdapter::RebuildLayoutDueToScrollViewSizeChange();
}

}  // namespace Engine
