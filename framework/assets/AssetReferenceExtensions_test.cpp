/*
 * Checks loads made through asset references against a fixture asset database, stepping frames by
 * hand to pin down when callbacks run and who owns each hold. Most tests share one pattern: start
 * a load through the fixture's helper, advance frames, then read the counters its callbacks
 * filled. The V1 load takes one hold per call, while V2 and manual loads share the reference's own
 * load. The last two tests cover key comparison and the guarded release.
 */
#include "framework/assets/AssetReferenceExtensions.h"

#include <string>

#include <gtest/gtest.h>

#include "framework/assets/AsyncOperationHandleExtensions.h"
#include "framework/testing/AddressableFixture.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/scene/SceneManager.h"

namespace TK::Addressable {
namespace {

using Engine::AssetReference;
using Engine::LogLevel;
using Engine::SpriteAsset;
using E = AssetReferenceExtensions;
using namespace TK::Testing;

class AssetReferenceExtensionsTest : public AddressableTest {
protected:
    struct Calls {
        int loaded = 0;
        int failed = 0;
        SpriteAsset* asset = nullptr;
    };
    // The callbacks keep a reference to calls, so it must stay alive for as long as the load can
    // still deliver.
    Engine::AssetHandle Load(const AssetReference& ref, Engine::GameObject* attached, Calls& calls) {
        return E::LoadAsyncV1<SpriteAsset>(
            ref, attached,
            [&calls](SpriteAsset* a) {
                ++calls.loaded;
                calls.asset = a;
            },
            [&calls] { ++calls.failed; });
    }
    Engine::GameObject& Owner() { return Engine::GameObject::Create("Owner"); }
};

// Two loads of one key before any frame give two holds and no callback; one frame later both
// deliver. A load made once the asset is resident delivers inside the call, so callers must be
// ready for either timing.
TEST_F(AssetReferenceExtensionsTest, LoadsArriveFramesLaterWithAHoldEach) {
    Engine::GameObject& owner = Owner();
    Calls a, b;
    const AssetReference ref(kWidePicture);
    Engine::AssetHandle ha = Load(ref, &owner, a);
    Engine::AssetHandle hb = Load(ref, &owner, b);
    EXPECT_EQ(a.loaded, 0) << "not inside the call";
    EXPECT_EQ(Db().HoldCount(kWidePicture), 2) << "each load holds the asset";
    Frame();
    EXPECT_EQ(a.loaded, 1);
    EXPECT_EQ(b.loaded, 1);
    ASSERT_NE(a.asset, nullptr);
    EXPECT_EQ(a.asset->GetSprite()->PixelRect().Size(), Engine::Vector2(40, 20));

    // Resident now: the next load delivers before it returns.
    Calls c;
    Engine::AssetHandle hc = Load(ref, &owner, c);
    EXPECT_EQ(c.loaded, 1);
    // The immediate delivery of hc does not exempt it from release: three loads were made, and
    // three handles are given back before the count is 0.
    for (auto* h : {&ha, &hb, &hc}) h->Release();
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
}

TEST_F(AssetReferenceExtensionsTest, InvalidKeysAndFailedLoadsCallOnFailed) {
    Engine::GameObject& owner = Owner();
    Calls invalid;
    // No frame is stepped before the check, so the failure must be reported inside the call. The
    // returned handle is empty and leaves nothing to release.
    const Engine::AssetHandle none = Load(AssetReference(kUnlisted), &owner, invalid);
    EXPECT_EQ(invalid.failed, 1) << "before the call returns";
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning,
                      std::string("[AssetReference]AssetReference的RuntimeKey无效:[") + kUnlisted + "]"));

    Calls failing;
    // This key passes the validity check, as isValid:True in the expected log shows, yet loading
    // it as a SpriteAsset fails. That failure is checked after a frame, unlike the invalid key
    // above.
    Engine::AssetHandle h = Load(AssetReference(kTextAsset), &owner, failing);
    Frame();
    EXPECT_EQ(failing.failed, 1);
    EXPECT_EQ(failing.loaded, 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, std::string("[AssetReference]加载资源失败，runtimeKey:") +
                                                     kTextAsset + " / isValid:True"));
}

