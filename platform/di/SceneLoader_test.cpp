/*
 * Checks the order of events when scenes are loaded and unloaded under a project container:
 * services, an installer and a component write lines to one shared Journal, and the ordering tests
 * compare them exactly. The fixture runs a project with two services and puts two scenes in the
 * build, StartScene with an installer and a component, GameScene with neither. Project services
 * are initialized during SetUp, so tests that look at later events clear the journal first. The
 * journal must outlive the project, because disposal still writes to it.
 */
#include "platform/di/SceneLoader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/di/ProjectContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

using Engine::Component;
using Engine::Container;
using Engine::GameObject;
using testing::ElementsAre;

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Base of the recording services. The container has to call Construct with the bound Journal
// before Initialize or Dispose, as both dereference that pointer unchecked; a container that binds
// a Service must therefore be able to resolve a Journal.
class Service : public Engine::IInitializable, public Engine::IDisposable {
    ENGINE_TYPE(Service, Engine::IInitializable, Engine::IDisposable)
    Journal* journal = nullptr;
    void Construct(Journal& j) { journal = &j; }
    void Initialize() override { journal->Add("init " + Name()); }
    void Dispose() override { journal->Add("dispose " + Name()); }
    virtual std::string Name() const = 0;
};
class AudioController final : public Service {
    ENGINE_TYPE(AudioController, Service)
    std::string Name() const override { return "AudioController"; }
};
class RedDotFacade final : public Service {
    ENGINE_TYPE(RedDotFacade, Service)
    std::string Name() const override { return "RedDotFacade"; }
};
class LoginProcessor final : public Service {
    ENGINE_TYPE(LoginProcessor, Service)
    std::string Name() const override { return "LoginProcessor"; }
};

class ProjectInstaller final : public Engine::ComponentInstaller {
    ENGINE_TYPE(ProjectInstaller, Engine::ComponentInstaller)
public:
    Journal* journal = nullptr;
    // The journal is bound by reference to the fixture's object, and scene containers find it
    // through their parent. Binding order matters to the tests: AudioController comes before
    // RedDotFacade, is initialized first and disposed last.
    void InstallBindings() override {
        GetContainer().BindInstance(*journal);
        GetContainer().InstallSignalBus();
        GetContainer().BindInterfacesTo<AudioController>().AsCached().NonLazy();
        // Bound as itself too, because EnterGame asks for RedDotFacade by its concrete type.
        GetContainer().BindInterfacesAndSelfTo<RedDotFacade>().AsSingle();
    }
};

// A scene component: needs a project service and the caller's extra binding.
class EnterGame final : public Component {
    ENGINE_TYPE(EnterGame, Component)
public:
    Journal* journal = nullptr;
    int contact = 0;
    // The contact is looked up by type and id together, so a load of StartScene has to supply an
    // int bound as WAMGameContact.
    void Construct(Journal& j, RedDotFacade& facade, Engine::Id<int, "WAMGameContact"> c) {
        journal = &j;
        contact = c;
        (void)facade;
    }

protected:
    void Awake() override { journal->Add("EnterGame.Awake contact " + std::to_string(contact)); }
    void OnDestroy() override { journal->Add("EnterGame.OnDestroy"); }
};
ENGINE_INJECTABLE(EnterGame);

class PreloadSceneInstaller final : public Engine::ComponentInstaller {
    ENGINE_TYPE(PreloadSceneInstaller, Engine::ComponentInstaller)
public:
    void InstallBindings() override {
        Container& c = GetContainer();
        // Comes from the parent, as no scene binding supplies a Journal; the next line relies on
        // the project having bound one.
        auto* journal = c.TryResolve<Journal>();
        journal->Add(std::string("scene installer sees extra binding: ") +
                     (c.HasBinding<int>("WAMGameContact") ? "yes" : "no"));
        c.BindInterfacesTo<LoginProcessor>().AsCached();
    }
};

class SceneLoaderTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        project_ = std::make_unique<Engine::ProjectContext>();
        GameObject& object = GameObject::Create("ProjectContext");
        object.SetActive(false);
        object.AddComponent<ProjectInstaller>().journal = &journal_;
        Engine::DontDestroyOnLoad(object);
        project_->Run(&object);
        project_->Scenes().AddSceneToBuild("StartScene", [](Engine::ContainerContext& context) {
            GameObject& root = context.GetGameObject();
            context.installers.push_back(&root.AddComponent<PreloadSceneInstaller>());
            GameObject::Create("EnterGame", root).AddComponent<EnterGame>();
        });
        project_->Scenes().AddSceneToBuild("GameScene", nullptr);
    }
    void TearDown() override {
        // The project ends before the engine fixture it runs on. After a test that already reset
        // it, this does nothing.
        project_.reset();
        EngineTest::TearDown();
    }
    Journal journal_;
    std::unique_ptr<Engine::ProjectContext> project_;
};

TEST_F(SceneLoaderTest, ExtraBindingsFirstThenInstallersThenInjectionThenAwakeThenStart) {
    EXPECT_THAT(journal_.lines, ElementsAre("init AudioController", "init RedDotFacade"));
    journal_.lines.clear();
    std::vector<std::string> loaded;
    auto listener = project_->Scenes().AddSceneLoadedListener(
        [&loaded](Engine::Scene& scene) { loaded.push_back(scene.GetName()); });
    auto op = project_->Scenes().LoadSceneAsync(
        "StartScene", [](Container& c) { c.BindValue(102001003).WithId("WAMGameContact"); });
    EXPECT_TRUE(op.isDone);
    ASSERT_NE(op.scene.Get(), nullptr);
    // The installer's line is written while the container is being built, Awake already sees the
    // injected 102001003, and LoginProcessor is initialized last, when the container starts after
    // activation.
    EXPECT_THAT(journal_.lines, ElementsAre("scene installer sees extra binding: yes",
                                            "EnterGame.Awake contact 102001003", "init LoginProcessor"));
    EXPECT_THAT(loaded, ElementsAre("StartScene"));
    Container* scene = project_->Scenes().SceneContainer("StartScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Parent(), &project_->GetContainer());
    // Without a bus of its own the scene uses the project's.
    EXPECT_EQ(&scene->Resolve<Engine::SignalBus>(), &project_->GetContainer().Resolve<Engine::SignalBus>());
    EXPECT_EQ(&project_->GetContainer().Resolve<Engine::SceneLoader>(), &project_->Scenes());
}

TEST_F(SceneLoaderTest, UnloadingRunsTheObjectsCallbacksThenEndsTheContainer) {
    project_->Scenes().LoadSceneAsync("GameScene");  // stays: the last loaded scene cannot go
    project_->Scenes().LoadSceneAsync("StartScene",
                                      [](Container& c) { c.BindValue(1).WithId("WAMGameContact"); });
    journal_.lines.clear();
    EXPECT_TRUE(project_->Scenes().UnloadScene("StartScene"));
    Frame();  // memory of destroyed objects is released by the frame's end at the latest
    EXPECT_THAT(journal_.lines, ElementsAre("EnterGame.OnDestroy", "dispose LoginProcessor"));
    EXPECT_EQ(project_->Scenes().SceneContainer("StartScene"), nullptr);
    EXPECT_THAT(project_->Scenes().ScenesInBuild(), ElementsAre("StartScene", "GameScene"));
}

TEST_F(SceneLoaderTest, SceneContainersEndBeforeTheProjectContainer) {
    project_->Scenes().LoadSceneAsync("StartScene",
                                      [](Container& c) { c.BindValue(1).WithId("WAMGameContact"); });
    journal_.lines.clear();
    project_.reset();  // the start-up ends the project first: the scenes' containers go first
    // Disposal runs in reverse: the scene's service, then the project's two in the opposite order
    // of their initialization. The match is exact, so an EnterGame.OnDestroy line written during
    // the reset would fail the test.
    EXPECT_THAT(journal_.lines,
                ElementsAre("dispose LoginProcessor", "dispose RedDotFacade", "dispose AudioController"));
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsLoggedAndLoadsNothing) {
    // A failed load is finished as well, so callers tell failure by the empty scene and not by
    // isDone.
    auto op = project_->Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op.isDone);
    EXPECT_EQ(op.scene.Get(), nullptr);
    EXPECT_TRUE(
        log_.Contains(Engine::LogLevel::Error, "[SceneLoader]The scene 'Nowhere' is not in the build"));
}

}  // namespace
