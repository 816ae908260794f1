/*
 * Pins down the delivery rules of Event<int>: order, removal and addition during a raise, nesting,
 * identity, lifetime of receivers and destruction of the event by a handler. Handlers append a tag
 * to a Log, mostly with the raised value, and the tests compare that log as a whole, so a missing,
 * extra or misplaced call fails. EventAdapter at the end runs the same event through the shared
 * DeliveryContract suite.
 */
#include "platform/core/Event.h"
#include "platform/core/Format.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/DeliveryContract.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

struct Listener {
    Log* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + Format("other{0}", v)); }
};

struct SceneListener : Object {
    Log* log = nullptr;
    void OnValue(int v) { log->push_back(Format("scene{0}", v)); }
    void Kill() { MarkDestroyed(); }
};

// FreeHandler has no captures and no receiver, so a test using it must point g_log at its own log
// before raising.
Log* g_log = nullptr;
void FreeHandler(int v) {
    g_log->push_back(Format("free{0}", v));
}

TEST(EventTest, HandlersRunInTheOrderAdded) {
    Event<int> event;
    Log log;
    event.Add([&](int v) { log.push_back(Format("a{0}", v)); });
    Listener b{&log, "b"};
    event.Add(&b, &Listener::OnValue);
    event.Add([&](int v) { log.push_back(Format("c{0}", v)); });
    event.Invoke(1);
    EXPECT_EQ(log, (Log{"a1", "b1", "c1"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, RemovalDuringARaise) {
    Event<int> event;
    Log log;
    // Captured by reference, because the tokens get their values only after the first lambda has
    // been created.
    EventHandlerId self, later;
    self = event.Add([&](int v) {
        log.push_back(Format("self{0}", v));
        event.Remove(self);   // removes itself
        event.Remove(later);  // and a handler not reached yet
    });
    event.Add([&](int v) { log.push_back(Format("middle{0}", v)); });
    later = event.Add([&](int v) { log.push_back(Format("later{0}", v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(log, (Log{"self1", "middle1", "middle2"}));
    EXPECT_EQ(event.Count(), 1u);

    // RemoveAll from inside a raise stops the rest at once.
    Event<int> all;
    Log allLog;
    all.Add([&](int) { allLog.push_back("first"), all.RemoveAll(); });
    all.Add([&](int) { allLog.push_back("second"); });
    all.Invoke(0);
    all.Invoke(0);
    EXPECT_EQ(allLog, Log{"first"});
    EXPECT_EQ(all.Count(), 0u);
}

TEST(EventTest, AdditionDuringARaiseWaitsForTheNextRaise) {
    Event<int> event;
    Log log;
    bool added = false;
    event.Add([&](int v) {
        log.push_back(Format("outer{0}", v));
        // Without the flag the second raise would add another handler, which would only show in a
        // third.
        if (!added) {
            added = true;
            event.Add([&](int w) { log.push_back(Format("new{0}", w)); });
        }
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(log, (Log{"outer1", "outer2", "new2"}));
}

TEST(EventTest, NestedRaises) {
    Event<int> event;
    Log log;
    EventHandlerId second;
    event.Add([&](int v) {
        log.push_back(Format("a{0}", v));
        // The guard ends the recursion: value 2 goes through a, b and c, then the outer raise
        // finds b removed and goes on to c1.
        if (v == 1) {
            event.Invoke(2);  // nested: runs every handler, then the outer raise resumes
            event.Remove(second);
        }
    });
    second = event.Add([&](int v) { log.push_back(Format("b{0}", v)); });
    event.Add([&](int v) { log.push_back(Format("c{0}", v)); });
    event.Invoke(1);
    EXPECT_EQ(log, (Log{"a1", "a2", "b2", "c2", "c1"}));
    EXPECT_EQ(event.Count(), 2u);  // the tombstone went after the outermost raise
}

TEST(EventTest, IdentityOfMemberAndFreeHandlers) {
    Event<int> event;
    Log log;
    g_log = &log;
    Listener x{&log, "x"}, y{&log, "y"};
    const EventHandlerId first = event.AddUnique(&x, &Listener::OnValue);
    EXPECT_EQ(event.AddUnique(&x, &Listener::OnValue), first);  // already there
    event.AddUnique(&x, &Listener::OnOther);                    // another method of x
    event.AddUnique(&y, &Listener::OnValue);                    // same method, other receiver
    event.AddUnique(&FreeHandler);
    event.AddUnique(&FreeHandler);
    EXPECT_EQ(event.Count(), 4u);
    EXPECT_TRUE(event.Contains(&y, &Listener::OnValue));

    event.Add(&x, &Listener::OnValue);                  // a plain Add may duplicate
    // The duplicate goes and the original keeps its place at the front, so x1 still comes first in
    // the log.
    EXPECT_TRUE(event.Remove(&x, &Listener::OnValue));  // takes the latest one
    EXPECT_TRUE(event.Remove(&FreeHandler));
    EXPECT_FALSE(event.Remove(&FreeHandler));
    event.Invoke(1);
    EXPECT_EQ(log, (Log{"x1", "xother1", "y1"}));

    // OnValue and OnOther remain for x, and FreeHandler is already removed, so only y is left
    // afterwards.
    EXPECT_EQ(event.RemoveAll(&x), 2u);
    EXPECT_FALSE(event.Contains(&x, &Listener::OnValue));
    EXPECT_FALSE(event.Remove(first));  // already gone
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ScopedConnectionsAndDestroyedReceivers) {
    Log log;
    auto event = std::make_unique<Event<int>>();
    {
        EventConnection c = event->Connect([&](int v) { log.push_back(Format("scoped{0}", v)); });
        event->Invoke(1);
    }
    event->Invoke(2);
    EXPECT_EQ(log, Log{"scoped1"});

    // The connection holds the event's state only weakly, so after the reset its lock fails and
    // Disconnect merely clears the connection.
    EventConnection outlives = event->Connect([](int) {});
    event.reset();
    outlives.Disconnect();  // the event is gone: nothing to do, nothing breaks

    Event<int> sceneEvent;
    auto scene = std::make_unique<SceneListener>();
    scene->log = &log;
    // SceneListener derives from Object, so Event stores a weak Ref rather than a bare pointer.
    sceneEvent.Add(scene.get(), &SceneListener::OnValue);
    sceneEvent.Invoke(3);
    scene->Kill();  // the object is dead: its handler is skipped, not called
    EXPECT_EQ(sceneEvent.Count(), 0u);
    sceneEvent.Invoke(4);
    scene.reset();
    auto reused = std::make_unique<SceneListener>();  // may reuse the address
    // Even at an equal address, the stored slot and generation belong to the first object, so
    // ReceiverAlive refuses the match.
    EXPECT_FALSE(sceneEvent.Contains(reused.get(), &SceneListener::OnValue));
    EXPECT_EQ(log, (Log{"scoped1", "scene3"}));
}

TEST(EventTest, AHandlerMayDestroyTheEvent) {
    Log log;
    auto event = std::make_unique<Event<int>>();
    auto payload = std::make_shared<std::string>("kept");
    // payload is captured by value and lives in the closure; reading it after the reset shows that
    // the running closure was not freed.
    event->Add([&, payload](int) {
        event.reset();            // destroys the event while it raises
        log.push_back(*payload);  // this handler's own captures are still alive
    });
    event->Add([&](int) { log.push_back("never"); });
    event->Invoke(0);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(log, Log{"kept"});
}

// Gives DeliveryContract integer handles for tokens: a handle is an index into ids, which never
// shrinks, so handles stay valid after removals.
struct EventAdapter {
    std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
    std::vector<EventHandlerId> ids;

    int Add(std::function<void(int)> listener) {
        ids.push_back(event->Add(std::move(listener)));
        return static_cast<int>(ids.size()) - 1;
    }
    void Remove(int index) {
        // After DestroyOwner, Remove and Deliver do nothing and Count is 0.
        if (event) event->Remove(ids[static_cast<std::size_t>(index)]);
    }
    void Deliver(int value) {
        if (event) event->Invoke(value);
    }
    std::size_t Count() const { return event ? event->Count() : 0; }
    void DestroyOwner() { event.reset(); }
};

}  // namespace

namespace Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Event, DeliveryContract, EventAdapter);
}
}  // namespace Engine
