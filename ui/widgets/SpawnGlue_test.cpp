/*
 * Runs the spawn glue against a real pool and container, and the floating texts on top of the same
 * fixture. The fixture supplies an inactive Badge template, a list object as parent, and a
 * container that holds one string. Pools are made on inactive objects, so a test can add,
 * configure and inject components first and then activate the object to run Awake. Results are
 * read from the copies themselves, and destruction is seen through an Engine::Ref that turns null.
 */
#include "ui/widgets/SpawnGlue.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/TweenDriver.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Text.h"
#include "ui/widgets/FloatingText.h"

namespace Brevant::UI::Testing {
// What the injector's container hands to the copies it makes.
class Badge : public Engine::Component {
    ENGINE_TYPE(Badge, Engine::Component)
public:
    // The label comes only from the container, so a copy labelled "injected" proves that it was
    // made through injection and not plainly copied.
    void Construct(std::string label) { this->label = std::move(label); }
    std::string label;
};
}  // namespace Brevant::UI::Testing

ENGINE_INJECTABLE(Brevant::UI::Testing::Badge);

namespace Brevant::UI {
namespace {

using Testing::Badge;

class SpawnGlueTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        container.BindValue(std::string("injected"));
        container.Start();
        prefab = &Engine::GameObject::Create("Badge");
        // Keeps the template asleep, and makes the later ActiveSelf checks meaningful: a copy is
        // active only if something activated it.
        prefab->SetActive(false);
        prefab->AddComponent<Badge>();
        list = &Engine::GameObject::Create("List");
    }
    void TearDown() override {
        // The fixture's own objects go before the base class takes the scene down.
        Engine::DestroyImmediate(*prefab);
        Engine::DestroyImmediate(*list);
        UiTest::TearDown();
    }
    // With `recycle` false, Despawn goes through the destroy hook, which the injector and
    // preloader tests need.
    Engine::SpawnPool& MakePool(const std::string& name, bool recycle) {
        Engine::GameObject& go = Engine::GameObject::Create(name, *list);
        go.SetActive(false);
        auto& pool = go.AddComponent<Engine::SpawnPool>();
        pool.recycle = recycle;
        return pool;
    }

    Engine::Container container;
    Engine::GameObject* prefab = nullptr;
    Engine::GameObject* list = nullptr;
};

TEST_F(SpawnGlueTest, TheInjectorMakesInjectedCopiesAndDestroysThemWhenLetGo) {
    Engine::SpawnPool& pool = MakePool("Pool", false);
    SpawnPoolInjector& injector = pool.GetGameObject().AddComponent<SpawnPoolInjector>();  // pool taken from its object
    container.Inject(injector);
    // Runs Awake, which finds the unset pool on the same object and installs the hooks.
    pool.GetGameObject().SetActive(true);
    EXPECT_EQ(injector.pool.Get(), &pool);
    Engine::GameObject* copy = pool.Spawn(*prefab, {5, 6, 0}, Engine::Quaternion::Identity(), list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Badge>()->label, "injected");
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{5, 6, 0}));
    // The plain pointer can't be tested after destruction; the Ref can.
    const Engine::Ref<Engine::GameObject> gone(copy);
    pool.Despawn(*copy);
    // Destruction isn't immediate, so a frame must pass before the Ref is checked.
    Frame();
    EXPECT_EQ(gone.Get(), nullptr);

    Engine::GameObject& bare = Engine::GameObject::Create("Bare", *list);
    // This object is already active, so Awake runs as the component is added and warns that there
    // is no pool.
    bare.AddComponent<SpawnPoolInjector>();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[SpawnPoolInjector]Bare"));
}

TEST_F(SpawnGlueTest, ThePreloaderHandsOutItsLastPreparedCopyFirstAndKeepsWhatItHandedOut) {
    Engine::SpawnPool& pool = MakePool("Pool", false);
    auto& preloader = pool.GetGameObject().AddComponent<SpawnPoolPreloader>();
    preloader.pool = Engine::Ref<Engine::SpawnPool>(&pool);
    Engine::GameObject& shelf = Engine::GameObject::Create("Prepared", *list);
    preloader.PreloadedParent = Engine::Ref<Engine::Transform>(&shelf.GetTransform());
    SpawnPoolPreloader::PreloadSetting setting;
    setting.Prefab = Engine::Ref<Engine::GameObject>(prefab);
    // Neither Make nor TakeBack reads Amount; the two copies the test hands out are the ones
    // listed by hand below.
    setting.Amount = 2;
    std::vector<Engine::GameObject*> prepared;
    for (const char* name : {"A", "B"}) {
        Engine::GameObject& copy = Engine::GameObject::Create(name, shelf);
        copy.SetActive(false);
        prepared.push_back(&copy);
        setting.Preloaded.emplace_back(&copy);
    }
    // Stores a copy of the setting, so its lists must be filled before this point.
    preloader.settings.push_back(setting);
    container.Inject(preloader);
    pool.GetGameObject().SetActive(true);

    Engine::GameObject* first = pool.Spawn(*prefab, list);
    EXPECT_EQ(first, prepared[1]) << "the last prepared copy";
    EXPECT_TRUE(first->ActiveSelf());
    // Make doesn't touch the parent; the move from the shelf to the list happens in the pool.
    EXPECT_EQ(first->GetParent(), list);
    Engine::GameObject* second = pool.Spawn(*prefab, list);
    EXPECT_EQ(second, prepared[0]);
    Engine::GameObject* made = pool.Spawn(*prefab, list);  // none prepared left: a new copy
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Badge>()->label, "injected");

    pool.Despawn(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetParent(), &shelf);
    // Both prepared copies were out, so the returned one is alone in Preloaded and comes straight
    // back.
    EXPECT_EQ(pool.Spawn(*prefab, list), first) << "a copy just taken back is the next one handed out";
    const Engine::Ref<Engine::GameObject> extra(made);
    pool.Despawn(*made);
    Frame();
    EXPECT_EQ(extra.Get(), nullptr) << "a copy no setting handed out is destroyed";
}

