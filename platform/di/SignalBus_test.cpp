/*
 * Checks the signal bus from the outside: fires signals, then compares what the handlers recorded,
 * what was logged and how many subscriptions remain. The fixture supplies a bus with one signal
 * that warns when nobody listens and one that does not, plus a call list shared by listeners and
 * lambdas, so delivery order shows as list order. Tests that need a bus to die, or a different
 * declaration, build their own. At the end an adapter puts the same bus behind index-based calls,
 * so the DeliveryContract suite can drive it too.
 */
#include "platform/di/SignalBus.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/testing/DeliveryContract.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/reflection/Type.h"

namespace Game::Signals {
struct OnGameQuitSignal {};
struct OnItemNumChangedSignal {
    int ItemId = 0;
    int Num = 0;
};
}  // namespace Game::Signals

namespace {

using Engine::LogLevel;
using Engine::MissingSubscriber;
using Engine::SignalBus;
using Engine::Testing::LogCapture;
using Game::Signals::OnGameQuitSignal;
using Game::Signals::OnItemNumChangedSignal;

struct OnPingSignal {
    int Value = 0;
};
struct OnPongSignal {};
struct OnNeverDeclaredSignal {};

template <class T>
struct Wrapped {};

// A described signal: messages use its reflected name.
template <class T>
struct OnValueChangedSignal {
    ENGINE_STRUCT(OnValueChangedSignal)
    T Value{};
};

// Records calls as "<name>:<value>" so order and payload show in one list.
struct Listener {
    // Entries have three shapes: "a:7" from OnPing, "ac:7" from the const member and plain "a"
    // from the one without arguments, so the list also tells which member ran.
    std::string name;
    std::vector<std::string>* log;
    void OnPing(const OnPingSignal& s) { log->push_back(name + ":" + std::to_string(s.Value)); }
    void OnPingNoArgs() { log->push_back(name); }
    void OnPingConst(const OnPingSignal& s) const { log->push_back(name + "c:" + std::to_string(s.Value)); }
};

class SignalBusTest : public ::testing::Test {
protected:
    // Ping keeps the default policy and warns when fired to nobody; pong is made optional. Both
    // must be declared here, since subscribing to or firing an undeclared type throws.
    SignalBusTest() {
        bus.DeclareSignal<OnPingSignal>();
        bus.DeclareSignal<OnPongSignal>().OptionalSubscriber();
    }
    SignalBus bus;
    std::vector<std::string> calls;
};

TEST_F(SignalBusTest, DefaultDeclarationWarnsOnFireWithoutSubscriberOptionalDoesNot) {
    struct Case {
        MissingSubscriber missing;
        bool fluentOptional;
        std::size_t warnings;
    };
    // The third row declares the signal with Warn and then relaxes it through the returned
    // declaration, so it expects 0 warnings: the fluent call overrides the argument.
    const Case cases[] = {
        {MissingSubscriber::Warn, false, 1},
        {MissingSubscriber::Silent, false, 0},
        {MissingSubscriber::Warn, true, 0},
    };
    for (const Case& c : cases) {
        SignalBus local;
        auto declaration = local.DeclareSignal<OnGameQuitSignal>(c.missing);
        if (c.fluentOptional) declaration.OptionalSubscriber();
        LogCapture capture;
        local.Fire(OnGameQuitSignal{});  // the firing code goes on either way
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings);
        if (c.warnings) {
            // Readable name, without its namespaces.
            EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                         "[SignalBus]OnGameQuitSignal was fired with no subscriber"))
                << capture.Lines()[0].message;
            EXPECT_FALSE(capture.Contains(LogLevel::Warning, "Game::"));
        }
    }
}

