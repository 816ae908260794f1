/*
 * Drives a scene loader frame by frame over the fixture's content and compares exact lists of what
 * happened. Loads and unloads are queued, frames are stepped, and then the operation, the loaded
 * scenes and two records are checked: the loader's events in events_ and the component callbacks
 * in the journal. The scene Main is loaded when a test begins, so an additive load joins it and a
 * Single load replaces it. Operations move on only when a frame runs.
 */
#include "platform/content/SceneFileLoader.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/testing/ContentFixture.h"
#include "platform/content/testing/ContentTestTypes.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
namespace {

using namespace ContentTest;

class SceneFileLoaderTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        // The base goes first, as the loader is built on its loop, scenes and database.
        Testing::ContentTest::SetUp();
        // Emptied so that the exact comparisons below see only this test's callbacks.
        Journal().clear();
        loader_ = std::make_unique<SceneFileLoader>(App().Loop(), Scenes(), &Db());
        ASSERT_TRUE(loader_->LoadBuildList().Ok());
        // Both handlers append to the one list, which makes the order between unloading and
        // loading visible.
        loaded_ = loader_->SceneLoaded.Add([this](Scene& scene, LoadSceneMode mode) {
            events_.push_back("loaded " + scene.GetName() +
                              (mode == LoadSceneMode::Single ? " alone" : " alongside"));
        });
        unloaded_ = loader_->SceneUnloaded.Add(
            [this](const std::string& name) { events_.push_back("unloaded " + name); });
    }
    void TearDown() override {
        // The hook is process-wide and the tests' hooks capture their locals by reference, so it
        // must not outlive the test.
        SceneFileLoader::SetSceneContextHook({});
        // The loader keeps references to the fixture's services, and its handlers write to
        // events_, so it goes before either of them.
        loader_.reset();
        Testing::ContentTest::TearDown();
    }

    SceneFileLoader& Loader() { return *loader_; }

    // Steps until the operation is done (a few frames at most).
    void Finish(const SceneOperation& op) {
        // Bounded, so an operation that never completes fails the assertion below instead of
        // hanging the run. A fatal assertion leaves only this helper: the calling test goes on and
        // has to check GetScene() itself.
        for (int i = 0; i < 10 && !op.IsDone(); ++i) Frame();
        ASSERT_TRUE(op.IsDone());
        ASSERT_EQ(op.Status(), LoadStatus::Succeeded) << op.ErrorText();
    }

    // Names come in the manager's order, so comparing the list checks order as well as membership.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::Current().GetLoadedScenes()) names.push_back(s->GetName());
        return names;
    }

    std::unique_ptr<SceneFileLoader> loader_;
    std::vector<std::string> events_;
    EventHandlerId loaded_, unloaded_;
};

TEST_F(SceneFileLoaderTest, TheBuildListNamesTheScenes) {
    EXPECT_EQ(Loader().GetScenesInBuild(), (std::vector<std::string>{"Start", "Game"}));
    EXPECT_TRUE(Loader().IsInBuild("Game"));
    // The name has no extension: scenes/Game.json is known as "Game" alone.
    EXPECT_FALSE(Loader().IsInBuild("Game.json"));
    // The path goes down one folder and up two, ending one level above the content folder.
    EXPECT_FALSE(Loader().SetBuildList({"scenes/../../secret.json"}).Ok());
    EXPECT_EQ(Loader().GetScenesInBuild().size(), 2u) << "a refused list changes nothing";
}

