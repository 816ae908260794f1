#pragma once

// The delivery contract of DeliveryList as one table of cases, run against every mechanism
// built on it: instantiate it beside the mechanism's own tests with an adapter,
//   INSTANTIATE_TYPED_TEST_SUITE_P(Event, DeliveryContract, EventAdapter);
// An adapter owns one list (event, hook list, bus ...) and offers:
//   int Add(std::function<void(int)>)   adds a listener, returns its index for Remove
//   void Remove(int index)
//   void Deliver(int value)
//   std::size_t Count() const           listeners that the next delivery would call
//   void DestroyOwner()                 destroys the list's owner (the event, the bus ...)

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Testing {

template <class Adapter>
class DeliveryContract : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;

    // A listener that writes "<name><value>".
    std::function<void(int)> Writer(const std::string& name) {
        return [this, name](int v) { log.push_back(name + std::to_string(v)); };
    }

    Adapter list;
    Log log;
};

TYPED_TEST_SUITE_P(DeliveryContract);

TYPED_TEST_P(DeliveryContract, ListenersRunInTheOrderAdded) {
    this->list.Add(this->Writer("a"));
    this->list.Add(this->Writer("b"));
    this->list.Add(this->Writer("c"));
    this->list.Deliver(1);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"a1", "b1", "c1"}));
    EXPECT_EQ(this->list.Count(), 3u);
}

// Added during a delivery: not in it; an inner delivery begun after the add reaches it.
TYPED_TEST_P(DeliveryContract, AListenerAddedDuringADeliveryIsFirstCalledByTheNext) {
    bool added = false;
    this->list.Add([this, &added](int v) {
        this->log.push_back("outer" + std::to_string(v));
        if (!added) {
            added = true;
            this->list.Add(this->Writer("new"));
            this->list.Deliver(2);
        }
    });
    this->list.Add(this->Writer("tail"));
    this->list.Deliver(1);
    this->list.Deliver(3);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"outer1", "outer2", "tail2", "new2", "tail1", "outer3",
                                                    "tail3", "new3"}));
}

// Removed: not called again by this delivery, an outer one or a later one; the removed
// listener itself goes on safely (the sanitizers watch its captures).
TYPED_TEST_P(DeliveryContract, AListenerRemovedIsNeverCalledAfterItsRemoval) {
    int self = 0, later = 0, innerVictim = 0;
    auto text = std::make_shared<std::string>("captured");
    self = this->list.Add([this, &self, &later, text](int v) {
        this->list.Remove(self);   // itself
        this->list.Remove(later);  // one not reached yet
        this->log.push_back(*text + std::to_string(v));
    });
    this->list.Add([this, &innerVictim](int v) {
        this->log.push_back("middle" + std::to_string(v));
        if (v == 1) {
            this->list.Deliver(10);  // an inner delivery removes a listener the outer one has not reached
        }
        if (v == 10) this->list.Remove(innerVictim);
    });
    later = this->list.Add(this->Writer("later"));
    innerVictim = this->list.Add(this->Writer("victim"));
    this->list.Add(this->Writer("last"));
    std::weak_ptr<std::string> watch = text;
    text.reset();

    this->list.Deliver(1);
    EXPECT_EQ(this->log,
              (typename TestFixture::Log{"captured1", "middle1", "middle10", "last10", "last1"}));
    EXPECT_TRUE(watch.expired()) << "removed listeners are destroyed after the outermost delivery";
    EXPECT_EQ(this->list.Count(), 2u);
    this->log.clear();
    this->list.Deliver(2);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"middle2", "last2"}));
}

TYPED_TEST_P(DeliveryContract, RemovalMarksAndPrunesAfterTheOutermostDelivery) {
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(this->list.Add(this->Writer(std::to_string(i) + ":")));
    this->list.Add([this, &ids](int v) {
        if (v != 1) return;
        this->list.Deliver(2);
        for (int id : ids) this->list.Remove(id);
        EXPECT_EQ(this->list.Count(), 1u) << "a removed listener no longer counts, even before the prune";
    });
    this->list.Deliver(1);
    EXPECT_EQ(this->list.Count(), 1u);
    // Adding after the prune keeps the order of what is left.
    this->list.Add(this->Writer("after"));
    this->log.clear();
    this->list.Deliver(3);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"after3"}));
}

// The owner goes away during a delivery: nobody else is called; the running listener
// returns normally with its captures alive.
TYPED_TEST_P(DeliveryContract, DestroyingTheOwnerDuringADeliveryEndsIt) {
    auto text = std::make_shared<std::string>("kept");
    this->list.Add(this->Writer("first"));
    this->list.Add([this, text](int) {
        this->list.DestroyOwner();
        this->log.push_back(*text);
    });
    this->list.Add(this->Writer("never"));
    text.reset();
    this->list.Deliver(1);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"first1", "kept"}));
}

TYPED_TEST_P(DeliveryContract, AThrowingListenerEndsTheDeliveryAndLeavesTheListUsable) {
    int victim = 0;
    const int thrower = this->list.Add([this, &victim](int v) {
        if (v != 1) return;
        this->list.Remove(victim);
        throw std::runtime_error("listener fault");
    });
    victim = this->list.Add(this->Writer("victim"));
    this->list.Add(this->Writer("tail"));
    EXPECT_THROW(this->list.Deliver(1), std::runtime_error);
    EXPECT_TRUE(this->log.empty());
    EXPECT_EQ(this->list.Count(), 2u);
    this->list.Remove(thrower);
    this->list.Deliver(2);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"tail2"}));
}

// A removed listener is destroyed once the list is consistent: its destructor may use the list.
TYPED_TEST_P(DeliveryContract, ARemovedListenersDestructorMayUseTheList) {
    struct OnDestroy {
        std::function<void()> run;
        ~OnDestroy() {
            if (run) run();
        }
    };
    int other = 0;
    auto hook = std::make_shared<OnDestroy>();
    hook->run = [this, &other] {
        this->list.Remove(other);
        this->list.Add(this->Writer("fromDestructor"));
    };
    const int owner = this->list.Add([hook](int) {});
    hook.reset();
    other = this->list.Add(this->Writer("other"));
    this->list.Add([this, owner](int v) {
        if (v == 1) this->list.Remove(owner);  // destroyed after this delivery
    });
    this->list.Deliver(1);
    this->log.clear();
    this->list.Deliver(2);
    EXPECT_EQ(this->log, (typename TestFixture::Log{"fromDestructor2"}));
    this->list.Remove(other);  // already gone: nothing happens
    EXPECT_EQ(this->list.Count(), 2u);
}

REGISTER_TYPED_TEST_SUITE_P(DeliveryContract, ListenersRunInTheOrderAdded,
                            AListenerAddedDuringADeliveryIsFirstCalledByTheNext,
                            AListenerRemovedIsNeverCalledAfterItsRemoval,
                            RemovalMarksAndPrunesAfterTheOutermostDelivery, DestroyingTheOwnerDuringADeliveryEndsIt,
                            AThrowingListenerEndsTheDeliveryAndLeavesTheListUsable,
                            ARemovedListenersDestructorMayUseTheList);

}  // namespace Engine::Testing
