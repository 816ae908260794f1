/*
 * Turns the group's width into a number of columns and packs the children into them in bands of
 * rows. The horizontal pass gives children their pixel sizes, and the vertical pass converts those
 * sizes back to tile counts and positions the children, so it depends on the horizontal one having
 * run first. Placement happens while the height is being calculated, because the number of rows is
 * known only afterwards. The map of taken tiles is shared by the placement helpers and emptied at
 * the start of each placement.
 */
#include "framework/layout/TileLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/logging/TKLog.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TK::UI::Layout {

void TileLayoutGroup::DescribeType(Engine::TypeBuilder<TileLayoutGroup>& t) {
    t.Field("baseSize", &TileLayoutGroup::baseSize)
        .Field("spacing", &TileLayoutGroup::spacing)
        .Field("cellCountX", &TileLayoutGroup::cellCountX);
}

void TileLayoutGroup::Awake() {
    Engine::LayoutGroup::Awake();
    UpdateSize();
}

// The last column has no gap after it, so one spacing is taken off: 5 columns of 100 with spacing
// 10 and 20 of horizontal padding give 110 * 5 - 10 + 20 = 560.
void TileLayoutGroup::UpdateSize() {
    Engine::RectTransform& rt = GetRectTransform();
    const float width = (baseSize.x + spacing.x) * static_cast<float>(cellCountX) - spacing.x +
                        static_cast<float>(padding_.Horizontal());
    rt.SetSizeDelta({width, rt.SizeDelta().y});
}

int TileLayoutGroup::GetTileCount(int axis, float length) const {
    const float b = axis == 0 ? baseSize.x : baseSize.y;
    const float s = axis == 0 ? spacing.x : spacing.y;
    if (b + s <= 0) return 1;  // no tile grid on this axis
    // n tiles measure n * b + (n - 1) * s, so adding one spacing makes the length a multiple of b
    // + s: 210 with tiles of 100 and spacing 10 gives 220 / 110 = 2. The 0.001 keeps a rounding
    // error from losing a tile, and a length short of one tile gives 0.
    const double tiles = std::floor((double(s) + length + 0.001) / (double(b) + s));
    // Converting a double outside the int range is undefined, hence the clamp before the cast.
    return static_cast<int>(std::clamp(tiles, double(INT_MIN), double(INT_MAX)));
}

// Overwrites cellCountX from the current width. A count given to the setter lasts because the
// setter first resizes the group to fit that many columns.
void TileLayoutGroup::CalculateLayoutInputHorizontal() {
    Engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const float w = GetRectTransform().Size().x;
    double count;
    if (baseSize.x + spacing.x <= 0) {
        cellCountX = INT_MAX;
        count = 2147483648.0;
    } else {
        const float fit = std::floor((spacing.x + (w - static_cast<float>(padding_.Horizontal())) + 0.001f) /
                                     (spacing.x + baseSize.x));
        // A group narrower than one tile still gets one column.
        cellCountX = std::max(1, static_cast<int>(fit));
        count = cellCountX;
    }
    const auto width = static_cast<float>(baseSize.x * count + double(spacing.x) * (double(cellCountX) - 1) +
                                          padding_.Horizontal());
    SetLayoutInputForAxis(width, width, width, 0);
}

// Sets width and height together, since the vertical pass needs both to work out how many tiles a
// child covers.
void TileLayoutGroup::SetLayoutHorizontal() {
    for (Engine::RectTransform* child : rectChildren_) {
        const ITileLayoutCellView* view = child->GetGameObject().GetComponent<ITileLayoutCellView>();
        if (!view) {
            TKLog::LogError(child, "[TileLayoutGroup]{0} has no tile cell view; it keeps its size",
                            child->GetGameObject().GetName());
            // The child is skipped for sizing only; placement still handles it by the size it has.
            continue;
        }
        SetupCell(*child, view->GetTileLayoutCellSize());
    }
}

// The inverse of GetTileCount: 2 tiles of 100 with spacing 10 become 210, which reads back as 2.
void TileLayoutGroup::SetupCell(Engine::RectTransform& child, TileSize tiles) {
    child.SetSizeDelta({(baseSize.x + spacing.x) * static_cast<float>(tiles.x) - spacing.x,
                        (baseSize.y + spacing.y) * static_cast<float>(tiles.y) - spacing.y});
}

void TileLayoutGroup::CalculateLayoutInputVertical() {
    const int rows = SetCellsAlongAxis();
    const float height = baseSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1) +
                         static_cast<float>(padding_.Vertical());
    SetLayoutInputForAxis(height, height, height, 1);
}

// Runs the whole placement again; with unchanged sizes it arrives at the same positions.
void TileLayoutGroup::SetLayoutVertical() { CalculateLayoutInputVertical(); }

