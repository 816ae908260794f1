// The scene switch over real scene files, containers built under the project container.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/signals/ShellSignals.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/spawn/SpawnPool.h"
#include "startup/installers/SceneInstallers.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "startup/scenes/SceneExtension.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {

// Notes, when its scene wakes, which scenes are loaded and what its container gives.
class LoadWitness : public Engine::Component {
    ENGINE_TYPE(LoadWitness, Engine::Component)
public:
    void Construct(Engine::Container& container) { container_ = &container; }
    // These are static because a witness dies with its scene while the test reads the notes
    // afterwards. They are keyed by scene name, so waking the same scene again overwrites its
    // entry.
    inline static std::map<std::string, std::vector<std::string>> loadedAtWake;
    inline static std::map<std::string, int> extraAtWake;
    inline static std::map<std::string, bool> projectIsParent;
    inline static Engine::Container* project = nullptr;

protected:
    void Awake() override {
        const std::string scene = GetGameObject().GetScene().GetName();
        std::vector<std::string> names;
        // Taken during Awake, so it tells which scenes were still loaded at that moment, the
        // waking one included.
        for (Engine::Scene* s : BusinessLogic::Scene::SceneExtension::GetLoadedScenes()) names.push_back(s->GetName());
        loadedAtWake[scene] = names;
        // 0 stands for a missing binding, so a test has to bind another value to tell the two
        // apart.
        extraAtWake[scene] = container_->HasBinding<int>("Extra") ? container_->Resolve<int>("Extra") : 0;
        // Compares addresses: the project container must be the direct parent, not a more distant
        // ancestor.
        projectIsParent[scene] = container_->Parent() == project;
    }

private:
    Engine::Container* container_ = nullptr;
};

}  // namespace Brevant::Installers

ENGINE_REGISTER_TYPE(Brevant::Installers::LoadWitness);
ENGINE_INJECTABLE(Brevant::Installers::LoadWitness);

namespace Brevant::Installers {
namespace {

using BusinessLogic::Scene::BrevantSceneLoader;

class BrevantSceneLoaderTest : public Testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The order matters: GetScenesInBuild is later expected to give A, B, T, N.
        ASSERT_TRUE(files_
                        ->SetBuildList({"testdata/scenes/A.json", "testdata/scenes/B.json", "testdata/scenes/T.json",
                                        "testdata/scenes/N.json"})
                        .Ok());
        // Static notes would otherwise carry over from one test to the next.
        LoadWitness::loadedAtWake.clear();
        LoadWitness::extraAtWake.clear();
        LoadWitness::projectIsParent.clear();
        // Set before LoadFirst, so a witness that wakes in the first scene already compares with
        // this test's container.
        LoadWitness::project = &project_->composition.GetContainer();
        LoadFirst("A");
    }
    BrevantSceneLoader& Loader() { return project_->Resolve<BrevantSceneLoader>(); }
    // Steps until the switch is over (at most 30 frames); the frames it took.
    int Run() {
        // The cap keeps a switch that never ends from hanging the test. Callers that depend on the
        // end check IsLoading themselves.
        int frames = 0;
        while (Loader().IsLoading() && frames < 30) Frame(), ++frames;
        return frames;
    }
    std::string Active() const { return Engine::SceneManager::Current().GetActiveScene().GetName(); }
};

TEST_F(BrevantSceneLoaderTest, SwitchesAlongsideWithTheCallersBindingsFirstAndTheProjectAsParent) {
    // The witness reads the 7 while B wakes; it would note 0 if the caller's bindings came later
    // than that.
    Loader().LoadScene("B", [](Engine::Container& c) { c.BindValue(7).WithId("Extra"); }, {}, "", 1);
    Run();
    EXPECT_FALSE(Loader().IsLoading());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(LoadWitness::extraAtWake["B"], 7);
    EXPECT_TRUE(LoadWitness::projectIsParent["B"]);
}

