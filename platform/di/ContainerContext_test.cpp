/*
 * Checks that copies of templates are injected before they wake up, and that a context inside a
 * copy gets its own container. The fixture's scene container binds a journal, a tip service and an
 * int; views take these as fields and write to the journal on Awake. Tests then compare which
 * container answered: the scene's, or a child's that binds the same type again or binds it for one
 * class.
 */
#include "platform/di/ContainerContext.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/di/Container.h"
#include "platform/di/TemplateFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace {

using Engine::Component;
using Engine::Container;
using Engine::GameObject;
using Engine::Ref;
using testing::ElementsAre;

struct Journal {
    std::vector<std::string> lines;
};

class TipService final {
    ENGINE_TYPE(TipService)
    explicit TipService(std::string n = {}) : name(std::move(n)) {}
    std::string name;
};

// Writes, on Awake, whether it was injected by then.
class TipView : public Component {
    ENGINE_TYPE(TipView, Component)
public:
    Journal* journal = nullptr;
    TipService* tips = nullptr;
    int timerId = 0;
    std::string label;
    static void DescribeType(Engine::TypeBuilder<TipView>& t) { t.Field("label", &TipView::label); }
    static void InjectFields(Engine::FieldInjection<TipView>& f) {
        f.Field(&TipView::journal).Field(&TipView::tips).Optional(&TipView::timerId);
    }

protected:
    // Uses journal unchecked, so a view has to be injected before it wakes. Templates and their
    // plain copies stay inactive for this reason.
    void Awake() override {
        journal->lines.push_back(label + ".Awake " + (tips ? tips->name : "uninjected"));
    }
};
ENGINE_INJECTABLE(TipView);  // copies are made from the template's description, never named

// Adds no fields: the base's InjectFields fills it. Its separate class is what a conditional
// binding can select.
class ClueHintButton final : public TipView {
    ENGINE_TYPE(ClueHintButton, TipView)
};
ENGINE_INJECTABLE(ClueHintButton);

// A screen's own small container: the hint button's timer id.
class ClueInstaller final : public Engine::ComponentInstaller {
    ENGINE_TYPE(ClueInstaller, Engine::ComponentInstaller)
public:
    // For a plain TipView the condition fails, so this int is invisible and the request goes on to
    // the parent container.
    void InstallBindings() override { GetContainer().BindValue(30001).WhenInjectedInto<ClueHintButton>(); }
};

class ContainerContextTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Bound by reference and not owned. journal_ is declared before scene_, so it is destroyed
        // after the container that refers to it.
        scene_.BindInstance(journal_);
        scene_.Bind<TipService>().FromValue(TipService{"scene tips"});
        // The general int: it fills timerId wherever no nearer binding matches.
        scene_.BindValue(5);
        // Until Start, injections are only queued, and copies made by the tests would come back
        // unfilled.
        scene_.Start();
    }
    // An inactive template: its own components never wake up.
    GameObject& MakeTemplate(const std::string& name) {
        GameObject& t = GameObject::Create(name);
        // Switched off before any component is added, so the views added later do not run Awake
        // without a journal.
        t.SetActive(false);
        return t;
    }
    Journal journal_;
    Container scene_;
};

TEST_F(ContainerContextTest, TemplateCopiesAreInjectedBeforeTheyWakeUp) {
    GameObject& screen = MakeTemplate("Screen");
    screen.AddComponent<TipView>().label = "root";
    GameObject& hidden = GameObject::Create("Hidden", screen);
    hidden.AddComponent<TipView>().label = "hidden";
    hidden.SetActive(false);  // injected all the same, wakes up later
    GameObject* copy = scene_.InstantiateTemplate(screen);
    ASSERT_NE(copy, nullptr);
    // The copy is inactive like its source, so the root view wakes only here, after injection.
    // Hidden is switched off itself and adds no line to the journal.
    copy->SetActive(true);
    EXPECT_THAT(journal_.lines, ElementsAre("root.Awake scene tips"));
    EXPECT_EQ(copy->FindChild("Hidden")->GetComponent<TipView>()->tips->name, "scene tips");
    // A plain copy afterwards goes through the previous (empty) hook: nothing is injected.
    GameObject* plain = Engine::Instantiate(screen);
    EXPECT_EQ(plain->GetComponent<TipView>()->tips, nullptr);
}

