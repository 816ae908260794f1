/*
 * Gives a holder its root by copying a template, through InstantiateDelegate when one is set.
 */
#include "platform/lists/ViewsHolder.h"

#include "platform/scene/Instantiate.h"

namespace Engine {

void ViewsHolder::Init(const GameObject& prefab, RectTransform& parent, int itemIndex, bool activateRoot,
                       bool callCollectViews) {
    GameObject* copy = InstantiateDelegate ? InstantiateDelegate(prefab, parent.GetGameObject())
                                           : Instantiate(prefab, &parent.GetGameObject());
    root = copy ? copy->GetRectTransform() : nullptr;
    if (copy && activateRoot) copy->SetActive(true);
    // Set before CollectViews, so that an override can already read the root and the index.
    ItemIndex = itemIndex;
    if (callCollectViews) CollectViews();
}

}  // namespace Engine
