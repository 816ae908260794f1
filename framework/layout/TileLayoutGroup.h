#pragma once

#include <vector>

#include "framework/layout/ITileLayoutCellView.h"
#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace TK::UI::Layout {

// Lays its children out on a grid of equal tiles, each child covering a whole number of tiles across
// and down (a desktop icon 1 x 1, a widget 2 x 2). As many tiles fit across as the width allows;
// children are placed in list order, each in the first free position a row-band scan reaches:
// beside the previous child, else lower down within the band, else at the start of a new band.
// A per-pass map of taken tiles keeps a child from being laid over a taller neighbour placed
// earlier in the band. A child without a tile view is logged and keeps its size. Setters return
// whether they changed anything and resize the group's width only then.
class TileLayoutGroup : public Engine::LayoutGroup {
    ENGINE_TYPE(TileLayoutGroup, Engine::LayoutGroup)

public:
    static void DescribeType(Engine::TypeBuilder<TileLayoutGroup>& t);

    Engine::Vector2 BaseSize() const { return baseSize; }
    bool SetBaseSize(Engine::Vector2 value) { return SetAndResize(baseSize, value); }
    Engine::Vector2 Spacing() const { return spacing; }
    bool SetSpacing(Engine::Vector2 value) { return SetAndResize(spacing, value); }
    int CellCountX() const { return cellCountX; }
    bool SetCellCountX(int value) { return SetAndResize(cellCountX, value); }
    const Engine::RectOffset& Padding() const { return padding_; }
    bool SetPadding(Engine::RectOffset value) { return SetAndResize(padding_, value); }

    // Tiles a length covers on an axis (0 across, 1 down).
    int GetTileCount(int axis, float length) const;
    // Sets the group's own width to cellCountX tiles plus padding; keeps its height.
    void UpdateSize();

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void Awake() override;

    Engine::Vector2 baseSize{100, 100};
    Engine::Vector2 spacing{0, 0};
    int cellCountX = 4;

private:
    template <class T>
    bool SetAndResize(T& current, const T& value) {
        if (!TrySetProperty(current, value)) return false;
        UpdateSize();
        return true;
    }
    // Places every child; returns the rows used.
    int SetCellsAlongAxis();
    bool InsertTiles(int& index, int& row, int& col, int& bottom, int maxCol, int maxExtend);
    void Insert(Engine::RectTransform& child, int row, int col);
    bool IsFree(int row, int col, int w, int h) const;
    void Occupy(int row, int col, int w, int h);
    void SetupCell(Engine::RectTransform& child, TileSize tiles);

    std::vector<std::vector<bool>> taken_;  // per row, per column; one placement pass only
};

}  // namespace TK::UI::Layout
