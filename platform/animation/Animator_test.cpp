/*
 * Runs animators by whole frames and by direct Update calls, and reads the outcome from an
 * AnimationProbe on the same object: its x shows the pose that was written, its calls the events
 * that ran. The first fixture covers parameters, transitions and timing on one small state
 * machine. The mole fixture covers handlers that replay, disable or destroy the animator from
 * inside its own step. The last tests load controllers from JSON text and from the authored
 * content files.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/testing/AnimationProbe.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
namespace {

using Testing::AnimationProbe;
using Calls = std::vector<std::string>;

// Makes a clip that moves the probe's x evenly between two values. Giving each state its own range
// lets one number show both the clip and the time: 15 can only be the middle of a ramp from 10 to
// 20.
std::shared_ptr<AnimationClip> Ramp(std::string name, WrapMode mode, float length, float from = 0,
                                    float to = 1) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetWrapMode(mode);
    Testing::AddProbeCurve(*clip, "", from, to, length);
    return clip;
}

// The time is in seconds of the clip, not normalised.
AnimationEvent Event(double time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

// ASSERT_TRUE returns from the function it stands in, so it needs a void function. The builders
// below return a value and cannot use it directly; a failure is recorded here and the builder then
// carries on.
void Ok(const Status& s) {
    ASSERT_TRUE(s) << s.ErrorText();
}

// Idle (loop, 1 s) -hit-> Hit (0.5 s) -exit 1-> Idle; Idle <-> Run by speed; any -dead-> Die.
AnimatorControllerPtr Controller() {
    auto c = std::make_shared<AnimatorController>("Test");
    Ok(c->AddParameter("hit", AnimatorParameterType::Trigger));
    Ok(c->AddParameter("dead", AnimatorParameterType::Bool));
    // The default must not be 0, or the hp condition further down would send every test to Die on
    // its first step.
    Ok(c->AddParameter("hp", AnimatorParameterType::Int, 3));
    Ok(c->AddParameter("speed", AnimatorParameterType::Float));
    Ok(c->AddState("Idle", Ramp("idle", WrapMode::Loop, 1)));
    Ok(c->AddState("Hit", Ramp("hit", WrapMode::Once, 0.5, 10, 20)));
    Ok(c->AddState("Run", Ramp("run", WrapMode::Loop, 1, 100, 200)));
    Ok(c->AddState("Die", nullptr));
    // Added before the transition to Run, so Hit wins when the trigger is set and speed is high in
    // the same step.
    Ok(c->AddTransition({.from = "Idle", .to = "Hit", .conditions = {{"hit", AnimatorConditionMode::If}}}));
    Ok(c->AddTransition({.from = "Hit", .to = "Idle", .exitTime = 1.0}));
    Ok(c->AddTransition(
        {.from = "Idle", .to = "Run", .conditions = {{"speed", AnimatorConditionMode::Greater, 0.5}}}));
    // Both speed tests are strict, so at exactly 0.5 neither fires and the animator stays where it
    // is.
    Ok(c->AddTransition(
        {.from = "Run", .to = "Idle", .conditions = {{"speed", AnimatorConditionMode::Less, 0.5}}}));
    // Added after the others but tried before them. It may not re-enter Die, because dead stays
    // true and would restart the state on each step.
    Ok(c->AddTransition(
        {.to = "Die", .conditions = {{"dead", AnimatorConditionMode::If}}, .canTransitionToSelf = false}));
    Ok(c->AddTransition({.to = "Die",
                         .conditions = {{"hp", AnimatorConditionMode::Equals, 0}},
                         .canTransitionToSelf = false}));
    return c;
}

// Gives each test an animator that stands in Idle at time 0. No pose has been written yet, so the
// probe keeps its own starting value until the first step.
class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Testing::RegisterAnimationProbe();
        go = &GameObject::Create("Animated");
        probe = &go->AddComponent<AnimationProbe>();
        animator = &go->AddComponent<Animator>();
        animator->SetController(Controller());
    }
    GameObject* go = nullptr;
    AnimationProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndExitTimeLeadsBack) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 0.25f);
    animator->SetTrigger("hit");
    // Idle first moves on to 0.5 s, then the trigger is used and Hit begins at 0; none of this
    // frame's time is spent on Hit.
    Frame(0.25);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FLOAT_EQ(probe->x, 10);  // the new state's first frame, from its start
    // 0.25 s is half of the 0.5 s clip, so x is 10 + 0.5 x 10 = 15.
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 15);
    Frame(0.25);  // normalised time 1: back to Idle
    EXPECT_TRUE(animator->IsInState("Idle"));
    // A trigger that was still set would lead back to Hit in the first of these frames.
    Frames(3, 0.25);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the trigger was used up

    // A trigger waits until a transition uses it; ResetTrigger takes it back.
    animator->SetBool("dead", false);
    animator->SetFloat("speed", 1);
    Frame(0.1);
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->SetTrigger("hit");
    // Run has no transition that tests hit, so the trigger stays set while the state runs.
    Frame(0.1);
    EXPECT_TRUE(animator->IsInState("Run"));
    animator->SetFloat("speed", 0);
    // One transition is taken per step: this frame only reaches Idle, and the trigger is used in
    // the next.
    Frame(0.1);
    ASSERT_TRUE(animator->IsInState("Idle"));
    Frame(0.1);
    EXPECT_TRUE(animator->IsInState("Hit"));  // the waiting trigger
    // Play does not touch the parameters, so the reset below is what keeps the animator in Idle.
    animator->Play("Idle");
    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    Frame(0.1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ConditionsOnBoolIntAndFloatParameters) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*set)(Animator&);
        const char* state;
    };
    const Case cases[] = {
        {"float above the threshold", [](Animator& a) { a.SetFloat("speed", 0.75f); }, "Run"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Idle"},
        {"bool from any state", [](Animator& a) { a.SetBool("dead", true); }, "Die"},
        {"int equals", [](Animator& a) { a.SetInteger("hp", 0); }, "Die"},
        {"int differs", [](Animator& a) { a.SetInteger("hp", 1); }, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller brings every parameter back to its default, so dead or hp from one case
        // cannot decide the next.
        animator->SetController(Controller());
        c.set(*animator);
        // Steps at once, so no frame has to run.
        animator->Update(0.1);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
    }
    // An any-state transition that may not re-enter its target leaves it alone.
    animator->SetBool("dead", true);
    animator->Update(0.1);
    ASSERT_TRUE(animator->IsInState("Die"));
    // The condition on dead still holds in this step. Had Die been entered again, its time would
    // read 0 instead of 0.1.
    animator->Update(0.1);
    EXPECT_NEAR(animator->CurrentStateTime(), 0.1, 1e-9);  // not restarted
}

TEST_F(AnimatorTest, DisablingPausesAndEnablingGoesOn) {
    Frame(0.25);
    animator->SetEnabled(false);
    // Parameter calls work while the component is disabled; the value waits in the animator.
    animator->SetTrigger("hit");
    // A full second passes, enough to finish a round of Idle if time were still moving.
    Frames(4, 0.25);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_DOUBLE_EQ(animator->CurrentStateTime(), 0.25);
    EXPECT_FLOAT_EQ(probe->x, 0.25f);
    animator->SetEnabled(true);
    // Idle goes on from 0.25 s to 0.5 s, and the trigger set during the pause is used in the same
    // step.
    Frame(0.25);
    EXPECT_TRUE(animator->IsInState("Hit"));  // state and parameters were kept
}

TEST_F(AnimatorTest, PlayUpdateZeroSpeedAndUnscaledTime) {
    // Starts Hit at 0.25 s. The exit time of 1 is not reached there, so the zero-length step below
    // stays in Hit.
    animator->Play("Hit", 0.5);
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FLOAT_EQ(probe->x, 0);  // the pose waits for the next step...
    animator->Update(0);
    EXPECT_FLOAT_EQ(probe->x, 15);  // ...or is written now
    EXPECT_DOUBLE_EQ(animator->CurrentNormalizedTime(), 0.5);

    animator->Play("Idle");
    animator->SetSpeed(2);
    // At speed 2, a frame of 0.125 s moves the state by 0.25 s.
    Frame(0.125);
    EXPECT_FLOAT_EQ(probe->x, 0.25f);
    Clock().SetTimeScale(0);
    Frame(0.125);
    EXPECT_FLOAT_EQ(probe->x, 0.25f);  // scaled time stood still
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Real time still passes at time scale 0: another 0.125 s at speed 2 takes the state from 0.25
    // s to 0.5 s.
    Frame(0.125);
    EXPECT_FLOAT_EQ(probe->x, 0.5f);
}

TEST_F(AnimatorTest, MisuseIsLoggedAndIgnored) {
    animator->SetTrigger("nope");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Parameter \"nope\" does not exist on /Animated"));
    // A trigger is also stored as 0 or 1, yet SetBool refuses it because the types must match.
    animator->SetBool("hit", true);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Parameter \"hit\" is a Trigger, not a Bool"));
    // speed is a Float, so the read logs a warning and answers 0 without converting the value.
    EXPECT_EQ(animator->GetInteger("speed"), 0);
    animator->Play("Fly");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "State \"Fly\" could not be found"));
    // The third argument selects the overload with a layer; without it, 1 would be taken as the
    // start time.
    animator->Play("Hit", 1, 0.0);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Layer 1 does not exist"));
    // None of the refused calls above moved the animator out of its first state.
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// ---- events ----

class Mole;

// The pool the moles come from: a despawned mole goes back to the first frame of its show
// state and is hidden.
struct MolePool {
    // A mole sits in one list at a time; Spawn and Despawn move it across.
    std::vector<Ref<Mole>> live;
    std::vector<Ref<Mole>> idle;
    void Spawn(Mole& mole);
    void Despawn(Mole& mole);
};

class Mole : public Component {
    ENGINE_TYPE(Mole, Component)

public:
    MolePool* pool = nullptr;
    int removed = 0;
    // Called as an animation event, so Despawn replays, steps and deactivates the animator while
    // that animator's own Step is still going through its events.
    void RemoveTarget() {
        ++removed;
        pool->Despawn(*this);
    }
};

void MolePool::Spawn(Mole& mole) {
    std::erase(idle, Ref<Mole>(&mole));
    live.emplace_back(&mole);
    mole.GetGameObject().SetActive(true);
    Animator& a = *mole.GetComponent<Animator>();
    a.SetEnabled(true);
    // Starts the show state from time 0, whatever state the mole was left in.
    a.Play("MoleShow");
}

void MolePool::Despawn(Mole& mole) {
    std::erase(live, Ref<Mole>(&mole));
    Animator& a = *mole.GetComponent<Animator>();
    a.Play("MoleShow", 0, 0.0);  // default layer, from its start
    // Play alone writes no pose. Without this step the mole would keep the last frame of its hide
    // or death clip while it is in the pool.
    a.Update(0);
    mole.GetGameObject().SetActive(false);
    idle.emplace_back(&mole);
}

// Has no transitions, so a mole changes state only through Play. MoleShow is added first and is
// therefore the default state.
AnimatorControllerPtr MoleController() {
    auto c = std::make_shared<AnimatorController>("Mole");
    auto show = Ramp("MoleShow", WrapMode::Once, 0.5, 0, 1);
    auto hide = Ramp("MoleHide", WrapMode::Once, 0.5, 1, 0);
    // Placed at the very end of the clip, so the mole returns to the pool once it is fully hidden.
    hide->AddEvent(Event(0.5, "RemoveTarget"));
    // Runs from 5 to 6, values no other mole clip reaches, so a pose left over from it would show
    // in the probe.
    auto die = Ramp("MoleDie", WrapMode::Once, 0.25, 5, 6);
    die->AddEvent(Event(0.25, "RemoveTarget"));
    die->AddEvent(Event(0.25, "OnHit"));  // after the mole is gone: must not run
    Ok(c->AddState("MoleShow", show));
    Ok(c->AddState("MoleHide", hide));
    Ok(c->AddState("MoleDie", die));
    return c;
}

class MoleTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Testing::RegisterAnimationProbe();
        // SetUp runs for every test, while the initialiser of a local static runs once per
        // process, so the handler is registered a single time.
        static const bool registered = [] {
            AnimationEvents::Register<Mole>("RemoveTarget", &Mole::RemoveTarget);
            return true;
        }();
        (void)registered;
        for (int i = 0; i < 2; ++i) {
            GameObject& m = GameObject::Create("Mole" + std::to_string(i));
            m.AddComponent<AnimationProbe>();
            m.AddComponent<Animator>().SetController(MoleController());
            Mole& mole = m.AddComponent<Mole>();
            // RemoveTarget follows this pointer, so it has to be set before an event can run.
            mole.pool = &pool;
            m.SetActive(false);
            pool.idle.emplace_back(&mole);
        }
    }
    Mole& Idle(std::size_t i) { return *pool.idle.at(i).Get(); }
    MolePool pool;
};

TEST_F(MoleTest, EndEventsReturnMolesToTheirPool) {
    // Both references are taken before the first Spawn: that call removes a from the idle list,
    // and Idle(1) would then be out of range.
    Mole& a = Idle(0);
    Mole& b = Idle(1);
    pool.Spawn(a);
    pool.Spawn(b);
    // 30 frames at 1/60 s make 0.5 s, the length of the show clip. It has no events, so both moles
    // stay live.
    Frames(30, 1.0 / 60);  // both shown
    ASSERT_EQ(pool.live.size(), 2u);
    a.GetComponent<Animator>()->Play("MoleHide");
    b.GetComponent<Animator>()->Play("MoleDie");
    // 20 frames make about 0.33 s, past the end of the 0.25 s death but short of the 0.5 s hide,
    // so only b has gone.
    Frames(20, 1.0 / 60);  // b's death (0.25 s) ends
    EXPECT_EQ(b.removed, 1);
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    // The death clip ended at 6; the 0 comes from the zero-length step in Despawn.
    EXPECT_FLOAT_EQ(b.GetComponent<AnimationProbe>()->x, 0);       // back at the show state's first frame
    EXPECT_TRUE(b.GetComponent<AnimationProbe>()->calls.empty());  // the event after the despawn was dropped
    EXPECT_EQ(a.removed, 0);
    // Now about 0.67 s since the hide began, so its event at 0.5 s has passed.
    Frames(20, 1.0 / 60);  // a's hide (0.5 s) ends
    EXPECT_EQ(a.removed, 1);
    EXPECT_TRUE(pool.live.empty());
    EXPECT_EQ(pool.idle.size(), 2u);

    // Back from the pool, a mole plays from the start and leaves once more.
    pool.Spawn(b);
    EXPECT_TRUE(b.GetComponent<Animator>()->IsInState("MoleShow"));
    b.GetComponent<Animator>()->Play("MoleDie");
    // Play put the time back to 0, so the event at 0.25 s is passed a second time.
    Frames(20, 1.0 / 60);
    EXPECT_EQ(b.removed, 2);
}

TEST_F(MoleTest, AHandlerMayDestroyItsObjectDuringTheEvent) {
    // Covers both ways into a step, the frame's LateUpdate and a direct call from code.
    for (bool explicitUpdate : {false, true}) {
        SCOPED_TRACE(explicitUpdate ? "Update(dt) called by code" : "in the frame");
        GameObject& go = GameObject::Create("Doomed");
        auto& probe = go.AddComponent<AnimationProbe>();
        auto& animator = go.AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>("Doomed");
        auto clip = Ramp("boom", WrapMode::Once, 0.1);
        // Both events have the same time and are collected in one step, so the second is still
        // waiting when the first destroys the object.
        clip->AddEvent(Event(0.1, "OnHit"));
        clip->AddEvent(Event(0.1, "OnSay"));
        Ok(controller->AddState("Boom", clip));
        animator.SetController(controller);
        int hits = 0;
        probe.onHit = [&hits](AnimationProbe& p) {
            ++hits;
            // Destroys the animator in the middle of its own Step, which notices through its
            // reference to itself before it takes the next event.
            DestroyImmediate(p.GetGameObject());
        };
        const Ref<GameObject> ref(&go);
        if (explicitUpdate) {
            // 0.2 s passes the end of the 0.1 s clip in a single step.
            animator.Update(0.2);
        } else {
            // 0.5 s in all, so frames go on running well after the object is gone.
            Frames(10, 0.05);
        }
        EXPECT_EQ(hits, 1);
        EXPECT_FALSE(ref);
        Frame();
    }
}

TEST_F(MoleTest, DisablingTheAnimatorInAnEventDropsTheRest) {
    GameObject& go = GameObject::Create("Once");
    auto& probe = go.AddComponent<AnimationProbe>();
    auto& animator = go.AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>("C");
    auto clip = Ramp("c", WrapMode::Once, 0.1);
    // 0.05 and 0.06 both fall inside the one step of 0.1 s, so the second event is already noted
    // when the first handler runs.
    clip->AddEvent(Event(0.05, "OnHit"));
    clip->AddEvent(Event(0.06, "OnCount"));
    Ok(controller->AddState("S", clip));
    animator.SetController(controller);
    // Disabling enters no state and leaves the generation count alone; here the enabled check
    // alone drops OnCount.
    probe.onHit = [&animator](AnimationProbe&) { animator.SetEnabled(false); };
    Frame(0.1);
    EXPECT_EQ(probe.calls, (Calls{"OnHit"}));
}

// ---- JSON ----

TEST(AnimatorControllerJsonTest, ReadsStatesWithClipKeysOrInlineClips) {
    auto shared = std::make_shared<AnimationClip>("shared");
    // The parameter "speed" and the state "Speed" may stand side by side, as parameters and states
    // are looked up in separate lists.
    Result<AnimatorControllerPtr> c = AnimatorController::FromJson(
        R"({
        "animatorController": 1,
        "name": "BatterySmith",
        "parameters": [{"name": "speed", "type": "Trigger"}, {"name": "level", "type": "Int", "default": 2},
                       {"name": "on", "type": "Bool", "default": true}],
        "defaultState": "Idle",
        "states": [
            {"name": "Speed", "clip": "Animations/shared", "speed": 2},
            {"name": "Idle", "clip": {"wrapMode": "Loop", "curves": []}},
            {"name": "Empty"}
        ],
        "transitions": [
            {"from": "Idle", "to": "Speed", "conditions": [{"parameter": "speed", "mode": "If"}]},
            {"from": "Speed", "to": "Idle", "exitTime": 1},
            {"to": "Empty", "conditions": [{"parameter": "level", "mode": "Greater", "threshold": 5}],
             "canTransitionToSelf": false}
        ]
    })",
        "content/animations/smith.json", [&](std::string_view key) -> AnimationClipPtr {
            // A null answer marks the key as unknown.
            return key == "Animations/shared" ? shared : nullptr;
        });
    ASSERT_TRUE(c) << c.ErrorText();
    const AnimatorController& ctl = **c;
    EXPECT_EQ(ctl.Name(), "BatterySmith");
    ASSERT_EQ(ctl.States().size(), 3u);
    // Compares pointers: the state refers to the very clip the lookup returned, not to a copy.
    EXPECT_EQ(ctl.States()[0].clip, shared);
    EXPECT_EQ(ctl.States()[0].speed, 2);
    EXPECT_EQ(ctl.States()[1].clip->Name(), "Idle");  // an inline clip takes its state's name
    EXPECT_EQ(ctl.States()[1].clip->GetWrapMode(), WrapMode::Loop);
    EXPECT_EQ(ctl.States()[2].clip, nullptr);
    // Idle is the second state in the text, so the authored default has replaced the first state
    // added.
    EXPECT_EQ(ctl.DefaultState(), 1);
    EXPECT_EQ(ctl.Parameters()[1].defaultValue, 2);
    // The JSON value true is stored as the number 1.
    EXPECT_EQ(ctl.Parameters()[2].defaultValue, 1);
    ASSERT_EQ(ctl.Transitions().size(), 3u);
    // Written last in the text, but moved ahead of the two transitions that have a source state.
    EXPECT_EQ(ctl.Transitions()[0].from, -1);  // any-state transitions are tried first
    EXPECT_FALSE(ctl.Transitions()[0].canTransitionToSelf);
}

TEST(AnimatorControllerJsonTest, LoadErrorsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text is paired with a part of the message it must give. Several of these come from the
    // adding calls of the controller, with the path of the JSON member put in front.
    const Case cases[] = {
        {R"({"animationClip": 1})", "member \"animatorController\" is missing"},
        {R"({"animatorController": 1, "states": []})",
         "JSON \"states\": a controller needs at least one state"},
        {R"({"animatorController": 1, "states": [{"name": "A"}, {"name": "A"}]})",
         "JSON \"states[1]\": state \"A\" is declared twice"},
        {R"({"animatorController": 1, "states": [{"name": "A", "clip": "Animations/none"}]})",
         "JSON \"states[0].clip\": unknown animation clip \"Animations/none\""},
        {R"({"animatorController": 1, "states": [{"name": "A", "clip": {"wrapMode": "Up"}}]})",
         "JSON \"states[0].clip.wrapMode\": unknown wrap mode"},
        {R"({"animatorController": 1, "states": [{"name": "A"}], "defaultState": "B"})",
         "JSON \"defaultState\": default state: no state \"B\""},
        {R"({"animatorController": 1, "parameters": [{"name": "p", "type": "Vector"}], "states": [{"name": "A"}]})",
         "JSON \"parameters[0].type\": unknown parameter type \"Vector\" (Float, Int, Bool, Trigger)"},
        {R"({"animatorController": 1, "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "JSON \"transitions[0]\": transition A -> B: no state \"B\""},
        {R"({"animatorController": 1, "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs a condition or an exit time"},
        {R"({"animatorController": 1, "states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1}]})",
         "a transition from any state has no exit time"},
        {R"({"animatorController": 1, "parameters": [{"name": "t", "type": "Trigger"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "t", "mode": "Greater"}]}]})",
         "parameter \"t\" is a Trigger and cannot be tested that way"},
        {R"({"animatorController": 1, "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})",
         "JSON \"transitions[0]\": transition (any state) -> A: no parameter \"x\""},
    };
    Testing::LogCapture log;
    for (const Case& c : cases) {
        // The lookup answers null for every key, so any clip named by key is unknown here.
        Result<AnimatorControllerPtr> controller =
            AnimatorController::FromJson(c.text, "bad.json", [](std::string_view) { return nullptr; });
        // Stops the whole test when a bad text loads, because the checks below read the error.
        ASSERT_FALSE(controller) << c.text;
        EXPECT_NE(controller.ErrorText().find("animator controller bad.json: "), std::string::npos)
            << controller.ErrorText();
        EXPECT_NE(controller.ErrorText().find(c.message), std::string::npos) << controller.ErrorText();
    }
}

// Every authored clip and controller loads (clips first, so controllers can name them), in the
// game's content and in the samples.
TEST(AnimationContentTest, EveryAuthoredAnimationFileLoads) {
    // GAME_SOURCE_DIR is a macro that has to be defined when the test is built.
    const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    int checked = 0;
    // The walk below starts at each root's own animations folder, so the samples are not visited a
    // second time under content.
    for (const std::filesystem::path& root : {content, content / "samples"}) {
        const std::filesystem::path folder = root / "animations";
        // A root without animations is skipped, since the directory iterator would throw on a
        // missing folder.
        if (!std::filesystem::is_directory(folder)) continue;
        SCOPED_TRACE(folder.generic_string());
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory iteration has no fixed order; sorting makes failures appear in the same order
        // on each run.
        std::sort(files.begin(), files.end());
        // Keys are paths below the asset root without the extension: "animations/MoleShow".
        auto keyOf = [&root](const std::filesystem::path& p) {
            // The key is relative to this root, not to content, and generic_string gives forward
            // slashes on every platform.
            return std::filesystem::relative(p, root).replace_extension().generic_string();
        };
        std::vector<std::pair<std::string, AnimationClipPtr>> clips;
        std::vector<std::filesystem::path> controllers;
        for (const auto& f : files) {
            ++checked;
            const std::string text = read(f);
            // The kind of file is told by searching the text for the quoted member name, so a clip
            // must not contain that string anywhere.
            if (text.find("\"animatorController\"") != std::string::npos) {
                controllers.push_back(f);
                continue;
            }
            Result<AnimationClipPtr> clip = AnimationClip::FromJson(text, f.generic_string());
            EXPECT_TRUE(clip) << clip.ErrorText();
            // A clip that fails to load is left out, so a controller that names it by key fails
            // below as well.
            if (clip) clips.emplace_back(keyOf(f), *clip);
        }
        for (const auto& f : controllers) {
            Result<AnimatorControllerPtr> c = AnimatorController::FromJson(
                read(f), f.generic_string(), [&](std::string_view key) -> AnimationClipPtr {
                    for (const auto& [k, clip] : clips) {
                        if (k == key) return clip;
                    }
                    // With no match the controller reports an unknown clip, which catches misspelt
                    // keys in the content.
                    return nullptr;
                });
            EXPECT_TRUE(c) << c.ErrorText();
        }
    }
    // Finding no files is reported as a skip, so an empty checkout does not look like a passed
    // check.
    if (checked == 0) GTEST_SKIP() << "no animation files under " << content;
}

}  // namespace
}  // namespace Engine
