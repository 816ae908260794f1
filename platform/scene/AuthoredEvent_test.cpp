/*
 * Checks lookup, argument matching and event raising against components on game objects. Two panel
 * subclasses register members of their own at static initialisation, one reusing a base name and
 * one emptying the event that is calling it. The helpers build calls in code instead of loading
 * them from content, and the tests read the panels' fields, the returned errors and the log to see
 * what ran.
 */
#include "platform/scene/AuthoredEvent.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/content/testing/ContentTestTypes.h"

namespace Engine {
namespace {

using namespace ContentTest;

// A subclass that registers its own "Bump": calls on it must reach the most derived one.
class LoudPanel : public TestPanel {
    ENGINE_TYPE(LoudPanel, TestPanel)
public:
    // The factor of 10 sets this apart from the base member: Bump(2) adds 20 here and 2 on a plain
    // TestPanel.
    void Bump(int by) { counter += 10 * by; }
    int Peek() const { return counter; }
};

// A member that empties the very event that calls it.
class ClearingPanel : public TestPanel {
    ENGINE_TYPE(ClearingPanel, TestPanel)
public:
    void ClearOpen() { onOpen.calls.clear(); }
};

const bool registered = [] {
    RegisterInvokable<LoudPanel>("Bump", &LoudPanel::Bump);
    RegisterInvokable<LoudPanel>("Peek", &LoudPanel::Peek);  // const members, results ignored
    RegisterInvokable<ClearingPanel>("ClearOpen", &ClearingPanel::ClearOpen);
    return true;
}();

class AuthoredEventTest : public Testing::EngineTest {};

// With the default argument the mode is Void, so the call matches only members that take nothing.
AuthoredCall Call(Object& target, std::string method, AuthoredArgument argument = {}) {
    AuthoredCall call;
    call.target = Ref<Object>(&target);
    call.method = std::move(method);
    call.argument = std::move(argument);
    return call;
}

AuthoredArgument Int(int v) {
    AuthoredArgument a;
    // Value() reads only the field that the mode selects, so the two must be set together.
    a.mode = AuthoredArgumentMode::Int;
    a.intValue = v;
    return a;
}

TEST_F(AuthoredEventTest, CallsReachTheMostDerivedRegisteredMember) {
    ASSERT_TRUE(registered);
    GameObject& go = GameObject::Create("Panel");
    auto& plain = go.AddComponent<TestPanel>();
    auto& loud = go.AddComponent<LoudPanel>();
    EXPECT_TRUE(InvokeAuthoredCall(Call(plain, "Bump", Int(2))).Ok());
    EXPECT_TRUE(InvokeAuthoredCall(Call(loud, "Bump", Int(2))).Ok());
    EXPECT_TRUE(InvokeAuthoredCall(Call(loud, "Reset")).Ok()) << "inherited from TestPanel's registration";
    EXPECT_TRUE(InvokeAuthoredCall(Call(loud, "Peek")).Ok());
    EXPECT_EQ(plain.counter, 2);
    // Bump took the counter to 20 and the inherited Reset back to 0; Peek only reads it.
    EXPECT_EQ(loud.counter, 0);
    EXPECT_FALSE(InvokableRegistry::Find(plain, "Peek")) << "a base does not see its subclass's members";
    EXPECT_FALSE(RegisterInvokable<LoudPanel>("Bump", &LoudPanel::Bump)) << "registered once";
}

TEST_F(AuthoredEventTest, ArgumentsAreCheckedAgainstTheMember) {
    GameObject& go = GameObject::Create("Panel");
    auto& panel = go.AddComponent<TestPanel>();
    struct Case {
        AuthoredCall call;
        // Handed over in every case, but used only where the argument's mode is Dynamic.
        InvokeValue dynamic;
        bool ok;
        // A part of the expected error text; not looked at when the call should succeed.
        const char* error;
    } cases[] = {
        {Call(go, "SetActive", Int(0)), {}, false, "has no member \"SetActive\" taking int"},
        {Call(go, "Explode"), {}, false, "has no member \"Explode\" that authored events can call"},
        {Call(panel, "SetEnabled"), {}, false, "taking nothing"},
        {Call(panel, "Rename",
              [] {
                  AuthoredArgument a;
                  a.mode = AuthoredArgumentMode::Dynamic;
                  return a;
              }()),
         InvokeValue(std::string("来自事件")), true, ""},
        {Call(panel, "Scale",
              [] {
                  // The lookup uses the mode of the value that arrives, so true is matched as Bool
                  // and the error names bool, not the event's value.
                  AuthoredArgument a;
                  a.mode = AuthoredArgumentMode::Dynamic;
                  return a;
              }()),
         InvokeValue(true), false, "taking bool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.method);
        Status s = InvokeAuthoredCall(c.call, c.dynamic);
        EXPECT_EQ(s.Ok(), c.ok);
        if (!c.ok) {
            EXPECT_NE(std::string(s.ErrorText()).find(c.error), std::string::npos) << s.ErrorText();
        }
    }
    EXPECT_EQ(panel.title, "来自事件");

    // Its target was never set, so the call fails before the name is looked up.
    AuthoredCall empty;
    empty.method = "SetActive";
    EXPECT_FALSE(InvokeAuthoredCall(empty).Ok());
}

TEST_F(AuthoredEventTest, AnEventRunsEveryCallEvenWhenOneFailsOrChangesTheEvent) {
    GameObject& go = GameObject::Create("Panel");
    auto& panel = go.AddComponent<ClearingPanel>();
    AuthoredEvent& event = panel.onOpen;
    event.calls.push_back(Call(panel, "Bump", Int(1)));
    event.calls.push_back(Call(panel, "Nope"));
    event.calls.push_back(Call(panel, "ClearOpen"));
    event.calls.push_back(Call(panel, "Bump", Int(1)));
    InvokeAuthoredEvent(event);
    // 1 from the first Bump and 1 from the last, which still runs after ClearOpen has emptied the
    // list.
    EXPECT_EQ(panel.counter, 2) << "the raise ran over the calls as they were when it began";
    EXPECT_TRUE(event.calls.empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AuthoredEvent]"));

    event.calls.push_back(Call(panel, "Bump", Int(1)));
    event.calls.push_back(Call(panel, "Nope"));
    event.calls.push_back(Call(panel, "Bump", Int(1)));

    GameObject& other = GameObject::Create("Other");
    event.calls.insert(event.calls.begin(), Call(other, "SetActive", [] {
                           AuthoredArgument a;
                           a.mode = AuthoredArgumentMode::Bool;
                           return a;
                       }()));
    DestroyImmediate(other);
    // Drops the error logged for Nope in the first raise, so the count below covers the second
    // alone.
    log_.Clear();
    InvokeAuthoredEvent(event);
    // 2 from the first raise plus 1 from each Bump around the failing call.
    EXPECT_EQ(panel.counter, 4) << "a call whose target is gone is skipped";
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u) << "only the unknown member";
}

}  // namespace
}  // namespace Engine
