#include "framework/extensions/TransformExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/world/SpriteRenderer.h"

namespace TK::Extensions {
namespace {

using Engine::GameObject;

class TransformExtensionsTest : public Engine::Testing::UiTest {};

TEST_F(TransformExtensionsTest, FindInParentByTypeLooksOnlyAbove) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", root);
    GameObject& leaf = GameObject::Create("Leaf", middle);
    leaf.AddComponent<Engine::Image>();
    EXPECT_EQ(GameObjectExtensions::FindInParentByType<Engine::Image>(leaf), nullptr)
        << "the object's own component does not count";

    auto& onRoot = root.AddComponent<Engine::Image>();
    middle.SetActive(false);
    EXPECT_EQ(GameObjectExtensions::FindInParentByType<Engine::Image>(leaf), &onRoot)
        << "inactive ancestors too";
    auto& onMiddle = middle.AddComponent<Engine::Image>();
    EXPECT_EQ(GameObjectExtensions::FindInParentByType<Engine::Image>(leaf), &onMiddle) << "the nearest one";
}

TEST_F(TransformExtensionsTest, NamesChildrenAndComponents) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObjectExtensions::CreateChild(a, "B");
    EXPECT_EQ(GameObjectExtensions::GetFullName(a), "/A");
    EXPECT_EQ(GameObjectExtensions::GetFullName(b), "/A/B");

    auto& image = GameObjectExtensions::GetOrAddComponent<Engine::Image>(b);
    EXPECT_EQ(&MonoBehaviourExtensions::GetOrAddComponent<Engine::Image>(image), &image) << "not added twice";
    Engine::Image* found = nullptr;
    EXPECT_TRUE(GameObjectExtensions::TryGetComponent(b, found));
    EXPECT_EQ(found, &image);
    EXPECT_FALSE(GameObjectExtensions::TryGetComponent(a, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(TransformExtensions::HasComponent<Engine::Image>(b.GetTransform()));

    // UI objects answer with their rect transform, plain ones with nothing.
    Engine::RectTransform& ui = Make("Ui");
    EXPECT_EQ(GameObjectExtensions::RTrans(ui.GetGameObject()), &ui);
    EXPECT_EQ(ComponentExtensions::rectTransform(image), GameObjectExtensions::RTrans(b))
        << "an image makes b a UI object";
    auto& renderer = a.AddComponent<Engine::SpriteRenderer>();
    a.GetTransform();
    EXPECT_EQ(ComponentExtensions::rectTransform(renderer), nullptr) << "a plain transform";
    EXPECT_EQ(MonoBehaviourExtensions::RTrans(renderer), nullptr);
}

TEST_F(TransformExtensionsTest, CreateChildKeepsItsWorldPosition) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 20, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObjectExtensions::CreateChild(parent, "Child");
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(Engine::Approximately(child.GetTransform().Position(), Engine::Vector3{0, 0, 0}, 1e-4f));
}

TEST_F(TransformExtensionsTest, DestroyChildrenByNameOrAll) {
    GameObject& list = GameObject::Create("List");
    for (const char* name : {"row", "Row", "row", "header"}) GameObject::Create(name, list);
    TransformExtensions::DestroyChildrenImmediateWithName(list.GetTransform(), "row");
    std::vector<std::string> left;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) left.push_back(list.GetChild(i).GetName());
    EXPECT_EQ(left, (std::vector<std::string>{"Row", "header"})) << "exact names only";
    EXPECT_EQ(TransformExtensions::GetLastChild(list.GetTransform())->GetGameObject().GetName(), "header");

    TransformExtensions::DestroyChildrenImmediate(list.GetTransform());
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_EQ(TransformExtensions::GetLastChild(list.GetTransform()), nullptr);
}

TEST(ComponentExtensionsTest, RemapIsNotClamped) {
    struct Case {
        float value, expected;
    } cases[] = {{5, 50}, {0, 0}, {15, 150}, {-5, -50}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ComponentExtensions::Remap(c.value, 0, 10, 0, 100), c.expected);
}

}  // namespace
}  // namespace TK::Extensions