// The warning depends on who is subscribed at the moment of the fire, not on whether anybody ever
// was: the first fire reaches the listener and logs nothing, the second comes after the removal
// and logs one warning.
TEST_F(SignalBusTest, WarningFollowsTheCurrentSubscribers) {
    LogCapture capture;
    Listener a{"a", &calls};
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    bus.Fire(OnPingSignal{1});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    bus.Unsubscribe<OnPingSignal>(&a, &Listener::OnPing);
    bus.Fire(OnPingSignal{2});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

TEST_F(SignalBusTest, UndeclaredTypeIsAProgrammingErrorForEveryOperation) {
    Listener a{"a", &calls};
    // Runs one operation and demands a std::logic_error whose text names both the signal type and
    // DeclareSignal. Returning normally counts as a failure, so a silent no-op would not pass.
    auto expectThrowsNamingType = [](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("OnNeverDeclaredSignal"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("DeclareSignal"), std::string::npos) << e.what();
        }
    };
    expectThrowsNamingType([&] { bus.Fire(OnNeverDeclaredSignal{}); });
    expectThrowsNamingType([&] { bus.Subscribe<OnNeverDeclaredSignal>(&a, &Listener::OnPingNoArgs); });
    expectThrowsNamingType([&] { (void)bus.Subscribe<OnNeverDeclaredSignal>([] {}); });
    // Even the tolerant form throws here: it forgives a missing subscription, not a missing
    // declaration.
    expectThrowsNamingType([&] { bus.TryUnsubscribe<OnNeverDeclaredSignal>(&a, &Listener::OnPingNoArgs); });

    EXPECT_FALSE(bus.IsDeclared<OnNeverDeclaredSignal>());
    EXPECT_TRUE(bus.IsDeclared<OnPingSignal>());
    EXPECT_TRUE(bus.IsDeclared<OnPongSignal>());
    // Queries, unlike the operations above, accept an undeclared type and answer false or zero.
    EXPECT_EQ(bus.SubscriberCount<OnNeverDeclaredSignal>(), 0u);

    // Declarations belong to one bus.
    SignalBus other;
    EXPECT_FALSE(other.IsDeclared<OnPingSignal>());
}

TEST_F(SignalBusTest, DeliversInSubscriptionOrderToEveryHandlerForm) {
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
    // A receiver seen through a const reference can only be paired with a const member, which is
    // why OnPingConst is used for it below.
    const Listener& constB = b;
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    (void)bus.Subscribe<OnPingSignal>(
        [&](const OnPingSignal& s) { calls.push_back("lambda:" + std::to_string(s.Value)); });
    bus.Subscribe<OnPingSignal>(&constB, &Listener::OnPingConst);
    bus.Subscribe<OnPingSignal>(&c, &Listener::OnPingNoArgs);
    (void)bus.Subscribe<OnPingSignal>([&] { calls.push_back("bare"); });
    // Same receiver, other member: a separate subscription.
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPingNoArgs);

    bus.Fire(OnPingSignal{7});
    // Six entries for five distinct receivers: the listener "a" appears first with its payload and
    // last without it, because receiver and member together identify a subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "lambda:7", "bc:7", "c", "bare", "a"}));
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 6u);

    calls.clear();
    bus.Fire<OnPingSignal>();  // default payload
    EXPECT_EQ(calls.front(), "a:0");
}

// The snapshot rule: a fire works on the list as it stood when the fire began.
TEST_F(SignalBusTest, ReentrantChangesDuringAFireFollowTheSnapshotRule) {
    Listener late{"late", &calls}, victim{"victim", &calls};
    struct Self {
        SignalBus* bus;
        std::vector<std::string>* log;
        Listener* victim;
        Listener* late;
        int fires = 0;
        // On the first fire this handler removes itself and the victim behind it, then adds the
        // late listener. The list goes from first, self, victim to first, late, although the
        // running fire still works from the old one.
        void OnPing(const OnPingSignal&) {
            log->push_back("self");
            ++fires;
            bus->Unsubscribe<OnPingSignal>(this, &Self::OnPing);
            // A later entry of this fire goes away: it is skipped.
            bus->TryUnsubscribe<OnPingSignal>(victim, &Listener::OnPing);
            // A new one waits for the next fire.
            bus->Subscribe<OnPingSignal>(late, &Listener::OnPing);
        }
    } self{&bus, &calls, &victim, &late};

    Listener first{"first", &calls};
    bus.Subscribe<OnPingSignal>(&first, &Listener::OnPing);
    bus.Subscribe<OnPingSignal>(&self, &Self::OnPing);
    bus.Subscribe<OnPingSignal>(&victim, &Listener::OnPing);

    bus.Fire(OnPingSignal{1});
    // The victim was in the snapshot but is skipped because it was removed before its turn; the
    // late listener is subscribed by now but was not in the snapshot.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "self"}));

    calls.clear();
    bus.Fire(OnPingSignal{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "late:2"}));
    // Stays at 1 because the handler removed itself during the first fire; a second call would
    // also have tried to subscribe the late listener again.
    EXPECT_EQ(self.fires, 1);
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 2u);
}