// No hooks are installed here, so the pool works with its own way of making and keeping copies.
TEST_F(SpawnGlueTest, TheHelperSpawnsTheDefaultTemplateAsTheLastChild) {
    Engine::SpawnPool& pool = MakePool("Pool", true);
    pool.GetGameObject().SetActive(true);
    auto& helper = list->AddComponent<SpawnHelper>();
    helper.pool = Engine::Ref<Engine::SpawnPool>(&pool);
    helper.prefab = Engine::Ref<Engine::GameObject>(prefab);
    Engine::GameObject& parent = Engine::GameObject::Create("Parent", *list);
    // Takes child place 0, so the two spawned copies must land at 1 and 2.
    Engine::GameObject::Create("Header", parent);
    helper.parent = Engine::Ref<Engine::Transform>(&parent.GetTransform());
    Badge* a = helper.Spawn<Badge>();
    Badge* b = helper.Spawn<Badge>(prefab, {0, 10, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(parent.ChildCount(), 3u);
    EXPECT_EQ(&parent.GetChild(2), &b->GetGameObject());
    EXPECT_EQ(b->GetGameObject().GetTransform().LocalPosition(), (Engine::Vector3{0, 10, 0}));
    helper.Clear();
    EXPECT_EQ(pool.SpawnedCount(), 0);
    // The copy is still spawned; only the lookup of the component on it gives null.
    EXPECT_EQ(helper.Spawn<Engine::Text>(), nullptr) << "no such component on the copy";
}

// Adds what moving texts need: a tween driver on the app's loop and time, a fixed random seed, and
// an inactive text template.
class FloatingTextTest : public SpawnGlueTest {
protected:
    void SetUp() override {
        SpawnGlueTest::SetUp();
        tweens.emplace(App().Loop(), App().GetTime(), Engine::TweenManager::Default());
        // A fixed seed makes the random draws, and so the whole run, repeatable.
        Engine::Random::Global().SetSeed(42);
        Engine::RectTransform& floating = Make("Floating", {200, 60});
        floating.GetGameObject().SetActive(false);
        auto& label = floating.GetGameObject().AddComponent<Engine::Text>();
        floating.GetGameObject().AddComponent<UIFloatingText>().text = Engine::Ref<Engine::Text>(&label);
        template_ = &floating.GetGameObject();
    }
    void TearDown() override {
        // Tweens are stopped before the driver and the template go, so none is left running on
        // destroyed objects. The driver in turn goes before the base class tears down the app
        // whose loop it was given.
        Engine::TweenManager::Default().KillAll();
        tweens.reset();
        Engine::DestroyImmediate(*template_);
        SpawnGlueTest::TearDown();
    }
    std::optional<Engine::TweenDriver> tweens;
    Engine::GameObject* template_ = nullptr;
};

TEST_F(FloatingTextTest, TextsRiseAndFadeEachWithItsOwnDrawsThenGoBackToThePool) {
    Engine::RectTransform& widget = Make("Points", {300, 300});
    auto& pool = widget.GetGameObject().AddComponent<Engine::SpawnPool>();
    auto& generator = widget.GetGameObject().AddComponent<UIFloatingTextGenerator>();
    generator.pfbFloating = Engine::Ref<Engine::GameObject>(template_);
    generator.moveXRange = {-50, 50};
    // Both ends are positive, so every text must move upwards; the check on p1.y relies on it.
    generator.moveYRange = {80, 120};
    generator.durationRange = {0.5f, 1};
    generator.startScaleRange = {0.8f, 1};
    generator.endScaleRange = {1.2f, 1.5f};

    UIFloatingText* one = generator.Generate("+2");
    UIFloatingText* two = generator.Generate("+3");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->text.Get()->GetText(), "+2");
    EXPECT_EQ(&one->GetGameObject().GetTransform().GetParent()->GetGameObject(), &widget.GetGameObject());
    // Read before any frame runs, so it is still the drawn start scale, between 0.8 and 1.
    const float startOne = one->GetGameObject().GetTransform().LocalScale().x;
    EXPECT_GE(startOne, 0.8f);
    EXPECT_LE(startOne, 1.0f);
    // Stops partway, while both texts are still moving and fading.
    Frames(15);
    const Engine::Vector3 p1 = one->GetGameObject().GetTransform().LocalPosition();
    const Engine::Vector3 p2 = two->GetGameObject().GetTransform().LocalPosition();
    EXPECT_NE(p1, p2) << "two texts move independently";
    EXPECT_GT(p1.y, 0);
    EXPECT_LT(one->text.Get()->GetAlpha(), 1.0f);
    Frames(50);  // past the longest duration
    EXPECT_EQ(pool.SpawnedCount(), 0);
    // Both texts wait in the pool for reuse instead of being destroyed.
    EXPECT_EQ(pool.WaitingCount(), 2);
}

}  // namespace
}  // namespace Brevant::UI
