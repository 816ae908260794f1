/*
 * Exercises the centre through small listeners that append their names to a shared log, so one
 * vector comparison checks both who was called and in what order. Most tests build their own local
 * centre, which keeps subscriptions from leaking between them; the record pool is shared, so its
 * size is compared with a value read earlier in the same test. The remaining tests cover how a
 * payload is recognised by class and the process-wide instance.
 */
#include "framework/notifications/NotificationCenter.h"

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/notifications/NotifyKeys.h"
#include "framework/params/Params.h"
#include "platform/core/Object.h"

namespace TK::Notification {
namespace {

using Occurrence = NotificationCenter::CallbackOccurrence;
// Differs from the framework keys, so the nested publish on kOnItemConsumed below reaches a
// separate list.
constexpr std::int32_t kKey = 20011;

// Records what it receives; optional side effects run inside the call.
struct Listener {
    Listener(std::string n, std::vector<std::string>* l, std::function<void(const Notification&)> t = {})
        : name(std::move(n)), log(l), then(std::move(t)) {}
    std::string name;
    std::vector<std::string>* log;
    std::function<void(const Notification&)> then;
    void On(const Notification& n) {
        log->push_back(name);
        if (then) then(n);
    }
};

// Deriving from Engine::Object makes NotificationCallback guard this receiver with a Ref. Listener
// has no such base, so its callbacks count as alive until they are unsubscribed.
class SceneListener : public Engine::Object {
public:
    explicit SceneListener(std::vector<std::string>* log) : log_(log) {}
    void On(const Notification&) { log_->push_back("scene"); }

private:
    std::vector<std::string>* log_;
};

int PoolSize() {
    return GameBase::ObjectPool<Notification>::GetSize();
}

TEST(NotificationCenterTest, KeysWithoutSubscribersCallNothingAndClaimNoRecord) {
    NotificationCenter center;
    std::vector<std::string> log;
    Listener a{"a", &log};
    // A record newly made for a delivery would join the pool on release and raise this count, so
    // an unchanged size at the end speaks for no claim on either early exit.
    const int before = PoolSize();
    center.Publish(kKey, nullptr);  // never subscribed
    center.Subscribe(kKey, &a, &Listener::On);
    center.Unsubscribe(kKey, &a, &Listener::On);
    center.Publish(kKey, std::int64_t{5});  // subscribers all gone; the entry stays empty
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PoolSize(), before);
    EXPECT_EQ(center.SubscriberCount(kKey), 0u);
}

TEST(NotificationCenterTest, UniqueModeMovesTheCallbackToTheEndAndMultipleModeListsItTwice) {
    NotificationCenter center;
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    center.Subscribe(kKey, &a, &Listener::On, Occurrence::CE_UNIQUE_ONLY);
    center.Subscribe(kKey, &b, &Listener::On, Occurrence::CE_UNIQUE_ONLY);
    // The list goes from [a, b] to [b, a]: unique mode takes out the old listing and appends, so
    // subscribing again costs a its earlier place.
    center.Subscribe(kKey, &a, &Listener::On, Occurrence::CE_UNIQUE_ONLY);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    log.clear();
    center.Subscribe(kKey, &b, &Listener::On, Occurrence::CE_ALLOW_MULTIPLE);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b"}));
    center.Unsubscribe(kKey, &b, &Listener::On);  // the most recent listing goes
    log.clear();
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    center.Subscribe(kKey, NotificationCallback(),
                     Occurrence::CE_UNIQUE_ONLY);  // a missing callback is ignored
    EXPECT_EQ(center.SubscriberCount(kKey), 2u);
}

TEST(NotificationCenterTest, DeliveryWalksTheListAsItWasWhenThePublishBegan) {
    NotificationCenter center;
    std::vector<std::string> log;
    Listener late{"late", &log}, added{"added", &log};
    // The lambda captures by reference and runs in the middle of the delivery. The table changes
    // from [first, late] to [first, added], while the walk continues over its copy of [first,
    // late].
    Listener first{"first", &log, [&](const Notification&) {
                       center.Unsubscribe(kKey, &late, &Listener::On);
                       center.Subscribe(kKey, &added, &Listener::On, Occurrence::CE_UNIQUE_ONLY);
                   }};
    center.Subscribe(kKey, &first, &Listener::On, Occurrence::CE_UNIQUE_ONLY);
    center.Subscribe(kKey, &late, &Listener::On, Occurrence::CE_UNIQUE_ONLY);

    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));  // unsubscribed, still reached this time
    log.clear();
    // Without its side effect, first leaves the table alone, so the second publish shows the list
    // exactly as the first one left it.
    first.then = nullptr;
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(NotificationCenterTest, ADestroyedSceneReceiverIsSkippedEvenInTheDeliveryThatDestroyedIt) {
    NotificationCenter center;
    std::vector<std::string> log;
    auto scene = std::make_unique<SceneListener>(&log);
    // The scene object dies after the list was copied but before its turn. Its callback is still
    // in the copy, and the liveness check made just before each call is what skips it.
    Listener killer{"killer", &log, [&](const Notification&) { scene.reset(); }};
    Listener after{"after", &log};
    center.Subscribe(kKey, &killer, &Listener::On);
    center.Subscribe(kKey, scene.get(), &SceneListener::On);
    center.Subscribe(kKey, &after, &Listener::On);

    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "after"}));

    // A new object, perhaps at the same address, is another receiver.
    killer.then = nullptr;
    log.clear();
    SceneListener other(&log);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "after"}));
    // Subscribing also prunes the dead listing, so the list goes from [killer, destroyed scene,
    // after] to [killer, after, other], and the last log entry comes from the new object.
    center.Subscribe(kKey, &other, &SceneListener::On);
    center.Publish(kKey, nullptr);
    EXPECT_EQ(log.back(), "scene");
}

