/*
 * Runs scripted scenarios against a live application and compares the journal of callbacks they
 * leave with an exact list of lines. A scenario builds objects through Ctx, steps frames by hand
 * and drops marks between steps, so the list shows what ran at once and what waited for a frame.
 * Recorder components write the lines and carry hooks through which a scenario disables, destroys
 * or adds things from inside a callback. The tests after the table cover what a plain list cannot:
 * tick counts under scaled time, handles, and destroys made while a callback is running.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing/Recorder.h"

namespace Engine {
namespace {

using Testing::Journal;
using Testing::Recorder;
using Lines = std::vector<std::string>;

// Holds references only and is a local of the test body. A hook stored in a Recorder can outlive
// it, so hooks capture handles or the journal pointer instead of the Ctx.
struct Ctx {
    Journal& journal;
    Application& app;
    // On an active object Awake and OnEnable are already in the journal when this returns. The
    // returned reference is therefore too late for an onAwake hook unless the object was inactive
    // first.
    Recorder& Add(GameObject& go, std::string label) {
        return go.AddComponent<Recorder>(journal, std::move(label));
    }
    // The "-- " prefix keeps marks apart from recorder lines. A mark pins callbacks to one side of
    // a step.
    void Mark(std::string text) { journal.Add("-- " + text); }
    // Two such frames add up to 0.033 s, past the 0.02 s fixed step, yet the expected lists hold
    // no FixedUpdate lines: a Recorder logs those only when recordFixedUpdate is set.
    void Frame() { app.Step(1.0 / 60.0); }
};

// One table row. The name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct Scenario {
    const char* name;
    std::function<void(Ctx&)> run;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scenario. Without it a failing row would be printed as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

const Scenario kScenarios[] = {
    {"ActiveObjectWakesEachComponentThenStartsBeforeUpdate",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         c.Add(go, "a1");
         c.Add(go, "a2");
         c.Frame();
     },
     {"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "a1.Start", "a2.Start", "a1.Update", "a2.Update",
      "a1.LateUpdate", "a2.LateUpdate"}},

    {"InactiveObjectWakesOnlyWhenActivated",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         // Turned off before the component is added, so the frame that follows leaves no line and
         // the mark comes first.
         go.SetActive(false);
         c.Add(go, "a");
         c.Frame();
         c.Mark("activate");
         go.SetActive(true);
         c.Frame();
     },
     {"-- activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"ActivationWalksTheTreeParentFirst",
     [](Ctx& c) {
         GameObject& root = GameObject::Create("Root");
         root.SetActive(false);
         GameObject& child = GameObject::Create("Child", root);
         GameObject& grand = GameObject::Create("Grand", child);
         // Components are added from the deepest object up, the reverse of the expected order, so
         // that order can only come from the walk down the tree.
         c.Add(grand, "grand");
         c.Add(child, "child");
         c.Add(root, "root");
         root.SetActive(true);
     },
     {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "grand.Awake", "grand.OnEnable"}},

    {"DisabledDuringAnotherStartSkipsItsStartUntilEnabled",
     [](Ctx& c) {
         Recorder& a = c.Add(GameObject::Create("A"), "a");
         Recorder& b = c.Add(GameObject::Create("B"), "b");
         const Ref<Recorder> bRef(&b);
         // b is already queued for Start here. RunStarts finds it disabled, skips it and clears
         // its pending flag, which lets the later SetEnabled(true) queue it again.
         a.onStart = [bRef](Recorder&) { bRef.Get()->SetEnabled(false); };
         c.Frame();
         c.Mark("frame 2");
         c.Frame();
         c.Mark("enable b");
         b.SetEnabled(true);
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.OnDisable", "a.Update", "a.LateUpdate",
      "-- frame 2", "a.Update", "a.LateUpdate", "-- enable b", "b.OnEnable", "b.Start", "a.Update",
      "b.Update", "a.LateUpdate", "b.LateUpdate"}},

    {"DisablingItselfInStartRunsNoUpdate",
     [](Ctx& c) {
         Recorder& a = c.Add(GameObject::Create("A"), "a");
         // RunStarts looks at the enabled state again after Start returns, so a does not enter the
         // update list. The second frame shows that it is not picked up later either.
         a.onStart = [](Recorder& self) { self.SetEnabled(false); };
         c.Frame();
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable"}},

    {"DestroyDuringUpdateEndsAtTheEndOfTheFrame",
     [](Ctx& c) {
         Recorder& a = c.Add(GameObject::Create("A"), "a");
         GameObject& bObject = GameObject::Create("B");
         c.Add(bObject, "b");
         const Ref<GameObject> target(&bObject);
         a.onUpdate = [target](Recorder& self) {
             // The request is only queued, so b still gets Update and LateUpdate in this frame.
             // The count is already 1 in the first call; without the check, the second frame would
             // dereference an empty handle.
             if (self.updates == 1) Destroy(*target.Get());
         };
         c.Frame();
         c.Mark("frame 2");
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy", "-- frame 2", "a.Update",
      "a.LateUpdate"}},

    {"DestroyImmediateDuringUpdateEndsAtOnce",
     [](Ctx& c) {
         Recorder& a = c.Add(GameObject::Create("A"), "a");
         GameObject& bObject = GameObject::Create("B");
         c.Add(bObject, "b");
         const Ref<GameObject> target(&bObject);
         a.onUpdate = [target](Recorder& self) {
             // b's slot in the update list is emptied while the pass is running, so the same pass
             // skips b.Update.
             if (self.updates == 1) DestroyImmediate(*target.Get());
         };
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable",
      "b.OnDestroy", "a.LateUpdate"}},

    {"ReenteringTheTreeRepeatsNoAwakeOrStart",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         c.Add(go, "a");
         c.Frame();
         c.Mark("off and on");
         // Both switches act at once, between frames. The object remembers that it woke and
         // started, so only OnDisable and OnEnable follow.
         go.SetActive(false);
         go.SetActive(true);
         c.Frame();
         c.Mark("under an inactive parent and back");
         GameObject& hidden = GameObject::Create("Hidden");
         hidden.SetActive(false);
         // The active state is settled before the parent callback: OnDisable precedes
         // ParentChanged on the way in, and OnEnable precedes it on the way out.
         go.SetParent(&hidden);
         go.SetParent(nullptr);
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "-- off and on", "a.OnDisable",
      "a.OnEnable", "a.Update", "a.LateUpdate", "-- under an inactive parent and back", "a.OnDisable",
      "a.ParentChanged", "a.OnEnable", "a.ParentChanged", "a.Update", "a.LateUpdate"}},

    {"DisablingTheComponentOnlyPausesItsUpdates",
     [](Ctx& c) {
         Recorder& a = c.Add(GameObject::Create("A"), "a");
         c.Frame();
         // The next frame leaves no line, since a disabled component is off the update list.
         // Enabling it again resumes Update without a second Start.
         a.SetEnabled(false);
         c.Frame();
         a.SetEnabled(false);  // same value: nothing
         a.SetEnabled(true);
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.Update",
      "a.LateUpdate"}},

    {"AnObjectThatNeverWokeGetsNoCallbacksWhenDestroyed",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         go.SetActive(false);
         c.Add(go, "a");
         // Both ways of destroying are tried, at once here and through the queue below. OnDestroy
         // goes only to components that had their Awake.
         DestroyImmediate(go);
         GameObject& go2 = GameObject::Create("B");
         go2.SetActive(false);
         c.Add(go2, "b");
         Destroy(go2);
         c.Frame();
     },
     {}},

    {"AwakeThatDeactivatesItsObjectStopsTheActivation",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         go.SetActive(false);
         // The hook can be set in time only because the object is inactive. Awake switches the
         // object off again, so a gets no OnEnable and b does not wake. The second activation goes
         // on from there without repeating a.Awake.
         c.Add(go, "a").onAwake = [](Recorder& self) { self.GetGameObject().SetActive(false); };
         c.Add(go, "b");
         go.SetActive(true);
         c.Mark("again");
         go.SetActive(true);
     },
     {"a.Awake", "-- again", "a.OnEnable", "b.Awake", "b.OnEnable"}},

    {"DestroyingATreeDisablesAllThenDestroysAll",
     [](Ctx& c) {
         GameObject& root = GameObject::Create("Root");
         GameObject& child = GameObject::Create("Child", root);
         c.Add(root, "root");
         c.Add(child, "child");
         // Two passes over the tree: OnDisable reaches the child before the root gets OnDestroy.
         DestroyImmediate(root);
     },
     {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "root.OnDisable", "child.OnDisable",
      "root.OnDestroy", "child.OnDestroy"}},

    {"ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         Journal* journal = &c.journal;
         c.Add(go, "a").onUpdate = [journal](Recorder& self) {
             // The starts of this frame have already run, and a component enters the update list
             // only after its Start. That is why n gets neither Update nor LateUpdate until frame
             // 2.
             if (self.updates == 1) self.GetGameObject().AddComponent<Recorder>(*journal, "n");
         };
         c.Frame();
         c.Mark("frame 2");
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate", "-- frame 2",
      "n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}},

    {"DestroyingOneComponentLeavesTheOthers",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         Recorder& a = c.Add(go, "a");
         c.Add(go, "b");
         // a is still waiting for its Start. Its handle in the start queue reads empty by the time
         // the frame runs, so only b starts.
         DestroyImmediate(a);
         c.Frame();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "a.OnDestroy", "b.Start", "b.Update",
      "b.LateUpdate"}},

    {"ApplicationCallbacksReachEnabledComponentsOncePerChange",
     [](Ctx& c) {
         GameObject& go = GameObject::Create("A");
         c.Add(go, "a");
         c.Add(go, "off").SetEnabled(false);
         c.app.SetPaused(true);
         // The repeated value is no change and adds no line.
         c.app.SetPaused(true);
         c.app.SetFocused(false);
         c.app.SetFocused(true);
         // Quit goes to enabled components only. The disabled one still gets OnDestroy, because it
         // woke up, but no second OnDisable.
         c.app.Shutdown();
     },
     {"a.Awake", "a.OnEnable", "off.Awake", "off.OnEnable", "off.OnDisable", "a.Pause(true)",
      "a.Focus(false)", "a.Focus(true)", "a.Quit", "a.OnDisable", "a.OnDestroy", "off.OnDestroy"}},
};

class LifecycleTest : public Testing::EngineTest, public ::testing::WithParamInterface<Scenario> {
protected:
    Journal journal_;
};

TEST_P(LifecycleTest, DeliversCallbacksInEngineOrder) {
    Ctx ctx{journal_, App()};
    GetParam().run(ctx);
    // The whole journal is compared, so a surplus callback fails as surely as a missing one.
    // Teardown comes later and adds nothing to the comparison.
    EXPECT_EQ(journal_.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

class LifecycleFrameTest : public Testing::EngineTest {
protected:
    Journal journal_;
};

TEST_F(LifecycleFrameTest, FixedUpdateTicksFollowScaledTime) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>(journal_, "a").recordFixedUpdate = true;
    journal_.lines.clear();
    // Clears the journal after counting, so a count covers only the frames since the previous
    // call.
    auto fixedCount = [&] {
        int n = 0;
        for (const auto& l : journal_.lines) n += l == "a.FixedUpdate";
        journal_.lines.clear();
        return n;
    };
    Frame(0.05);  // 2 ticks of 0.02, 0.01 carried over
    EXPECT_EQ(fixedCount(), 2);
    Frame(0.03);  // 0.04 due: 2 ticks
    EXPECT_EQ(fixedCount(), 2);
    Clock().SetTimeScale(10);
    Frame(0.01);  // 0.1 scaled: 5 ticks
    EXPECT_EQ(fixedCount(), 5);
    Clock().SetTimeScale(0);
    // With a scale of 0 a whole real second brings no tick.
    Frame(1.0);
    EXPECT_EQ(fixedCount(), 0);
    // The scaled time is 0.05 + 0.03 + 0.1 = 0.18, which matches the 2 + 2 + 5 = 9 ticks of 0.02.
    // The tolerance absorbs floating-point rounding.
    EXPECT_NEAR(Clock().FixedTime(), 0.18, 1e-9);
}

TEST_F(LifecycleFrameTest, StartRunsBeforeTheFirstFixedUpdate) {
    GameObject::Create("A").AddComponent<Recorder>(journal_, "a").recordFixedUpdate = true;
    // Exactly one fixed step long, so one tick falls due in the very first frame and Start has to
    // come before it.
    Frame(0.02);
    EXPECT_EQ(journal_.lines,
              (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleFrameTest, DestroyingItsOwnObjectAtOnceInsideUpdateIsMemorySafe) {
    GameObject& go = GameObject::Create("A");
    Recorder& a = go.AddComponent<Recorder>(journal_, "a");
    const Ref<Recorder> ref(&a);
    // The running hook is itself stored in the component it destroys. RunUpdate counts as a
    // dispatch, so the buried component is not freed until that dispatch has ended.
    a.onUpdate = [](Recorder& self) {
        DestroyImmediate(self.GetGameObject());
        // Still inside the component's own call: its memory must outlive this frame step.
        self.updates += 100;
        EXPECT_TRUE(self.IsDestroyed());
    };
    Frame();
    EXPECT_FALSE(ref);
    // No LateUpdate follows, although the frame goes on after the destroy.
    EXPECT_EQ(journal_.lines.back(), "a.OnDestroy");
}

TEST_F(LifecycleFrameTest, OnDestroyMayRequestMoreDestroysInTheSameFlush) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    const Ref<GameObject> bRef(&b);
    a.AddComponent<Recorder>(journal_, "a").onDestroy = [bRef](Recorder&) {
        // This runs inside the flush that destroys a. The request lands in a new queue, which the
        // next round of the same flush empties, so one frame is enough for both objects.
        if (auto* g = bRef.Get()) Destroy(*g);
    };
    b.AddComponent<Recorder>(journal_, "b");
    Destroy(a);
    Frame();
    EXPECT_FALSE(bRef);
}

}  // namespace
}  // namespace Engine
