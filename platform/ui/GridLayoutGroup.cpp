/*
 * Lays children out in a grid of equal cells in two stages that share rectChildren_ and the
 * constraint. The Calculate passes turn the child count into a column count and then a row count,
 * and report the width and height these need. SetCellsAlongAxis then writes anchors and sizes in
 * the horizontal pass, and positions for both axes in the vertical pass. A flexible grid derives
 * its height from the rect's current width, so the width has to be settled before the vertical
 * calculation.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(GridLayoutGroup);

namespace {
// Rounds up so a partly filled last line still counts: 7 children in lines of 3 give (7 + 2) / 3 =
// 3. A divisor of zero or less returns a, as if one child went on each line.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
// How many cells of `cell` with `spacing` fit into `length`.
int CellsThatFit(float length, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // n cells need only n - 1 gaps, so one spacing is added to the length first: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to
    // float rounding, and max keeps at least one.
    return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::DescribeType(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // A flexible grid prefers a roughly square shape: 10 children give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding_.Horizontal());
    // Each column brings its spacing, so the one after the last column is taken off again: 3
    // columns of 100 with spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Rows depend on how many columns the current width holds, so a narrower rect makes the
        // grid taller.
        const float width = GetRectTransform().Size().x;
        rows = CeilDiv(count, CellsThatFit(width - padding_.Horizontal(), cellSize_.x, spacing_.x));
    }
    const float height = padding_.Vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first (both axes); positions come with the vertical pass.
        for (RectTransform* child : rectChildren_) {
            // With both anchors on the parent's top left corner the child does not stretch, so the
            // size delta is its full size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const Vector2 size = GetRectTransform().Size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(size.x - padding_.Horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(size.y - padding_.Vertical(), cellSize_.y, spacing_.y);
    }
    // Relies on the order of the Corner values: the remainder is 1 for the right corners and the
    // quotient is 1 for the lower ones, so LowerRight (3) gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the block to cells in use, so alignment ignores empty ones: 2 children in a row
        // with room for 5 are aligned as a block 2 wide.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis, y = i / perMainAxis;
        } else {
            x = i / perMainAxis, y = i % perMainAxis;
        }
        // Mirrors the index inside the occupied block, so with 3 columns the first child goes to
        // column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x, 1);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y, 1);
    }
}

}  // namespace Engine