TEST(NotificationCenterTest, AThrowingCallbackEndsTheDeliveryAndTheRecordStillGoesBack) {
    NotificationCenter center;
    std::vector<std::string> log;
    Listener thrower{"thrower", &log, [](const Notification&) { throw std::runtime_error("bad"); }};
    Listener after{"after", &log};
    center.Subscribe(kKey, &thrower, &Listener::On);
    center.Subscribe(kKey, &after, &Listener::On);
    EXPECT_THROW(center.Publish(kKey, nullptr), std::runtime_error);  // the first record may be made new
    // Measured after one failed delivery, when a record is sure to be in the pool. The second
    // publish can then reuse it, and an equal size afterwards shows that unwinding returned it.
    const int idle = PoolSize();
    EXPECT_GE(idle, 1);
    log.clear();
    EXPECT_THROW(center.Publish(kKey, std::int64_t{1}), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"thrower"}));
    EXPECT_EQ(PoolSize(), idle);  // claimed and given back
}

TEST(NotificationCenterTest, RecordCarriesThePayloadDuringTheCallOnlyAndNestsPublishes) {
    NotificationCenter center;
    std::vector<std::string> log;
    const Notification* seen = nullptr;
    std::int32_t intValue = 0, key = 0;
    bool finishCarried = false;
    Listener inner{"inner", &log};
    Listener outer{"outer", &log, [&](const Notification& n) {
                       seen = &n;
                       intValue = n.IntValue();
                       key = n.Key;
                       finishCarried = static_cast<bool>(n.OnFinish);
                       // The outer record is still claimed at this point, so the inner delivery
                       // works with a record of its own and cannot overwrite the values the outer
                       // listener was given.
                       center.Publish(NotifyKeys::kOnItemConsumed, std::int64_t{7});  // runs to its end first
                       log.push_back("outer-after-inner");
                   }};
    center.Subscribe(kKey, &outer, &Listener::On);
    center.Subscribe(NotifyKeys::kOnItemConsumed, &inner, &Listener::On);

    bool finished = false;
    // The number is 2^32 + 1, so its low 32 bits hold 1. A clamping conversion would give
    // 2147483647 instead.
    center.Publish(kKey, std::int64_t{4'294'967'297}, [&](bool) { finished = true; });
    EXPECT_EQ(intValue, 1);  // the low 32 bits
    EXPECT_EQ(key, kKey);
    EXPECT_TRUE(finishCarried);
    EXPECT_FALSE(finished);  // carried, never called by the centre
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer-after-inner"}));
    ASSERT_NE(seen, nullptr);
    // Reading through seen relies on the pool keeping a released record allocated. The zero and
    // null values come from OnEnterPool, which clears each field as the record goes back.
    EXPECT_EQ(seen->Key, 0);  // back in the pool, reset
    EXPECT_TRUE(seen->Data.IsNull());
    EXPECT_EQ(seen->LongValue, 0);
    EXPECT_FALSE(seen->OnFinish);

    Notification n;
    n.LongValue = -1;
    EXPECT_EQ(n.IntValue(), -1);
    // The low 32 bits are 0x80000000, whose sign bit is set, so a positive 64-bit value reads as
    // the smallest 32-bit one.
    n.LongValue = 0x1'8000'0000;
    EXPECT_EQ(n.IntValue(), std::numeric_limits<std::int32_t>::min());
}

struct Base {
    ENGINE_TYPE(Base)
    virtual ~Base() = default;
};
struct Other {
    ENGINE_TYPE(Other)
    virtual ~Other() = default;
    int x = 0;
};
// Base comes second, after Other with its own data, so the Base part lies at a different address
// from the whole object. A lookup that merely reinterpreted the stored pointer would fail the test
// below.
struct Derived : Other, Base {
    ENGINE_TYPE(Derived, Other, Base)
};

TEST(NotificationDataTest, ObjectPayloadsAreAskedForByClass) {
    Derived d;
    NotificationData data(&d);
    EXPECT_EQ(data.As<Base>(), static_cast<Base*>(&d));  // a second base: the pointer is adjusted
    EXPECT_EQ(data.As<Derived>(), &d);
    // Is asks for the payload as a Base first and compares the adjusted pointers, so a pointer to
    // the base part still identifies the whole object.
    EXPECT_TRUE(data.Is(static_cast<Base*>(&d)));

    Other o;
    EXPECT_EQ(NotificationData(&o).As<Derived>(), nullptr);  // not a Derived

    // Payload bundles are recognised as their own form only.
    auto* bundle = GameBase::ParamsFactory::Create(std::string("coin"), 5);
    NotificationData b(bundle);
    auto* asPair = b.As<GameBase::Params<std::string, int>>();
    ASSERT_EQ(asPair, bundle);
    EXPECT_EQ(asPair->Param1, "coin");
    EXPECT_EQ(asPair->Param2, 5);
    // Params<std::string> is a real base class of the bundle, yet the answer is null: without a
    // described type, As compares the exact class the payload was published as and does not look
    // through bases.
    EXPECT_EQ((b.As<GameBase::Params<std::string>>()), nullptr);
    EXPECT_EQ(NotificationData(nullptr).As<Base>(), nullptr);
    // Ends the bundle's use, so it comes after the last read through asPair; NotificationData
    // holds a plain pointer and does not keep the bundle claimed.
    bundle->Dispose();
}

// Compares addresses rather than contents, which holds whether Instance answers with an installed
// centre or with its static fallback.
TEST(NotificationCenterTest, TheProcessWideCentreIsOne) {
    EXPECT_EQ(&NotificationCenter::Instance(), &NotificationCenter::Instance());
}

}  // namespace
}  // namespace TK::Notification
