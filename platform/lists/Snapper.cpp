#include "platform/lists/Snapper.h"

#include <cmath>

#include "platform/ui/widgets/ScrollRect.h"

ENGINE_REGISTER_TYPE(Engine::Snapper);

namespace Engine {

void Snapper::DescribeType(TypeBuilder<Snapper>& t) {
    t.Field("adapter", &Snapper::adapter)
        .Field("snapWhenSpeedBelow", &Snapper::snapWhenSpeedBelow)
        .Field("snapDuration", &Snapper::snapDuration)
        .Field("viewportSnapPivot", &Snapper::viewportSnapPivot)
        .Field("itemSnapPivot", &Snapper::itemSnapPivot);
}

void Snapper::Start() {
    if (!adapter.Get()) adapter = GetComponent<ListAdapter>();
}

int Snapper::NearestItem() const {
    const ListAdapter* list = adapter.Get();
    if (!list || list->GetItemsCount() == 0) return -1;
    const int count = list->GetItemsCount();
    const bool wraps = list->IsLooping();
    const int at = list->GetItemIndexAtViewportPoint(viewportSnapPivot);
    const double point = list->GetContentOffset() + double(viewportSnapPivot) * list->GetViewportSize();
    int best = at;
    double bestDistance = -1;
    // The point may fall in the spacing, nearer the next item's snap point than its own item's; in a
    // wrapping list the neighbours of the last item include item 0.
    for (int k = at - 1; k <= at + 1; ++k) {
        const int i = wraps ? (k % count + count) % count : k;
        if (i < 0 || i >= count) continue;
        const double pivotPart = double(itemSnapPivot) * list->GetItemSize(i);
        const double d = std::abs(list->GetItemStartNear(i, point - pivotPart) + pivotPart - point);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool Snapper::SnapNow() {
    ListAdapter* list = adapter.Get();
    const int target = NearestItem();
    if (!list || target < 0) return false;
    if (ScrollRect* scroll = list->GetScrollRect()) scroll->StopMovement();
    const Ref<Snapper> self(this);
    const bool started = list->SmoothScrollTo(
        target, snapDuration, viewportSnapPivot, itemSnapPivot, {},
        [self, target] {
            Snapper* snapper = self.Get();
            if (!snapper) return;
            snapper->snapping_ = false;
            snapper->ItemFocused(target);
        },
        true);
    snapping_ = started;
    armed_ = false;
    return started;
}

void Snapper::LateUpdate() {
    ListAdapter* list = adapter.Get();
    if (!list || !list->IsInitialized()) return;
    if (list->IsDragging()) {
        armed_ = true;
        snapping_ = false;  // the list cancels its animation for the finger
        return;
    }
    if (snapping_) {
        if (!list->IsSmoothScrolling()) snapping_ = false;  // cancelled by someone else
        return;
    }
    if (!armed_) return;
    if (list->IsSmoothScrolling()) {  // someone else's scroll after the drag wins
        armed_ = false;
        return;
    }
    const double offset = list->GetContentOffset();
    // Past an end the spring brings it back, nearing the edge without always landing on it exactly.
    if (!list->IsLooping() && (offset < -0.5 || offset > list->GetMaxContentOffset() + 0.5)) return;
    if (std::abs(list->Velocity()) >= snapWhenSpeedBelow) return;
    SnapNow();
}

}  // namespace Engine
