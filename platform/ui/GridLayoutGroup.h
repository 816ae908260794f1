#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Children in equal cells of cellSize, `spacing` apart, filled from startCorner along
// startAxis; the occupied block is aligned by childAlignment. constraint fixes the column
// or row count (constraintCount); Flexible fits as many columns (or rows) as the rect allows.
// Children always get the cell size.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(GridLayoutGroup, LayoutGroup)

public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void DescribeType(TypeBuilder<GridLayoutGroup>& t);

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { TrySetProperty(startCorner_, v); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { TrySetProperty(startAxis_, v); }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { TrySetProperty(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { TrySetProperty(spacing_, v); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint v) { TrySetProperty(constraint_, v); }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int v) { TrySetProperty(constraintCount_, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine

ENGINE_ENUM(Engine::GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
ENGINE_ENUM(Engine::GridLayoutGroup::Axis, Horizontal, Vertical);
ENGINE_ENUM(Engine::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