TEST_F(SignalBusTest, ResubscribingDuringAFireMovesTheHandlerToTheEndFromTheNextFire) {
    Listener a{"a", &calls}, b{"b", &calls};
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    (void)bus.Subscribe<OnPingSignal>([&](const OnPingSignal& s) {
        // Only the first fire rearranges the list. Without this guard the second fire, where the
        // lambda now comes first, would again remove both listeners before their turn and record
        // nothing.
        if (s.Value != 1) return;
        bus.Unsubscribe<OnPingSignal>(&b, &Listener::OnPing);
        bus.Subscribe<OnPingSignal>(&b, &Listener::OnPing);  // not refused: the old one is gone
        bus.TryUnsubscribe<OnPingSignal>(&a, &Listener::OnPing);
        bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    });
    bus.Subscribe<OnPingSignal>(&b, &Listener::OnPing);

    bus.Fire(OnPingSignal{1});
    // The listener "a" ran before the lambda moved it. The listener "b" lost its old entry before
    // its turn, and its new entry belongs to the next fire, so it misses this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
    calls.clear();
    bus.Fire(OnPingSignal{2});
    // The new order follows the resubscriptions inside the lambda, "b" and then "a", not the
    // original subscriptions.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a:2"}));
}

TEST_F(SignalBusTest, NestedFiresOfTheSameAndOtherTypes) {
    Listener tail{"tail", &calls};
    // Lives outside the lambda because it is assigned during the outer fire and checked after all
    // fires have ended.
    Engine::SignalToken added;
    (void)bus.Subscribe<OnPingSignal>([&](const OnPingSignal& s) {
        calls.push_back("head:" + std::to_string(s.Value));
        if (s.Value == 1) {
            // Subscribed during the outer fire: the nested fire, begun later, reaches it.
            added = bus.Subscribe<OnPingSignal>(
                [&](const OnPingSignal& n) { calls.push_back("added:" + std::to_string(n.Value)); });
            bus.Fire(OnPingSignal{2});
            bus.Fire(OnPongSignal{});
        }
        if (s.Value == 2) {
            // Unsubscribed inside the nested fire: the outer fire skips it too.
            bus.Unsubscribe<OnPingSignal>(&tail, &Listener::OnPing);
        }
    });
    bus.Subscribe<OnPingSignal>(&tail, &Listener::OnPing);
    (void)bus.Subscribe<OnPongSignal>([&] {
        calls.push_back("pong");
        // The value 3 matches neither branch of the first handler, so the chain of nested fires
        // ends here.
        bus.Fire(OnPingSignal{3});
    });

    bus.Fire(OnPingSignal{1});
    // Fire 1 logs head:1 and subscribes the new handler. Fire 2, nested in it, logs head:2, drops
    // the tail and reaches added:2. The pong handler then fires 3, giving head:3 and added:3. Back
    // in fire 1, the tail is gone and the added handler is not in its snapshot, so nothing
    // follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"head:1", "head:2", "added:2", "pong", "head:3", "added:3"}));
    EXPECT_TRUE(bus.IsSubscribed(added));
    EXPECT_FALSE(bus.IsSubscribed<OnPingSignal>(&tail, &Listener::OnPing));
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 2u);
}

// Both forms leave an existing subscription in its place and differ in how they report a repeat:
// SubscribeUnique returns false without logging an error, while Subscribe logs one.
TEST_F(SignalBusTest, SubscribeUniqueKeepsOnePlaceAndPlainSubscribeRefusesADuplicate) {
    LogCapture capture;
    Listener a{"a", &calls}, b{"b", &calls};
    EXPECT_TRUE(bus.SubscribeUnique<OnPingSignal>(&a, &Listener::OnPing));
    bus.Subscribe<OnPingSignal>(&b, &Listener::OnPing);
    EXPECT_FALSE(bus.SubscribeUnique<OnPingSignal>(&a, &Listener::OnPing));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    bus.Subscribe<OnPingSignal>(&b, &Listener::OnPing);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already subscribed to OnPingSignal"));

    bus.Fire(OnPingSignal{1});
    // One call each shows that neither repeat added a second entry, and that "a" kept its place
    // ahead of "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(SignalBusTest, StrictUnsubscribeOfAMissingSubscriptionLogsTolerantFormIsSilent) {
    Listener a{"a", &calls};
    Engine::SignalToken token = bus.Subscribe<OnPingSignal>([] {});
    // Uses up the token before the capture starts, so the later calls with it refer to a
    // subscription that no longer exists.
    ASSERT_TRUE(bus.TryUnsubscribe(token));
    LogCapture capture;

    EXPECT_FALSE(bus.TryUnsubscribe<OnPingSignal>(&a, &Listener::OnPing));
    EXPECT_FALSE(bus.TryUnsubscribe(token));
    // A default token has id 0 and names nothing, so there is nothing to remove and nothing to
    // report.
    EXPECT_FALSE(bus.TryUnsubscribe(Engine::SignalToken{}));
    EXPECT_EQ(capture.Lines().size(), 0u);

    bus.Unsubscribe<OnPingSignal>(&a, &Listener::OnPing);
    bus.Unsubscribe(token);
    // One error for the receiver and member pair and one for the spent token; the text also points
    // to TryUnsubscribe as the quiet alternative.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not subscribed to OnPingSignal"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "TryUnsubscribe"));
}