TEST_F(SceneFileLoaderTest, LoadingAloneReplacesTheLoadedScenesOverFrames) {
    SceneOperation op = Loader().LoadSceneAsync("Start");
    // The first sample is taken before any frame, so the four values expected below also say that
    // the load takes exactly three frames.
    std::vector<float> progress{op.Progress()};
    while (!op.IsDone()) {
        Frame();
        progress.push_back(op.Progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 1.0f}));
    ASSERT_EQ(op.Status(), LoadStatus::Succeeded);
    Scene* start = op.GetScene();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(&Scenes().GetActiveScene(), start);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Start"});
    // The old scene's unload is reported before the new scene's load.
    EXPECT_EQ(events_, (std::vector<std::string>{"unloaded Main", "loaded Start alone"}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Boot.Awake", "Boot.OnEnable", "Boot.Start"}))
        << "woken as the scene activated, started later in that frame";
    GameObject* enter = GameObject::Find("Canvas/Enter/Label");
    ASSERT_NE(enter, nullptr);
    // The text is not ASCII, so this also checks that such characters come through from the file
    // to the component intact.
    EXPECT_EQ(enter->GetComponent<TestLabel>()->text, "进入游戏");
}

TEST_F(SceneFileLoaderTest, ProgressHoldsAtNinetyTenthsUntilActivationIsAllowed) {
    SceneOperation held = Loader().LoadSceneAsync("Start", {.allowSceneActivation = false});
    SceneOperation after = Loader().LoadSceneAsync("Game", {.mode = LoadSceneMode::Additive});
    // A lone load is at 0.9 after two frames, so after eight it is the closed activation gate, not
    // pending work, that keeps both waiting.
    Frames(8);
    EXPECT_FALSE(held.IsDone());
    EXPECT_FLOAT_EQ(held.Progress(), 0.9f);
    EXPECT_FALSE(after.IsDone()) << "a held load holds back the loads asked for after it";
    EXPECT_FLOAT_EQ(after.Progress(), 0.9f);
    // Waiting has no visible effect: Main is still loaded and no object has woken.
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(Journal().empty());

    std::vector<std::string> order;
    // Added while both loads wait, so the callbacks run at completion and not inside this call.
    held.OnCompleted([&](const SceneOperation& op) { order.push_back(op.SceneName()); });
    after.OnCompleted([&](const SceneOperation& op) { order.push_back(op.SceneName()); });
    held.SetAllowSceneActivation(true);
    // One frame completes both, in the order asked for. If Game were activated first, the Single
    // load of Start would unload it again.
    Frame();
    EXPECT_TRUE(held.IsDone());
    EXPECT_TRUE(after.IsDone());
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "Game"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start", "Game"})) << "Game joined Start";
    EXPECT_EQ(Scenes().GetActiveScene().GetName(), "Start");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"unloaded Main", "loaded Start alone", "loaded Game alongside"}));
}

TEST_F(SceneFileLoaderTest, ObjectsOfAScenePointAtEachOtherAcrossRoots) {
    SceneOperation op = Loader().LoadSceneAsync("Game", {.mode = LoadSceneMode::Additive});
    Finish(op);
    Scene* game = op.GetScene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Scenes().GetActiveScene().GetName(), "Main")
        << "an additive load does not change the active scene";
    ASSERT_EQ(game->RootCount(), 3u);
    GameObject& context = game->GetRoot(0);
    GameObject& canvas = game->GetRoot(1);
    GameObject& row = game->GetRoot(2);
    EXPECT_EQ(row.GetName(), "RootRow");
    EXPECT_FALSE(row.ActiveSelf()) << "the instance's authored flag";
    EXPECT_EQ(&row.GetScene(), game) << "a template instance as a root joins the scene being loaded";

    auto* panel = context.GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    // The panel sits under the first root and its targets under the second, so these references
    // can be filled only once both trees exist. FindByPath starts below the canvas, hence "Dialog"
    // here without the root's name.
    EXPECT_EQ(panel->closeTarget.Get(), canvas.FindByPath("Dialog"));
    EXPECT_EQ(panel->closeButton.Get(), canvas.FindByPath("Dialog/Panel/Close")->GetComponent<TestButton>());
    EXPECT_EQ(panel->titleLabel.Get(), canvas.FindByPath("Title")->GetComponent<TestLabel>());
    // The event authored in the file reaches a third root: the row was inactive above and is
    // active after the call.
    InvokeAuthoredEvent(panel->onOpen);
    EXPECT_TRUE(row.ActiveSelf());
    // An additive scene can still be made active by an explicit call.
    EXPECT_TRUE(SceneManager::Current().SetActiveScene(*game));
}

TEST_F(SceneFileLoaderTest, TheSceneContextRunsAfterTheObjectsExistAndBeforeAnyWakes) {
    std::vector<std::string> hookOrder;
    int injectedCopies = 0;
    // This hook is process-wide too; the previous one is kept and put back once the load is done.
    InstantiateHook previous = SetInstantiateHook([&](GameObject&) { ++injectedCopies; });
    SceneFileLoader::SetSceneContextHook([&](Scene& scene, const std::any& context) {
        // The cast needs the exact stored type and throws otherwise. That is why the caller below
        // wraps its text in std::string: a bare literal would be stored as const char*.
        hookOrder.push_back("context " + scene.GetName() + " with " + std::any_cast<std::string>(context));
        // Zero journal entries at this point show that no Awake has run yet.
        hookOrder.push_back(std::to_string(Journal().size()) + " callbacks so far");
        // Everything is there, with its fields, asleep.
        GameObject& root = scene.GetRoot(0);
        hookOrder.push_back(root.GetComponent<TestPanel>()->closeTarget.Get() ? "fields filled"
                                                                              : "fields empty");
        hookOrder.push_back(root.ActiveInHierarchy() ? "awake" : "asleep");
    });
    SceneOperation op = Loader().LoadSceneAsync(
        "Game", {.mode = LoadSceneMode::Additive, .context = std::string("extra bindings")});
    Finish(op);
    SetInstantiateHook(std::move(previous));
    EXPECT_EQ(hookOrder, (std::vector<std::string>{"context Game with extra bindings", "0 callbacks so far",
                                                   "fields filled", "asleep"}));
    EXPECT_EQ(injectedCopies, 0) << "the scene context injects a scene's objects, not the instantiate hook";
    // Each object gets Awake and OnEnable together, one object after the other; the Start calls
    // follow once both have woken.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Context.Awake", "Context.OnEnable", "Dialog.Awake",
                                                   "Dialog.OnEnable", "Context.Start", "Dialog.Start"}))
        << "the inactive RootRow does not wake";
}

