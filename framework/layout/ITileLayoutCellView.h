#pragma once

namespace TK::UI::Layout {

// A size in whole tiles: x across, y down.
struct TileSize {
    int x = 1;
    int y = 1;
    bool operator==(const TileSize&) const = default;
};

// Implemented by a component on each child of a TileLayoutGroup: how many tiles the child covers.
class ITileLayoutCellView {
public:
    virtual ~ITileLayoutCellView() = default;
    virtual TileSize GetTileLayoutCellSize() const = 0;
};

}  // namespace TK::UI::Layout