int TileLayoutGroup::SetCellsAlongAxis() {
    const float w = GetRectTransform().Size().x;
    int maxCol;
    if (baseSize.x + spacing.x <= 0) {
        maxCol = INT_MAX - 1;
    } else {
        const float fit = std::floor((spacing.x + (w - static_cast<float>(padding_.Horizontal())) + 0.001f) /
                                     (spacing.x + baseSize.x));
        // maxCol is the index of the last column, so 4 columns give 3.
        maxCol = std::max(1, static_cast<int>(fit)) - 1;
    }
    taken_.clear();
    const int count = static_cast<int>(rectChildren_.size());
    int index = 0, bandRow = 0, col = 0, bottom = 0, rows = 0;
    while (index < count) {
        // A new band starts below all taken rows, so its first child is refused only for being
        // wider than the grid. That ends the placement, and the children after it keep their
        // positions. bottom then equals the number of finished rows.
        if (!InsertTiles(index, bandRow, col, bottom, maxCol, INT_MAX)) {
            rows = bottom;
            break;
        }
        rows = bottom + 1;
        bandRow = rows;
        col = 0;
        bottom = rows;
    }
    return rows;
}

// Places the child at index, then recursively tries the following children to its right, row by
// row. index is shared by all levels, so a refused child is offered the next spot. With 4 columns,
// a 2 x 2 child followed by five single ones puts two beside it in row 0 and two in row 1, and the
// fifth opens row 2.
bool TileLayoutGroup::InsertTiles(int& index, int& row, int& col, int& bottom, int maxCol, int maxExtend) {
    if (index >= static_cast<int>(rectChildren_.size())) return false;
    Engine::RectTransform& child = *rectChildren_[std::size_t(index)];
    const Engine::Vector2 size = child.SizeDelta();
    const int w = GetTileCount(0, size.x);
    const int h = GetTileCount(1, size.y);
    if (col + w - 1 > maxCol) return false;
    const int last = row + h - 1;
    if (last > bottom && last > maxExtend) return false;
    // A taller neighbour placed earlier in this band may already cover the spot.
    if (!IsFree(row, col, w, h)) return false;
    if (last > bottom) bottom = last;
    Insert(child, row, col);
    Occupy(row, col, w, h);
    col += w;
    ++index;
    // Fixed before the loop: rows added by a taller child to the right are not scanned from here,
    // so the space under a small child can stay empty.
    const int end = bottom;
    for (int i = row; i <= end; ++i) {
        int subRow = i, subCol = col, subBottom = i;
        // Only the child's first row may deepen the band; lower rows must stay within its current
        // bottom.
        InsertTiles(index, subRow, subCol, subBottom, maxCol, i == row ? maxExtend : bottom);
        if (subBottom > bottom) bottom = subBottom;
    }
    return true;
}

bool TileLayoutGroup::IsFree(int row, int col, int w, int h) const {
    for (int r = row; r < row + h; ++r) {
        // Rows and columns not yet recorded count as free, since the map grows only when tiles are
        // taken.
        if (r < 0 || r >= static_cast<int>(taken_.size())) continue;
        const auto& cols = taken_[std::size_t(r)];
        for (int c = col; c < col + w; ++c) {
            if (c >= 0 && c < static_cast<int>(cols.size()) && cols[std::size_t(c)]) return false;
        }
    }
    return true;
}

void TileLayoutGroup::Occupy(int row, int col, int w, int h) {
    // Beyond any real desktop the bookkeeping is skipped rather than allocated.
    constexpr int kTracked = 4096;
    // Comparing with kTracked - h rather than adding row + h avoids integer overflow.
    if (row < 0 || col < 0 || w <= 0 || h <= 0 || row > kTracked - h || col > kTracked - w) return;
    if (static_cast<int>(taken_.size()) < row + h) taken_.resize(std::size_t(row + h));
    for (int r = row; r < row + h; ++r) {
        auto& cols = taken_[std::size_t(r)];
        if (static_cast<int>(cols.size()) < col + w) cols.resize(std::size_t(col + w), false);
        for (int c = col; c < col + w; ++c) cols[std::size_t(c)] = true;
    }
}

// With tiles of 100 and spacing 10, row 1 and column 2 lie 110 below and 220 right of the padding
// corner.
void TileLayoutGroup::Insert(Engine::RectTransform& child, int row, int col) {
    const float x = static_cast<float>(padding_.left) + baseSize.x * static_cast<float>(col) +
                    spacing.x * static_cast<float>(col);
    const float y = static_cast<float>(padding_.top) + baseSize.y * static_cast<float>(row) +
                    spacing.y * static_cast<float>(row);
    SetChildAlongAxis(child, 0, x);
    SetChildAlongAxis(child, 1, y);
}

}  // namespace TK::UI::Layout

ENGINE_REGISTER_TYPE(TK::UI::Layout::TileLayoutGroup);