// A wiring error in the scene's context fails that load once; the frames after it go on.
TEST_F(SceneFileLoaderTest, AContextThatThrowsFailsTheLoadOnce) {
    int contexts = 0;
    SceneFileLoader::SetSceneContextHook([&](Scene&, const std::any&) {
        ++contexts;
        throw std::logic_error("no binding for IWidget");
    });
    SceneOperation op = Loader().LoadSceneAsync("Game", {.mode = LoadSceneMode::Additive});
    // Runs all ten frames instead of stopping at completion, so a retry of the failed load would
    // raise the count above one. The exception ends up as the operation's error text and does not
    // leave Frame().
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(op.IsDone());
    EXPECT_EQ(op.Status(), LoadStatus::Failed);
    EXPECT_NE(op.ErrorText().find("no binding for IWidget"), std::string::npos) << op.ErrorText();
    EXPECT_EQ(contexts, 1);
}

TEST_F(SceneFileLoaderTest, SurvivorsOutliveALoadAlone) {
    Finish(Loader().LoadSceneAsync("Start"));
    GameObject& keeper = GameObject::Create("Keeper");
    Scenes().DontDestroyOnLoad(keeper);
    // A Ref reads as null once its object is destroyed, so both objects can be checked after the
    // load without touching a dangling pointer.
    const Ref<GameObject> keeperRef(&keeper);
    const Ref<GameObject> boot(GameObject::Find("Boot"));
    ASSERT_TRUE(boot.Get());

    Finish(Loader().LoadSceneAsync("Game"));
    // The keeper is alive, yet the place it lives in is not listed among the loaded scenes.
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Game"});
    EXPECT_FALSE(boot.Get()) << "Start's objects went with it";
    EXPECT_TRUE(keeperRef.Get());
    EXPECT_EQ(GameObject::Find("Keeper"), keeperRef.Get());
}

TEST_F(SceneFileLoaderTest, UnloadingGivesBackWhatTheSceneHeld) {
    // Additive, so Main stays loaded and Game is not the last scene, which could not be unloaded.
    Finish(Loader().LoadSceneAsync("Game", {.mode = LoadSceneMode::Additive}));
    // Only a lower bound, as the number of holds is not the point; after the unload the count must
    // be exactly zero.
    EXPECT_GE(Db().HoldCount("templates/Dialog"), 1);
    SceneOperation unload = Loader().UnloadSceneAsync("Game");
    // Asking for the unload only queues it; the scene goes in the next frame.
    EXPECT_FALSE(unload.IsDone());
    Frame();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(unload.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(unload.Progress(), 1.0f);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Main"});
    EXPECT_EQ(events_.back(), "unloaded Game");
    EXPECT_EQ(Db().HoldCount("templates/Dialog"), 0);
    EXPECT_EQ(Db().HoldCount("templates/Row"), 0);
}

TEST_F(SceneFileLoaderTest, FailuresCompleteOnTheNextFrameWithTheirReason) {
    // The list is accepted although one file is a template and another does not exist: the
    // contents are looked at only when a load reads the file.
    ASSERT_TRUE(
        Loader().SetBuildList({"scenes/Start.json", "templates/Row.json", "scenes/Missing.json"}).Ok());
    struct Case {
        SceneOperation op;
        const char* error;
    } cases[] = {
        {Loader().LoadSceneAsync("Nowhere"), "no scene of that name in the build list"},
        {Loader().UnloadSceneAsync("Nowhere"), "no loaded scene of that name"},
        {Loader().UnloadSceneAsync("Main"), "the last loaded scene cannot be unloaded"},
        {Loader().LoadSceneAsync("Row"), "templates/Row.json is no scene file"},
        {Loader().LoadSceneAsync("Missing"), "does not exist"},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.op.IsDone());
    // One frame settles all five, so a failed operation does not hold up those queued behind it.
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_TRUE(c.op.IsDone());
        EXPECT_EQ(c.op.Status(), LoadStatus::Failed);
        EXPECT_NE(c.op.ErrorText().find(c.error), std::string::npos) << c.op.ErrorText();
    }
    // One error line per failed operation, none repeated.
    EXPECT_EQ(log_.Count(LogLevel::Error), 5u);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Main"});
}

}  // namespace
}  // namespace Engine
