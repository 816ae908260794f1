/*
 * Checks the object tree from the outside: handles, lookups by name, path and type, sibling order,
 * reparenting, and moves between scenes. Many tests start from one small tree that holds duplicate
 * names on purpose, so a lookup has to show which match it prefers. Destroys are checked both
 * before and after the frame that carries them out, since a queued destroy leaves the object in
 * place until then.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Engine {
namespace {

struct Marker : Component {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
struct Other : Component {};
// Shows that a query for Marker also matches a type derived from it.
struct DerivedMarker : Marker {};

class SceneGraphTest : public Testing::EngineTest {
protected:
    // Root
    //  ├─ Panel
    //  │   ├─ Button
    //  │   └─ Label
    //  └─ Panel        (second one, same name)
    //      └─ Button
    void BuildTree() {
        // The engine owns these objects and the fixture keeps plain pointers. After a test
        // destroys part of the tree, the pointers into that part must not be followed; use a Ref
        // for that.
        root = &GameObject::Create("Root");
        panel = &GameObject::Create("Panel", *root);
        button = &GameObject::Create("Button", *panel);
        label = &GameObject::Create("Label", *panel);
        panel2 = &GameObject::Create("Panel", *root);
        button2 = &GameObject::Create("Button", *panel2);
    }
    std::vector<std::string> ChildNames(const GameObject& g) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g.ChildCount(); ++i) out.push_back(g.GetChild(i).GetName());
        return out;
    }
    // Null until a test calls BuildTree.
    GameObject *root{}, *panel{}, *button{}, *label{}, *panel2{}, *button2{};
};

TEST_F(SceneGraphTest, HandlesToDestroyedObjectsReadEmpty) {
    BuildTree();
    Marker& m = button->AddComponent<Marker>();
    const Ref<GameObject> panelRef(panel), buttonRef(button);
    const Ref<Marker> markerRef(&m);

    Destroy(*panel);  // at the end of the frame: still there until then
    EXPECT_TRUE(panelRef);
    EXPECT_TRUE(markerRef);
    Frame();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(buttonRef);  // children go with their parent
    EXPECT_FALSE(markerRef);
    // With the first Panel gone, the same name now leads to the second one.
    EXPECT_EQ(root->FindChild("Panel"), panel2);

    const Ref<GameObject> labelLess(panel2);
    DestroyImmediate(*panel2);
    EXPECT_FALSE(labelLess);
    // A new object may reuse the slot or the memory; old handles stay empty.
    GameObject& fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(labelLess);
    // A handle made for the new object works even if it took over the place of an old one.
    EXPECT_EQ(Ref<GameObject>(&fresh).Get(), &fresh);
}

TEST_F(SceneGraphTest, DestroyedComponentIsGoneFromItsObject) {
    GameObject& go = GameObject::Create("A");
    Marker& m = go.AddComponent<Marker>();
    const Ref<Marker> ref(&m);
    Destroy(m);
    EXPECT_EQ(go.GetComponent<Marker>(), &m);  // until the flush
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
    // The component has left the object's list and is not merely hidden from lookups.
    EXPECT_EQ(go.ComponentCount(), 0u);
}

TEST_F(SceneGraphTest, FindsByNamePathAndTree) {
    BuildTree();
    EXPECT_EQ(root->FindChild("Panel"), panel);     // first in child order
    EXPECT_EQ(root->FindChild("panel"), nullptr);   // ordinal
    EXPECT_EQ(root->FindChild("Button"), nullptr);  // direct children only
    EXPECT_EQ(root->FindByPath("Panel/Label"), label);
    // Empty path segments are skipped, so doubled and trailing slashes change nothing.
    EXPECT_EQ(root->FindByPath("Panel//Label/"), label);
    EXPECT_EQ(root->FindByPath("Panel/Missing"), nullptr);
    // An empty path finds nothing; it does not mean the object itself.
    EXPECT_EQ(root->FindByPath(""), nullptr);
    EXPECT_EQ(root->FindInTree("Root"), root);      // the root itself is searched
    EXPECT_EQ(root->FindInTree("Button"), button);  // depth first
    EXPECT_EQ(panel2->FindInTree("Button"), button2);

    EXPECT_EQ(root->GetFullName(), "/Root");
    // Full names are not unique: the button under the first Panel has this same one.
    EXPECT_EQ(button2->GetFullName(), "/Root/Panel/Button");
    EXPECT_EQ(&button->GetRoot(), root);
}

TEST_F(SceneGraphTest, FindInScenesSeesOnlyActiveObjects) {
    BuildTree();
    EXPECT_EQ(GameObject::Find("Label"), label);
    // The first segment of a path names a root object, and the leading slash is optional.
    EXPECT_EQ(GameObject::Find("/Root/Panel/Label"), label);
    EXPECT_EQ(GameObject::Find("Root/Panel/Label"), label);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Label"), nullptr);
    // A name search passes over the inactive Button that comes first in the tree and goes on to
    // the next match.
    EXPECT_EQ(GameObject::Find("Button"), button2);  // the active one
    // A path hit counts only if the object is active in the hierarchy. Label's own flag is still
    // on, but its parent is off.
    EXPECT_EQ(GameObject::Find("/Root/Panel/Label"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
}

TEST_F(SceneGraphTest, ComponentQueries) {
    BuildTree();
    Marker& rootMarker = root->AddComponent<Marker>(1);
    // Added before the markers, so the order checks below can tell the held order from a grouping
    // by type.
    Other& other = button->AddComponent<Other>();
    Marker& buttonMarker = button->AddComponent<Marker>(2);
    DerivedMarker& derived = button->AddComponent<DerivedMarker>();
    Marker& labelMarker = label->AddComponent<Marker>(3);

    // Held order.
    EXPECT_EQ(button->GetComponents(), (std::vector<Component*>{&other, &buttonMarker, &derived}));
    EXPECT_EQ(button->GetComponents<Marker>(), (std::vector<Marker*>{&buttonMarker, &derived}));
    EXPECT_EQ(button->GetComponent<Marker>(), &buttonMarker);
    Other* out = nullptr;
    // The type to look for is deduced from the pointer passed in.
    EXPECT_TRUE(button->TryGetComponent(out));
    EXPECT_EQ(out, &other);
    // Returns the existing component, so the count stays at 3.
    EXPECT_EQ(&button->GetOrAddComponent<Other>(), &other);
    EXPECT_EQ(button->ComponentCount(), 3u);

    // In parent excludes the object itself.
    EXPECT_EQ(button->GetComponentInParent<Marker>(), &rootMarker);
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
    // A query made through a component also begins at the parent of its object. The Other on the
    // same button is therefore not found.
    EXPECT_EQ(buttonMarker.GetComponentInParent<Other>(), nullptr);

    // In children includes the object itself, pre-order; inactive ones only on request.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), &rootMarker);
    EXPECT_EQ(panel->GetComponentInChildren<Marker>(), &buttonMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(),
              (std::vector<Marker*>{&rootMarker, &buttonMarker, &derived, &labelMarker}));
    button->SetActive(false);
    EXPECT_EQ(panel->GetComponentInChildren<Marker>(), &labelMarker);
    EXPECT_EQ(panel->GetComponentInChildren<Marker>(true), &buttonMarker);
    // Four markers less the two on the inactive button.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);

    // Scene-wide.
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);  // its object is inactive
    EXPECT_EQ(FindObjectOfType<Other>(true), &other);
    // The result follows tree order, and the two markers on the inactive button are left out.
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{&rootMarker, &labelMarker}));
}

TEST_F(SceneGraphTest, SiblingOrder) {
    GameObject& parent = GameObject::Create("P");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, parent);
    GameObject& a = *parent.FindChild("a");
    GameObject& d = *parent.FindChild("d");
    EXPECT_EQ(d.GetSiblingIndex(), 3);
    // Moving a child closes the gap it leaves: a, b, c, d becomes b, c, d, a.
    a.SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "d", "a"}));
    d.SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"d", "b", "c", "a"}));
    d.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "a", "d"}));
    // A negative index is clamped to 0, so a moves to the front.
    a.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(parent.GetLastChild(), &d);
}

TEST_F(SceneGraphTest, ReparentingKeepsTheTreeSound) {
    BuildTree();
    // Accepting either call would make a cycle, cutting the subtree off from its scene. SetParent
    // reports false and leaves the tree as it was.
    EXPECT_FALSE(panel->SetParent(button));  // into its own subtree
    EXPECT_FALSE(root->SetParent(root));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "own descendant"));
    EXPECT_EQ(panel->GetParent(), root);

    EXPECT_TRUE(button->SetParent(panel2));
    // Siblings may share a name.
    EXPECT_EQ(ChildNames(*panel2), (std::vector<std::string>{"Button", "Button"}));
    EXPECT_TRUE(button->IsDescendantOf(*root));
    // A null parent makes the object a root of its scene.
    EXPECT_TRUE(button->SetParent(nullptr));
    EXPECT_EQ(button->GetParent(), nullptr);
    EXPECT_EQ(&button->GetScene(), &Scenes().GetActiveScene());
    EXPECT_EQ(button->GetFullName(), "/Button");

    panel2->SetActive(false);
    EXPECT_TRUE(button->SetParent(panel2));
    // The object keeps its own flag; only the state in the hierarchy follows the inactive parent.
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(button->ActiveInHierarchy());
}

TEST_F(SceneGraphTest, ScenesAndObjectsThatSurviveLoads) {
    Scene& main = Scenes().GetActiveScene();
    EXPECT_EQ(main.GetName(), "Main");
    Scene& game = Scenes().CreateScene("Game");
    GameObject& kept = GameObject::Create("Kept", game);
    GameObject& child = GameObject::Create("Child", kept);
    GameObject& lost = GameObject::Create("Lost", game);
    const Ref<GameObject> keptRef(&kept), lostRef(&lost);

    DontDestroyOnLoad(child);  // not a root: refused
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "only works on root objects"));
    EXPECT_EQ(&child.GetScene(), &game);
    DontDestroyOnLoad(kept);
    // The child moves along with its root, so its scene changes too.
    EXPECT_TRUE(child.GetScene().IsSurvivorScene());

    // Makes the scene about to be unloaded the active one, so that the unload has to choose
    // another.
    EXPECT_TRUE(Scenes().SetActiveScene(game));
    // The survivor scene already holds an object here but is not listed among the loaded scenes.
    EXPECT_EQ(Scenes().GetLoadedScenes(), (std::vector<Scene*>{&main, &game}));
    const Ref<Scene> gameRef(&game);
    ASSERT_TRUE(Scenes().UnloadScene(game));
    EXPECT_FALSE(gameRef);
    EXPECT_FALSE(lostRef);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(&Scenes().GetActiveScene(), &main);
    EXPECT_EQ(GameObject::Find("Child"), &child);  // survivors are found too
    EXPECT_FALSE(Scenes().UnloadScene(main));      // the last loaded scene stays
    EXPECT_EQ(Scenes().FindScene("Game"), nullptr);
}

}  // namespace
}  // namespace Engine
