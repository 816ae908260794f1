/*
 * Drives the pool through its public calls and checks what it hands out, takes back and counts.
 * The fixture makes a pool, a hidden template and a parent object; a test spawns from the
 * template, despawns, and compares the copies and counters. Frames lets engine time pass, which is
 * how the delayed despawns come due. The tests also cover the make and destroy hooks, a pool
 * authored in a JSON template, and the layout of a reused rect copy.
 */
#include "platform/spawn/SpawnPool.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/content/TemplateLoader.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// GoogleTest builds a new fixture object for each test, so no spawned copy or pool setting carries
// over through these pointers.
class SpawnPoolTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the lines below already create scene objects.
        EngineTest::SetUp();
        pool_ = &GameObject::Create("Pool").AddComponent<SpawnPool>();
        prefab_ = &GameObject::Create("Bubble");
        // The template is hidden while the tests expect active copies, so ActiveSelf on a copy
        // cannot just mirror the template.
        prefab_->SetActive(false);
        parent_ = &GameObject::Create("Parent");
        // With one child already there, first and last place differ, so the GetLastChild checks
        // mean something.
        GameObject::Create("Sibling", *parent_);
    }
    SpawnPool* pool_ = nullptr;
    GameObject* prefab_ = nullptr;
    GameObject* parent_ = nullptr;
};

TEST_F(SpawnPoolTest, SpawnsAsLastChildAndReusesDespawnedCopies) {
    GameObject* a = pool_->Spawn(*prefab_, parent_);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(parent_->GetLastChild(), a);
    EXPECT_TRUE(pool_->IsSpawned(*a));
    EXPECT_FALSE(pool_->IsSpawned(*parent_));
    // The parent was never handed out by the pool, so taking it back is refused.
    EXPECT_FALSE(pool_->Despawn(*parent_));

    EXPECT_TRUE(pool_->Despawn(*a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(pool_->IsSpawned(*a));
    EXPECT_FALSE(pool_->Despawn(*a)) << "a second despawn is refused";
    EXPECT_EQ(pool_->WaitingCount(), 1);

    // This object takes the last place; a reused copy has to go behind it, not back to its earlier
    // place.
    GameObject::Create("Later", *parent_);
    GameObject* b = pool_->Spawn(*prefab_, parent_);
    EXPECT_EQ(b, a) << "the waiting copy is handed out again";
    EXPECT_EQ(parent_->GetLastChild(), b);
    EXPECT_EQ(pool_->WaitingCount(), 0);

    // A waiting copy destroyed behind the pool's back is skipped.
    pool_->Despawn(*b);
    // The copy has to be gone before the next Spawn looks through the waiting ones, hence the
    // immediate form.
    DestroyImmediate(*b);
    GameObject* c = pool_->Spawn(*prefab_, parent_);
    // The new copy is not compared with b: a new object may get the address of a destroyed one, so
    // the pointers would prove nothing.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(pool_->IsSpawned(*c));

    // Together with c this makes two copies out, and two waiting after DespawnAll; the destroyed
    // one is not counted.
    pool_->Spawn(*prefab_, parent_);
    EXPECT_EQ(pool_->SpawnedCount(), 2);
    pool_->DespawnAll();
    EXPECT_EQ(pool_->SpawnedCount(), 0);
    EXPECT_EQ(pool_->WaitingCount(), 2);
}

TEST_F(SpawnPoolTest, DespawnAfterADelayOfScaledTime) {
    GameObject* a = pool_->Spawn(*prefab_, parent_);
    EXPECT_TRUE(pool_->DespawnAfter(*a, 0.5f));
    Frames(20);  // 0.33 s
    EXPECT_TRUE(pool_->IsSpawned(*a));
    // 32 frames in all are about 0.53 s, just past the 0.5 s delay.
    Frames(12);
    EXPECT_FALSE(pool_->IsSpawned(*a));
    EXPECT_FALSE(pool_->DespawnAfter(*parent_, 1));

    // Despawned early: the timer is dropped and does not catch the copy's next life.
    GameObject* b = pool_->Spawn(*prefab_, parent_);
    // 0.1 s is about 6 frames, so a timer left over from this life would fire well within the 12
    // frames below.
    pool_->DespawnAfter(*b, 0.1f);
    pool_->Despawn(*b);
    GameObject* again = pool_->Spawn(*prefab_, parent_);
    Frames(12);
    EXPECT_TRUE(pool_->IsSpawned(*again));
}

TEST_F(SpawnPoolTest, HooksMakeAndTakeBackCopiesPoolHooksBeforeGlobalOnes) {
    std::vector<std::string> calls;
    // The setter returns the hook that was in place; it is kept to be put back at the end.
    auto previousMake = SpawnPool::SetGlobalMakeHook([&](const GameObject& prefab, Vector3 p, Quaternion) {
        calls.push_back("global make");
        GameObject& go = GameObject::Create(prefab.GetName() + " (made)");
        go.SetActive(false);  // a copy of the hidden template, as the container's hook makes it
        go.GetTransform().SetLocalPosition(p);
        return &go;
    });
    auto previousDestroy = SpawnPool::SetGlobalDestroyHook([&](GameObject& go) {
        calls.push_back("global destroy");
        Destroy(go);
    });
    // Without reuse, Despawn passes the copy to the destroy hook, which puts "global destroy" in
    // the list.
    pool_->recycle = false;
    GameObject* a = pool_->Spawn(*prefab_, Vector3{1, 2, 3}, Quaternion::Identity(), parent_);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "Bubble (made)");
    EXPECT_TRUE(a->ActiveSelf()) << "handed out shown";
    EXPECT_EQ(a->GetParent(), parent_);
    // The position is local, so its y of 2 must survive the move under the parent.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().y, 2);
    pool_->Despawn(*a);

    // The pool's own hook makes nothing here. Spawn then returns null, and the list shows no
    // second "global make", so there is no fallback to the global hook.
    pool_->SetMakeHook([&](const GameObject&, Vector3, Quaternion) {
        calls.push_back("pool make");
        return static_cast<GameObject*>(nullptr);
    });
    EXPECT_EQ(pool_->Spawn(*prefab_, parent_), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"global make", "global destroy", "pool make"}));
    // The hooks are process-wide and refer to the local list, so they must not stay set after this
    // test returns.
    SpawnPool::SetGlobalMakeHook(std::move(previousMake));
    SpawnPool::SetGlobalDestroyHook(std::move(previousDestroy));
}

