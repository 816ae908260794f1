#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// The views of one shown item: a root object made from a template, kept and reused by its adapter
// for whichever item it is given next. Holders are plain objects owned by the adapter; the root
// belongs to the scene graph and is reached through a handle.
class ViewsHolder {
public:
    // Makes a copy of the template under the parent; the adapter's spawn pool sets this so that
    // roots come from and go back to the pool. Empty: a plain Instantiate.
    using InstantiateFunction = std::function<GameObject*(const GameObject& prefab, GameObject& parent)>;

    virtual ~ViewsHolder() = default;

    // Makes the root from the template under `parent`, activates it when asked, sets the index and
    // collects the views when asked.
    virtual void Init(const GameObject& prefab, RectTransform& parent, int itemIndex, bool activateRoot = true,
                      bool callCollectViews = true);
    // Finds the components the holder draws into; called once, after the root is made.
    virtual void CollectViews() {}

    RectTransform* Root() const { return root.Get(); }
    int ItemIndex = -1;

    void MarkForRebuild() { markedForRebuild_ = true; }
    void UnmarkForRebuild() { markedForRebuild_ = false; }
    bool IsMarkedForRebuild() const { return markedForRebuild_; }

    Ref<RectTransform> root;
    InstantiateFunction InstantiateDelegate;

private:
    friend class ListAdapter;
    bool markedForRebuild_ = false;
    // Which copy the holder shows: the item's place in the endless run of a wrapping list (laps of the
    // item count plus ItemIndex); ItemIndex itself in a list that does not wrap.
    std::int64_t sequenceIndex_ = std::numeric_limits<std::int64_t>::min();
};

}  // namespace Engine
