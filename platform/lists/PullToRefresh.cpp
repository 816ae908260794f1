/*
 * Compares a list's content offset with a threshold in LateUpdate and raises an event at most once
 * per drag; PullProgress reads the same offset on demand.
 */
#include "platform/lists/PullToRefresh.h"

#include <algorithm>

namespace Engine {

void PullToRefresh::Start() {
    if (!adapter.Get()) adapter = GetComponent<ListAdapter>();
}

float PullToRefresh::PullProgress() const {
    const ListAdapter* list = adapter.Get();
    if (!list || pullThreshold <= 0 || list->IsLooping()) return 0;  // a wrapping list has no start
    // The offset goes negative past the start: -50 with a threshold of 100 gives 0.5, and +50
    // gives 0.
    return std::max(0.0f, static_cast<float>(-list->GetContentOffset()) / pullThreshold);
}

void PullToRefresh::LateUpdate() {
    const ListAdapter* list = adapter.Get();
    if (!list) return;
    if (!list->IsDragging()) {
        fired_ = false;
        return;
    }
    if (fired_ || list->IsLooping() || -list->GetContentOffset() < pullThreshold) return;
    fired_ = true;
    RefreshRequested();  // last: a listener may destroy this component
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::PullToRefresh);
