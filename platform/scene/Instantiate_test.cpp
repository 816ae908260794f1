/*
 * Checks copying of object trees: which references are redirected, when the hook runs relative to
 * Awake, what the component form returns, and how undescribed components and dying parents are
 * handled. Holder supplies the described fields and writes a line to the fixture's journal
 * whenever it awakes, so tests can compare the order of events. The fixture installs the journal
 * before a test and removes the hook and journal afterwards, since both are shared by the whole
 * process.
 */
#include "platform/scene/Instantiate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing/Recorder.h"

namespace Engine {
namespace {

// A global because Awake cannot reach the fixture; while null, Awake records nothing.
std::vector<std::string>* g_journal = nullptr;

class Holder : public Component {
    ENGINE_TYPE(Holder, Component)

public:
    int count = 0;
    std::string text;
    std::vector<int> values;
    Ref<GameObject> target;
    Ref<Holder> peer;
    int injected = 0;  // not described: set by the instantiate hook
    // Stays -1 until Awake runs, which sets "never awake" apart from 0, "awake before the hook
    // injected anything".
    int injectedSeenInAwake = -1;

    static void DescribeType(TypeBuilder<Holder>& t) {
        t.Field("count", &Holder::count)
            .Field("text", &Holder::text)
            .Field("values", &Holder::values)
            .Field("target", &Holder::target)
            .Field("peer", &Holder::peer);
    }

protected:
    void Awake() override {
        injectedSeenInAwake = injected;
        if (g_journal) g_journal->push_back("Awake " + GetGameObject().GetFullName());
    }
};

// No ENGINE_TYPE of its own: it answers with Component's type and cannot be copied.
class Undescribed : public Component {};

class InstantiateTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_journal = &journal;
    }
    void TearDown() override {
        // The hook is process-wide and may capture the fixture, so it must not outlive the test.
        // The journal pointer is cleared last, so an Awake during the base teardown still has a
        // live journal to write to.
        SetInstantiateHook(nullptr);
        EngineTest::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

// Sets one reference of each kind, to an object and a component inside the tree and to an object
// outside it, so redirecting and keeping are checked in the same copy.
TEST_F(InstantiateTest, CopiesTheTreeAndPointsInnerReferencesIntoTheCopy) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& templ = GameObject::Create("Row");
    GameObject& icon = GameObject::Create("Icon", templ);
    GameObject& hidden = GameObject::Create("Hidden", templ);
    hidden.SetActive(false);
    Holder& rowHolder = templ.AddComponent<Holder>();
    Holder& iconHolder = icon.AddComponent<Holder>();
    rowHolder.count = 7;
    rowHolder.text = "标题";
    rowHolder.values = {1, 2, 3};
    rowHolder.target = &icon;  // inside the tree
    // Points from the row to a component copied later, so it can be redirected only if all copies
    // exist before fields are filled.
    rowHolder.peer = &iconHolder;
    iconHolder.target = &outside;  // outside the tree
    // The enabled flag is not among Holder's described fields; the copy has to carry it over
    // separately.
    iconHolder.SetEnabled(false);

    GameObject* copy = Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Row(Clone)");
    EXPECT_EQ(copy->GetParent(), nullptr);
    ASSERT_EQ(copy->ChildCount(), 2u);
    GameObject& copyIcon = copy->GetChild(0);
    EXPECT_EQ(copyIcon.GetName(), "Icon");  // only the copy's root is renamed
    EXPECT_FALSE(copy->GetChild(1).ActiveSelf());

    auto* c = copy->GetComponent<Holder>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &rowHolder);
    EXPECT_EQ(c->count, 7);
    EXPECT_EQ(c->text, "标题");
    EXPECT_EQ(c->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->target.Get(), &copyIcon);
    EXPECT_EQ(c->peer.Get(), copyIcon.GetComponent<Holder>());
    EXPECT_EQ(copyIcon.GetComponent<Holder>()->target.Get(), &outside);
    EXPECT_FALSE(copyIcon.GetComponent<Holder>()->IsEnabled());
    // The source is untouched.
    EXPECT_EQ(rowHolder.target.Get(), &icon);
}