TEST_F(SignalBusTest, ConnectionEndsWithItsOwnerAndMayOutliveTheBus) {
    int heard = 0;
    {
        Engine::SignalConnection connection = bus.Connect<OnPingSignal>([&] { ++heard; });
        bus.Fire(OnPingSignal{});
        Engine::SignalConnection moved = std::move(connection);
        // Moving hands over both the bus reference and the token, so the source no longer owns the
        // subscription and its destructor cannot end it.
        EXPECT_FALSE(connection.IsConnected());
        EXPECT_TRUE(moved.IsConnected());
        bus.Fire(OnPingSignal{});
    }
    bus.Fire(OnPingSignal{});
    // Two of the three fires are heard: one through the original connection and one after the
    // move. The third comes after the scope has destroyed the moved-to connection.
    EXPECT_EQ(heard, 2);

    auto shortLived = std::make_unique<SignalBus>();
    shortLived->DeclareSignal<OnPingSignal>();
    Engine::SignalConnection orphan = shortLived->Connect<OnPingSignal>([] {});
    shortLived.reset();
    // The connection holds the bus state weakly, so it does not keep the bus connected once the
    // owner is gone.
    EXPECT_FALSE(orphan.IsConnected());
    orphan.Disconnect();  // harmless
}

TEST_F(SignalBusTest, AHandlerMayDestroyTheBusThatIsFiring) {
    auto owned = std::make_unique<SignalBus>();
    owned->DeclareSignal<OnPingSignal>();
    (void)owned->Subscribe<OnPingSignal>([&] {
        calls.push_back("first");
        // Destroys the bus while its Fire is still on the call stack. The handler does nothing
        // afterwards, and Fire has to return normally without its bus.
        owned.reset();
    });
    (void)owned->Subscribe<OnPingSignal>([&] { calls.push_back("second"); });
    owned->Fire(OnPingSignal{});
    EXPECT_EQ(owned, nullptr);
    // The later subscribers may have gone with the bus: the fire calls nobody else.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// An exception passes through Fire to the caller, but changes made before the throw stay in force:
// the listener was already removed, so taking out the thrower leaves zero subscriptions.
TEST_F(SignalBusTest, AThrowingHandlerLeavesTheBusUsable) {
    Listener a{"a", &calls};
    Engine::SignalToken thrower = bus.Subscribe<OnPingSignal>([&] {
        bus.Unsubscribe<OnPingSignal>(&a, &Listener::OnPing);
        throw std::runtime_error("handler bug");
    });
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    EXPECT_THROW(bus.Fire(OnPingSignal{}), std::runtime_error);
    bus.Unsubscribe(thrower);
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 0u);
    // Shows that the interrupted fire left no remnant of the old entry: the same pair can
    // subscribe again and is called once, with 5.
    bus.Subscribe<OnPingSignal>(&a, &Listener::OnPing);
    bus.Fire(OnPingSignal{5});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5"}));
}

