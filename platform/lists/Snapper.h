#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/Component.h"

namespace Engine {

// Once a dragged list is let go and its scroll slows below snapWhenSpeedBelow, smooth-scrolls the
// item nearest the viewport's snap point to it and then reports that item. A new drag cancels a
// snap on its way; a list sprung past its ends is left to the spring until it is back.
class Snapper : public Component {
    ENGINE_TYPE(Snapper, Component)

public:
    static void DescribeType(TypeBuilder<Snapper>& t);

    Ref<ListAdapter> adapter;        // empty: the list on this object
    float snapWhenSpeedBelow = 300;  // offset units per second
    float snapDuration = 0.25f;
    float viewportSnapPivot = 0.5f;  // 0 start .. 1 end of the viewport
    float itemSnapPivot = 0.5f;      // 0 start .. 1 end of the item

    // The item snapped to, when its scroll has ended.
    Event<int> ItemFocused;

    bool IsSnapping() const { return snapping_; }
    // The item whose snap point is nearest the viewport's, or -1 for an empty list.
    int NearestItem() const;
    // Snaps now, whatever the speed; false when there is nothing to snap to.
    bool SnapNow();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool armed_ = false;  // a drag ended and has not been snapped yet
    bool snapping_ = false;
};

}  // namespace Engine