TEST_F(ContainerContextTest, ComponentCounterpartOfATemplate) {
    GameObject& screen = MakeTemplate("Screen");
    GameObject& child = GameObject::Create("Child", screen);
    TipView& view = child.AddComponent<TipView>();
    auto* copied = dynamic_cast<TipView*>(scene_.InstantiateTemplate(view));
    ASSERT_NE(copied, nullptr);
    // The answer has to be the view in the copy, not the template's own component.
    EXPECT_NE(copied, &view);
    EXPECT_EQ(copied->tips->name, "scene tips");
}

TEST_F(ContainerContextTest, AScreenContextMakesItsSmallContainerUnderTheInjectingOne) {
    GameObject& screen = MakeTemplate("ClueScreen");
    auto& context = screen.AddComponent<Engine::ContainerContext>();
    context.installers.push_back(&screen.AddComponent<ClueInstaller>());
    GameObject& button = GameObject::Create("HintButton", screen);
    // The order matters below: a ClueHintButton is also a TipView, so GetComponents<TipView>()
    // lists it at index 0 and the plain view at index 1.
    button.AddComponent<ClueHintButton>();
    button.AddComponent<TipView>();
    GameObject* copy = scene_.InstantiateTemplate(screen);
    ASSERT_NE(copy, nullptr);
    Container* small = copy->GetComponent<Engine::ContainerContext>()->GetContainer();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Parent(), &scene_);
    // Build alone leaves a container unstarted, so this shows that instantiation also started it.
    EXPECT_TRUE(small->IsStarted());
    GameObject* copiedButton = copy->FindChild("HintButton");
    EXPECT_EQ(copiedButton->GetComponent<ClueHintButton>()->timerId, 30001);  // for that class only
    EXPECT_EQ(copiedButton->GetComponents<TipView>()[1]->timerId, 5);         // from the scene
    // The small container binds no TipService, so the request reaches the parent and yields the
    // very same object, not a copy.
    EXPECT_EQ(copiedButton->GetComponent<ClueHintButton>()->tips, &scene_.Resolve<TipService>());
    // The template's own context was never built: only copies are.
    EXPECT_EQ(context.GetContainer(), nullptr);
}

class TipViewFactory final : public Engine::TemplateFactory<TipView> {
    ENGINE_TYPE(TipViewFactory)
};

TEST_F(ContainerContextTest, TemplateFactoryCopiesThroughItsContainer) {
    GameObject& screen = MakeTemplate("Dialog");
    screen.AddComponent<TipView>().label = "dialog";
    // Declared after the fixture's scene_ and local to the test, so the child ends before its
    // parent.
    Container child(&scene_);
    child.Bind<Engine::IFactory<TipView*(const GameObject&)>>().To<TipViewFactory>().AsCached();
    // Hides the scene's service: the nearest container with a match answers, so the dialog gets
    // "dialog tips" rather than "scene tips".
    child.Bind<TipService>().FromValue(TipService{"dialog tips"});
    child.Start();
    TipView* dialog = child.Resolve<Engine::IFactory<TipView*(const GameObject&)>>().Create(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tips->name, "dialog tips");
    // The label comes from the template, because DescribeType lists it; tips is not listed there
    // and comes from injection.
    EXPECT_EQ(dialog->label, "dialog");
}

class ConfigContainer final : public Component {
    ENGINE_TYPE(ConfigContainer, Component)
};
class ProjectLikeInstaller final : public Engine::ComponentInstaller {
    ENGINE_TYPE(ProjectLikeInstaller, Engine::ComponentInstaller)
public:
    void InstallBindings() override {
        // Binds the component already present on the installer's object, so the container refers
        // to it and the scene graph keeps its lifetime.
        GetContainer().Bind<ConfigContainer>().FromComponentOn(GetGameObject()).AsSingle();
    }
};

TEST_F(ContainerContextTest, ComponentOnTheInstallersOwnObject) {
    GameObject& project = GameObject::Create("Project");
    ConfigContainer& configs = project.AddComponent<ConfigContainer>();
    project.AddComponent<ProjectLikeInstaller>();
    auto& context = project.AddComponent<Engine::ContainerContext>();  // no list: the object's installers
    Container& c = context.Run(scene_);
    EXPECT_EQ(&c.Resolve<ConfigContainer>(), &configs);
    // After this call configs refers to a destroyed object and must not be used. The binding
    // remains but holds null: TryResolve answers null, where Resolve would raise ContainerError.
    Engine::DestroyImmediate(configs);
    EXPECT_EQ(c.TryResolve<ConfigContainer>(), nullptr);  // gone with its object
}

}  // namespace