TEST_F(SpawnPoolTest, TemplatesAuthorAPoolThatLetsCopiesGo) {
    std::vector<ContentError> errors;
    auto built = TemplateLoader::Build(
        R"({"template": 1, "root": {"name": "Effects", "components": [
             {"$type": "SpawnPool", "fields": {"recycle": false}}]}})",
        "templates/Effects.json", nullptr, &errors);
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    // The message reads errors[0] only when the expectation fails, that is, when the list has an
    // entry.
    EXPECT_TRUE(errors.empty()) << errors[0].ToString();
    auto* root = dynamic_cast<GameObject*>(built->Get());
    ASSERT_NE(root, nullptr);
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    SpawnPool* pool = copy->GetComponent<SpawnPool>();
    ASSERT_NE(pool, nullptr);
    // The field defaults to true, so false can only come from the template, through both the build
    // and the copy.
    EXPECT_FALSE(pool->recycle);
    GameObject* bubble = pool->Spawn(*prefab_, parent_);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(pool->Despawn(*bubble));
    EXPECT_EQ(pool->WaitingCount(), 0);
    Destroy(*copy);
    built->destroy();
}

// A rect copy stretched over a parent whose pivot is its top-left corner covers the parent the
// same way when it is handed out again as when it was new.
TEST_F(SpawnPoolTest, AReusedRectCopyCoversItsParentAsANewOneDoes) {
    GameObject& root = GameObject::Create("Root");
    auto& rootRect = root.AddComponent<RectTransform>();
    rootRect.SetSizeDelta({1080, 2340});
    GameObject& holder = GameObject::Create("Holder", root);
    auto& holderRect = holder.AddComponent<RectTransform>();
    holderRect.SetAnchorMin({0, 1});
    holderRect.SetAnchorMax({0, 1});
    holderRect.SetPivot({0, 1});
    holderRect.SetSizeDelta({1080, 1080});
    GameObject& poolObject = GameObject::Create("Pools", root);
    // While it waits, the stretched figure hangs under this object, whose rect differs from the
    // holder's. Anything kept from there would show in the corners.
    poolObject.AddComponent<RectTransform>().SetSizeDelta({0, 0});
    auto& pool = poolObject.AddComponent<SpawnPool>();
    GameObject& figure = GameObject::Create("Figure");
    auto& figureRect = figure.AddComponent<RectTransform>();
    // Anchors from 0 to 1 with no size delta make the figure exactly as large as its parent.
    figureRect.SetAnchorMin({0, 0});
    figureRect.SetAnchorMax({1, 1});
    figureRect.SetSizeDelta({0, 0});
    figure.SetActive(false);

    GameObject* first = pool.Spawn(figure, &holder);
    ASSERT_NE(first, nullptr);
    const auto corners = first->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(corners, holderRect.GetWorldCorners());
    pool.DespawnAll();
    GameObject* again = pool.Spawn(figure, &holder);
    // It must be the same object, or the corners below would be those of a new copy.
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->GetComponent<RectTransform>()->GetWorldCorners(), corners);
}

}  // namespace
}  // namespace Engine
