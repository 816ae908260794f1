/*
 * Makes a cell's root by cloning the prefab with the row as parent.
 */
#include "platform/lists/CellGroupViewsHolder.h"

#include "platform/scene/Instantiate.h"

namespace Engine {

GameObject* CellGroupViewsHolder::InstantiateFromPrefab(const GameObject& cellPrefab, GameObject& parent) {
    return Instantiate(cellPrefab, &parent);
}

}  // namespace Engine
