/*
 * Runs the typed DeliveryContract suite against HookList<int> through an adapter that names
 * listeners by index.
 */
#include "platform/app/HookList.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/DeliveryContract.h"

namespace Engine {
namespace {

struct HookListAdapter {
    // Held by pointer so that DestroyOwner can end the list while connections still holds handles
    // to it.
    std::unique_ptr<HookList<int>> hooks = std::make_unique<HookList<int>>();
    std::vector<HookConnection> connections;

    int Add(std::function<void(int)> listener) {
        connections.push_back(hooks->Add(std::move(listener)));
        return static_cast<int>(connections.size()) - 1;
    }
    // Resets the connection but keeps its slot, so indexes handed out earlier stay valid.
    void Remove(int index) { connections[static_cast<std::size_t>(index)].Reset(); }
    void Deliver(int value) {
        if (hooks) hooks->Invoke(value);
    }
    std::size_t Count() const { return hooks ? hooks->Size() : 0; }
    void DestroyOwner() { hooks.reset(); }
};

}  // namespace

namespace Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(HookList, DeliveryContract, HookListAdapter);
}
}  // namespace Engine