TEST_F(BrevantSceneLoaderTest, TheSequenceInItsCases) {
    struct Case {
        const char* name;
        std::string destination;
        std::vector<std::string> unload;
        std::string transition;
        std::vector<std::string> loadedAfter;
        std::vector<std::string> loadedWhenDestinationWoke;  // empty: it did not load
    };
    // The third case, traced: T loads beside A, A is unloaded, B wakes with T and B loaded, then T
    // is unloaded and B alone remains. In the fourth, A is already loaded, so nothing wakes in it,
    // yet it must still end up active.
    const Case cases[] = {
        {"no transition scene", "B", {}, "", {"A", "B"}, {"A", "B"}},
        {"a transition scene, gone at the end", "B", {}, "T", {"A", "B"}, {"A", "T", "B"}},
        {"the start scene gone before the next loads", "B", {"A"}, "T", {"B"}, {"T", "B"}},
        {"a destination already loaded", "A", {}, "T", {"A"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entry left when A was first loaded, which the last case would otherwise take
        // for a new load.
        LoadWitness::loadedAtWake.clear();
        Loader().LoadScene(c.destination, {}, c.unload, c.transition, 1);
        Run();
        EXPECT_FALSE(Loader().IsLoading());
        EXPECT_EQ(LoadedNames(), c.loadedAfter);
        EXPECT_EQ(Active(), c.destination);
        if (c.loadedWhenDestinationWoke.empty()) {
            // Uses count because operator[] would insert an empty entry.
            EXPECT_EQ(LoadWitness::loadedAtWake.count(c.destination), 0u);
        } else {
            EXPECT_EQ(LoadWitness::loadedAtWake[c.destination], c.loadedWhenDestinationWoke);
        }
        // Back to A alone for the next case.
        for (const std::string& name : LoadedNames()) {
            // The size is asked again at each step, so a lone remaining scene is not unloaded.
            // After the third case only B is left, and the LoadFirst below brings A back.
            if (name != "A" && LoadedNames().size() > 1) files_->UnloadSceneAsync(name);
        }
        if (LoadedNames() != std::vector<std::string>{"A"}) LoadFirst("A");
        Frames(2);
    }
}

// T must also be missing after the run, which shows that the second request was dropped and not
// queued behind the first.
TEST_F(BrevantSceneLoaderTest, ASecondSwitchInTheSameFrameIsRefused) {
    Engine::Testing::LogCapture log;
    Loader().LoadScene("B", {}, {}, "", 1);
    Loader().LoadScene("T", {}, {}, "", 1);
    // The expected line says that a scene is already being loaded and T cannot be loaded at the
    // same time.
    EXPECT_EQ(Testing::CountLines(log, "[SceneLoader]当前正在加载场景，不可同时加载场景:T"), 1u);
    Run();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(BrevantSceneLoaderTest, TheSmoothedProgressRisesAtMostOneFixedStepAFrame) {
    Loader().LoadScene("B", {}, {}, "", 1);
    float last = 0;
    float largest = 0;
    while (Loader().IsLoading()) {
        Frame();
        // Keeps the largest rise between two neighbouring frames, the first one measured from 0.
        largest = std::max(largest, Loader().InterpolatedLoadProgress() - last);
        last = Loader().InterpolatedLoadProgress();
    }
    EXPECT_GT(last, 0);
    // The limit is a fixed step of 0.02 times speed 1; the small extra absorbs float rounding in
    // the subtraction.
    EXPECT_LE(largest, 0.02f + 1e-6f);
    EXPECT_LT(last, 1);  // not pushed to 1 at the end
}

TEST_F(BrevantSceneLoaderTest, AFailedStepEndsTheSwitchAndLaterSwitchesWork) {
    struct Case {
        const char* name;
        std::string destination;
        std::vector<std::string> unload;
        std::string transition;
        const char* named;
    };
    // Each case breaks a different step: the destination's load, the transition scene's load and
    // the unload.
    const Case cases[] = {
        {"an unknown destination", "Missing", {}, "", "Missing"},
        {"an unknown transition scene", "B", {}, "Nowhere", "Nowhere"},
        {"an unload that fails", "B", {"NotLoaded"}, "", "NotLoaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so an error logged by an earlier case cannot satisfy this one.
        Engine::Testing::LogCapture log;
        Loader().LoadScene(c.destination, {}, c.unload, c.transition, 1);
        Run();
        EXPECT_FALSE(Loader().IsLoading());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.named));
    }
    // Expecting exactly A and B also shows that the failed switches left no scene behind and did
    // not unload A.
    Loader().LoadScene("B", {}, {}, "", 1);
    Run();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(BrevantSceneLoaderTest, EveryLoadIsAnnouncedOnce) {
    std::map<std::string, int> heard;
    Engine::SignalConnection c = project_->Resolve<Engine::SignalBus>().Connect<BusinessLogic::Signals::OnSceneSwitchedSignal>(
        [&](const BusinessLogic::Signals::OnSceneSwitchedSignal& s) {
            // The signal refers to the scene, and one that is already gone is not counted.
            if (Engine::Scene* scene = s.DestScene.Get()) ++heard[scene->GetName()];
        });
    files_->LoadSceneAsync("N", {.mode = Engine::LoadSceneMode::Additive});
    Frames(4);  // the notifier starts listening when it starts
    // Forgets the loads heard during preparation, so only the switch below is counted.
    heard.clear();
    Loader().LoadScene("B", {}, {}, "T", 1);
    Run();
    // Comparing the whole map shows that T's unload announces nothing and that no other scene is
    // reported.
    EXPECT_EQ(heard, (std::map<std::string, int>{{"B", 1}, {"T", 1}}));
}

TEST_F(BrevantSceneLoaderTest, SceneExtensionAnswersOverTheBuildAndTheLoadedScenes) {
    EXPECT_EQ(BusinessLogic::Scene::SceneExtension::GetScenesInBuild(),
              (std::vector<std::string>{"A", "B", "T", "N"}));
    EXPECT_TRUE(BusinessLogic::Scene::SceneExtension::HasLoadScene("A"));
    // The first name differs from a loaded one only in case; the next is in the build list but not
    // loaded.
    EXPECT_FALSE(BusinessLogic::Scene::SceneExtension::HasLoadScene("a"));
    EXPECT_FALSE(BusinessLogic::Scene::SceneExtension::HasLoadScene("B"));
}

TEST(SpawnPoolHooksTest, AreSetWhileTheContainerLivesAndPutBackAfter) {
    // The hook is read by swapping in an empty one, which returns the current hook, and then
    // putting that back.
    const auto before = Engine::SpawnPool::SetGlobalMakeHook({});
    Engine::SpawnPool::SetGlobalMakeHook(before);
    {
        Engine::Container c;
        c.BindInterfacesAndSelfTo<SpawnPoolHooks>().AsSingle();
        c.Start();
        auto during = Engine::SpawnPool::SetGlobalMakeHook({});
        EXPECT_TRUE(static_cast<bool>(during));
        // Put back before the scope ends, so the container's teardown finds the hook it had set.
        Engine::SpawnPool::SetGlobalMakeHook(during);
    }
    auto after = Engine::SpawnPool::SetGlobalMakeHook({});
    // Compares only whether a hook is set, not which one.
    EXPECT_EQ(static_cast<bool>(after), static_cast<bool>(before));
    Engine::SpawnPool::SetGlobalMakeHook(after);
}

}  // namespace
}  // namespace Brevant::Installers