TEST_F(InstantiateTest, HookSeesTheCopyBeforeAnyAwake) {
    GameObject& templ = GameObject::Create("Dialog");
    GameObject::Create("Body", templ).AddComponent<Holder>();
    templ.SetActive(false);  // a template: asleep
    // Dialog was still active when the Holder was added, so its Awake has already left a line that
    // must not count below.
    journal.clear();

    InstantiateHook previous = SetInstantiateHook([this](GameObject& copy) {
        journal.push_back("hook " + copy.GetFullName());
        // The copy is not active yet while the hook runs, so a search without inactive objects
        // would stop at its root and find nothing.
        for (Holder* h : copy.GetComponentsInChildren<Holder>(true)) h->injected = 42;
    });
    GameObject& parent = GameObject::Create("Canvas");
    // Gives the parent a child beforehand, so the GetLastChild check shows that the copy is
    // appended and not put first.
    GameObject::Create("Existing", parent);
    InstantiateOptions keep;
    keep.keepName = true;
    GameObject* copy = Instantiate(templ, &parent, keep);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(journal.empty() || journal.front() != "Awake /Canvas/Dialog/Body");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"hook /Canvas/Dialog"}));  // the copy is inactive like its source
    EXPECT_EQ(parent.GetLastChild(), copy);

    // The new state flows from the copy's root down to Body, whose Holder now gets its first
    // Awake; that the source's Holder was already awake is not copied.
    copy->SetActive(true);
    EXPECT_EQ(journal.back(), "Awake /Canvas/Dialog/Body");
    // 42 proves the hook came before Awake; the other order would have stored 0.
    EXPECT_EQ(copy->GetComponentInChildren<Holder>()->injectedSeenInAwake, 42);
    // The fixture starts with no hook installed, so the one handed back is empty.
    EXPECT_FALSE(previous);
}

// Copying starts at the object that holds the component, so neither Cell nor its name appears in
// the result.
TEST_F(InstantiateTest, ComponentFormReturnsItsCounterpart) {
    GameObject& templ = GameObject::Create("Cell");
    GameObject& inner = GameObject::Create("Inner", templ);
    Holder& h = inner.AddComponent<Holder>();
    Holder* copy = Instantiate(h);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &h);
    // The component's own object is copied (with its children), not its root.
    EXPECT_EQ(copy->GetGameObject().GetFullName(), "/Inner(Clone)");
}

TEST_F(InstantiateTest, UndescribedComponentIsLeftOutWithAnError) {
    GameObject& templ = GameObject::Create("T");
    // The template form of AddComponent does not look at the reported type, so this succeeds; it
    // is the copying that turns the class away.
    templ.AddComponent<Undescribed>();
    templ.AddComponent<Holder>();
    GameObject* copy = Instantiate(templ);
    // A component that cannot be copied costs only itself: the object and the Holder added after
    // it still arrive.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Undescribed>(), nullptr);
    EXPECT_NE(copy->GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "declare its class with ENGINE_TYPE"));
}

// Separates a parent that is already being destroyed, which refuses the copy, from one whose
// destruction is only scheduled, which accepts it and later takes it along.
TEST_F(InstantiateTest, ParentOnItsWayOutIsRefusedOrTakesTheCopyAlong) {
    GameObject& templ = GameObject::Create("T");
    GameObject& parent = GameObject::Create("P");
    GameObject* madeInOnDestroy = nullptr;
    // The result pointer starts out null, so without this flag the test would also pass if the
    // callback never ran.
    bool tried = false;
    // The Recorder takes a journal, but its entries do not matter here.
    Testing::Journal unused;
    const Ref<GameObject> templRef(&templ);
    parent.AddComponent<Testing::Recorder>(unused, "p").onDestroy = [&](Testing::Recorder& self) {
        tried = true;
        madeInOnDestroy = Instantiate(*templRef.Get(), &self.GetGameObject());
    };
    // Runs onDestroy within this call, at a point where the parent already reports that it is
    // being destroyed.
    DestroyImmediate(parent);
    EXPECT_TRUE(tried);
    EXPECT_EQ(madeInOnDestroy, nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "under destroyed 'P'"));

    GameObject& dying = GameObject::Create("Dying");
    Destroy(dying);  // deferred: still a parent for this frame
    ASSERT_NE(Instantiate(templ, &dying), nullptr);
    // Carries out the scheduled destruction of Dying and its children.
    Frame();
    // The template is named "T", so this name could match only the copy.
    EXPECT_EQ(GameObject::Find("T(Clone)"), nullptr);  // went with its parent
}

}  // namespace
}  // namespace Engine
