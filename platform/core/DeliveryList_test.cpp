/*
 * Runs the shared delivery contract against a bare DeliveryList through an adapter that plays the
 * owner, then tests two features directly: ordered lists, and listeners dropped because the call
 * returned false. The adapter gives each listener an id to remove it by, since std::function
 * objects cannot be compared with each other.
 */
#include "platform/core/DeliveryList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/DeliveryContract.h"

namespace Engine {
namespace {

struct Listener {
    int id;
    std::function<void(int)> call;
};

// The list as an owner holds it: shared, so that it can outlive its owner until a delivery ends.
struct DeliveryListAdapter {
    std::shared_ptr<DeliveryList<Listener>> list = std::make_shared<DeliveryList<Listener>>();
    int next = 0;

    int Add(std::function<void(int)> listener) {
        list->Add(Listener{next, std::move(listener)});
        return next++;
    }
    void Remove(int id) {
        // The list is null once DestroyOwner has run, so later calls on the adapter do nothing.
        if (list) list->RemoveFirst([id](const Listener& l) { return l.id == id; });
    }
    void Deliver(int value) {
        if (list) list->Deliver([value](Listener& l) { l.call(value); });
    }
    std::size_t Count() const { return list ? list->Size() : 0; }
    void DestroyOwner() {
        // The list holds a reference to itself before the reset below; otherwise the reset could
        // free it while Deliver is still walking its slots.
        if (list->Delivering()) list->StopAndRelease(list);
        list.reset();
    }
};

struct Ordered {
    int order;
    std::string name;
};
struct ByOrder {
    bool operator()(const Ordered& a, const Ordered& b) const { return a.order < b.order; }
};

TEST(DeliveryListTest, AnOrderedListPlacesListenersAddedDuringADeliveryAfterIt) {
    DeliveryList<Ordered, ByOrder> list;
    std::vector<std::string> log;
    list.Add({5, "b"});
    list.Add({0, "a"});
    list.Add({5, "c"});  // ties keep the order added
    auto deliver = [&](auto&& onEach) {
        list.Deliver([&](Ordered& o) {
            log.push_back(o.name);
            onEach(o);
        });
    };
    // The list is not sorted during a delivery: "early" goes to the end and moves between orders 0
    // and 5 when the delivery ends, so only the second log shows it.
    deliver([&](const Ordered& o) {
        if (o.name == "a") list.Add({1, "early"});
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    log.clear();
    deliver([](const Ordered&) {});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "early", "b", "c"}));
}

TEST(DeliveryListTest, ADeliveryMayDropListenersThatCanNoLongerBeCalled) {
    DeliveryList<int> list;
    for (int i = 0; i < 4; ++i) list.Add(i);
    std::vector<int> seen;
    // The bool result is what selects dropping; the void lambda further down keeps its listeners.
    list.Deliver([&](int& v) {
        seen.push_back(v);
        return v % 2 == 0;  // the odd ones are dropped
    });
    EXPECT_EQ(list.Size(), 2u);
    seen.clear();
    list.Deliver([&](int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

}  // namespace

namespace Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(DeliveryList, DeliveryContract, DeliveryListAdapter);
}
}  // namespace Engine