// An owner that is inactive or gone suppresses both callbacks, but the load itself still holds the
// asset. The caller therefore has to release the handle even though it was never notified.
TEST_F(AssetReferenceExtensionsTest, AnInactiveOrDestroyedObjectGetsNoCallback) {
    struct Case {
        const char* name;
        bool before;  // inactive from the start, or made inactive or destroyed during the load
        bool destroy;
    } cases[] = {{"inactive from the start", true, false},
                 {"inactive during the load", false, false},
                 {"destroyed during the load", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh owner, because the previous one ends up inactive or destroyed.
        Engine::GameObject& owner = Owner();
        if (c.before) owner.SetActive(false);
        Calls calls;
        Engine::AssetHandle h = Load(AssetReference(kTallPicture), &owner, calls);
        if (!c.before) {
            if (c.destroy) {
                // The owner reference dangles from here on, so nothing below may use it.
                Engine::DestroyImmediate(owner);
            } else {
                owner.SetActive(false);
            }
        }
        // One frame is enough for a load in the first test; three also catch a callback that comes
        // late.
        Frames(3);
        // Both counters only go up, so a zero sum means neither callback ran.
        EXPECT_EQ(calls.loaded + calls.failed, 0);
        EXPECT_TRUE(h.IsValid()) << "the hold is the caller's to give back";
        h.Release();
    }
}

// V2 keeps its load in the reference itself, so a second call and a manual call return the same
// handle and the hold count stays 1. Both V2 callbacks still run.
TEST_F(AssetReferenceExtensionsTest, V2AndManualLoadsUseTheReferencesOwnLoad) {
    Engine::GameObject& owner = Owner();
    const AssetReference ref(kWidePicture);
    Calls a, b;
    const Engine::AssetHandle first =
        E::LoadAsyncV2<SpriteAsset>(ref, &owner, [&a](SpriteAsset*) { ++a.loaded; });
    EXPECT_TRUE(ref.HasLoad());
    const Engine::AssetHandle second =
        E::LoadAsyncV2<SpriteAsset>(ref, &owner, [&b](SpriteAsset*) { ++b.loaded; });
    EXPECT_EQ(first, second) << "the kept load";
    EXPECT_EQ(E::LoadAssetAsyncManuallyHandled<SpriteAsset>(ref), first);
    EXPECT_EQ(Db().HoldCount(kWidePicture), 1);
    Frame();
    EXPECT_EQ(a.loaded + b.loaded, 2);

    // An unlisted key gives an empty handle here too, and the manual form takes no failure
    // callback.
    EXPECT_TRUE(E::LoadAssetAsyncManuallyHandled<SpriteAsset>(AssetReference(kUnlisted)).IsEmpty());
    const AssetReference other(kTallPicture);
    const Engine::AssetHandle manual = E::LoadAssetAsyncManuallyHandled<SpriteAsset>(other);
    Frames(2);
    EXPECT_TRUE(manual.IsDone()) << "nobody polls it, the caller watches it";
    EXPECT_EQ(other.OperationHandle(), manual);
}

TEST_F(AssetReferenceExtensionsTest, SameAssetComparesKeysByValue) {
    // Here a and sameKey are separate objects with equal keys, so comparing addresses would fail
    // the first case.
    const AssetReference a(kWidePicture), sameKey(kWidePicture), other(kTallPicture);
    struct Case {
        const AssetReference* x;
        const AssetReference* y;
        bool same;
    } cases[] = {{&a, &sameKey, true}, {&a, &a, true},       {&a, &other, false},
                 {nullptr, &a, false}, {&a, nullptr, false}, {nullptr, nullptr, false}};
    for (const Case& c : cases) EXPECT_EQ(E::IsSameAsset(c.x, c.y), c.same);
}

TEST_F(AssetReferenceExtensionsTest, GuardedReleaseOnlyReleasesALoadedAsset) {
    AsyncOperationHandleExtensions::Release(Engine::AssetHandle());  // empty: nothing
    auto pending = Db().LoadAssetAsync<SpriteAsset>(kWidePicture);
    // The handle is valid but has no result yet, so the guard skips it and the load goes on. The
    // same call after the frame finds the asset and gives the hold back.
    AsyncOperationHandleExtensions::Release(pending);
    EXPECT_TRUE(pending.IsValid()) << "no asset yet: left alone";
    Frame();
    AsyncOperationHandleExtensions::Release(pending);
    EXPECT_FALSE(pending.IsValid());
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
}

}  // namespace
}  // namespace TK::Addressable
