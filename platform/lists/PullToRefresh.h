#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/Component.h"

namespace Engine {

// Raises RefreshRequested once per pull: when the content is dragged past its start by at least
// pullThreshold (an elastic scroll view lets it go past). It is armed again when the drag ends.
// A wrapping list has no start and is never pulled.
class PullToRefresh : public Component {
    ENGINE_TYPE(PullToRefresh, Component)

public:
    static void DescribeType(TypeBuilder<PullToRefresh>& t) {
        t.Field("adapter", &PullToRefresh::adapter).Field("pullThreshold", &PullToRefresh::pullThreshold);
    }

    Ref<ListAdapter> adapter;  // empty: the list on this object
    float pullThreshold = 100;

    Event<> RefreshRequested;

    // How far past the start the content is now, in units of the threshold (0 when not pulled).
    float PullProgress() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool fired_ = false;
};

}  // namespace Engine
