#pragma once

#include <memory>
#include <vector>

#include "platform/lists/ViewsHolder.h"

namespace Engine {

// One row (or column) of a grid: a bare root holding the cell holders of that row, in order. The
// cells after the last item of the grid stay hidden.
class CellGroupViewsHolder : public ViewsHolder {
public:
    // Makes a cell's root under the row; override to take it from a spawn pool.
    virtual GameObject* InstantiateFromPrefab(const GameObject& cellPrefab, GameObject& parent);

    int CellsCount() const { return static_cast<int>(cells.size()); }
    ViewsHolder* Cell(int i) const {
        return i >= 0 && i < CellsCount() ? cells[static_cast<std::size_t>(i)].get() : nullptr;
    }

    std::vector<std::unique_ptr<ViewsHolder>> cells;
    int NumActiveCells = 0;
};

}  // namespace Engine