// Being an Engine::Object, it can be destroyed while subscribed and is then no longer called,
// unlike a plain Listener, which has to outlive its subscription.
class Receiver final : public Engine::Object {
public:
    explicit Receiver(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPing(const OnPingSignal&) { log_->push_back(name_); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

TEST_F(SignalBusTest, DestroyedObjectReceiverIsNeverCalledEvenAtAReusedAddress) {
    // Raw storage with placement new guarantees that the three receivers share one address, which
    // separate heap allocations would not. In return, each destructor has to be called by hand.
    alignas(Receiver) unsigned char storage[sizeof(Receiver)];
    auto* old = new (storage) Receiver(&calls, "old");
    bus.Subscribe<OnPingSignal>(old, &Receiver::OnPing);
    old->~Receiver();  // forgot to unsubscribe

    // A new object at the same address is a new subscriber, not a duplicate of the dead one.
    LogCapture capture;
    auto* fresh = new (storage) Receiver(&calls, "fresh");
    bus.Subscribe<OnPingSignal>(fresh, &Receiver::OnPing);
    // No error means the dead entry was not matched by address alone; otherwise the second
    // Subscribe would have been refused as a duplicate.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    bus.Fire(OnPingSignal{});
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));

    bus.Unsubscribe<OnPingSignal>(fresh, &Receiver::OnPing);
    // Zero, not one: the entry of the destroyed receiver is not counted as a leftover beside the
    // one just removed.
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 0u);
    fresh->~Receiver();

    // Dead without unsubscribing and no successor: skipped, then dropped.
    auto* lone = new (storage) Receiver(&calls, "lone");
    bus.Subscribe<OnPingSignal>(lone, &Receiver::OnPing);
    lone->~Receiver();
    calls.clear();
    bus.Fire(OnPingSignal{});
    EXPECT_TRUE(calls.empty());
    // The fire called nobody, and the dead entry no longer counts as a subscriber, with no error
    // logged for the forgotten unsubscribe.
    EXPECT_EQ(bus.SubscriberCount<OnPingSignal>(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST(SignalTypeNameTest, DescribedSignalsUseTheirReflectedName) {
    SignalBus bus;
    bus.DeclareSignal<OnValueChangedSignal<std::string>>();
    LogCapture capture;
    // Nobody is subscribed and the default policy warns, so the warning text reveals the name the
    // bus uses: the argument reads "string", not the full library type.
    bus.Fire(OnValueChangedSignal<std::string>{});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[SignalBus]OnValueChangedSignal<string> was fired"))
        << capture.Lines().at(0).message;
}

TEST(SignalTypeNameTest, StripsNamespacesEverywhere) {
    using Engine::detail::ShortTypeName;
    EXPECT_EQ(ShortTypeName(typeid(Game::Signals::OnItemNumChangedSignal)), "OnItemNumChangedSignal");
    EXPECT_EQ(ShortTypeName(typeid(OnPingSignal)), "OnPingSignal");  // anonymous namespace
    // The namespace has to go inside the template argument as well as in front of the outer name.
    EXPECT_EQ(ShortTypeName(typeid(Wrapped<Game::Signals::OnGameQuitSignal>)), "Wrapped<OnGameQuitSignal>");
    EXPECT_EQ(ShortTypeName(typeid(int)), "int");
}

}  // namespace

namespace {

struct OnContractSignal {
    int Value = 0;
};

// Fits the bus to a suite that knows listeners by index and values as plain ints. Remove, Deliver
// and Count check for a null bus, so they still work after DestroyOwner.
struct SignalBusAdapter {
    // Built by a lambda called on the spot, so a default-constructed adapter already has its
    // signal declared. The Silent policy keeps deliveries to nobody from logging warnings.
    std::unique_ptr<SignalBus> bus = [] {
        auto made = std::make_unique<SignalBus>();
        made->DeclareSignal<OnContractSignal>(MissingSubscriber::Silent);
        return made;
    }();
    std::vector<Engine::SignalToken> tokens;

    // Returns the position of the new token: 0 for the first listener, 1 for the second. Tokens
    // are not erased on removal, so earlier indexes stay valid.
    int Add(std::function<void(int)> listener) {
        tokens.push_back(bus->Subscribe<OnContractSignal>(
            [listener = std::move(listener)](const OnContractSignal& s) { listener(s.Value); }));
        return static_cast<int>(tokens.size()) - 1;
    }
    void Remove(int index) {
        // The tolerant form lets the same index be removed twice without an error.
        if (bus) bus->TryUnsubscribe(tokens[static_cast<std::size_t>(index)]);
    }
    void Deliver(int value) {
        if (bus) bus->Fire(OnContractSignal{value});
    }
    std::size_t Count() const { return bus ? bus->SubscriberCount<OnContractSignal>() : 0; }
    void DestroyOwner() { bus.reset(); }
};

}  // namespace

namespace Engine::Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(SignalBus, DeliveryContract, SignalBusAdapter);
}
