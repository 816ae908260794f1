#include "framework/images/UIAddressableImageV1.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/images/UIAddressableImageV2.h"
#include "framework/testing/AddressableFixture.h"
#include "platform/scene/SceneManager.h"

namespace TK::Addressable {
namespace {

using Engine::AssetReference;
using Engine::Vector2;
using namespace TK::Testing;

class UIAddressableImageTest : public AddressableTest {
protected:
    template <class T>
    T& MakeAddressable(Engine::Image& image) {
        T& a = image.GetGameObject().AddComponent<T>();
        a.AutoSetImage();
        return a;
    }
    UIAddressableImageV1& MakeV1() { return MakeAddressable<UIAddressableImageV1>(MakeImage()); }
    UIAddressableImageV2& MakeV2() {
        auto& v2 = MakeAddressable<UIAddressableImageV2>(MakeImage());
        if (!loader_) loader_ = &Engine::GameObject::Create("Screen").AddComponent<AddressableCacheLoader>();
        v2.loader = Engine::Ref<AddressableCacheLoader>(loader_);
        return v2;
    }
    static Vector2 SizeOf(const UIAddressableImage& a) { return a.Target()->GetRectTransform().Size(); }
    static Vector2 SpriteSize(const UIAddressableImage& a) {
        return a.Target()->GetSprite() ? a.Target()->GetSprite()->PixelRect().Size() : Vector2{};
    }

    AddressableCacheLoader* loader_ = nullptr;
};

// Both loading images clear and show the same way.
TEST_F(UIAddressableImageTest, ResetAndArrivalFollowTheNativeSizeFlag) {
    struct Case {
        const char* name;
        bool v2;
        bool nativeSize;
    } cases[] = {{"V1, native size", false, true},
                 {"V1, fitted", false, false},
                 {"V2, native size", true, true},
                 {"V2, fitted", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAddressableImage& a = c.v2 ? static_cast<UIAddressableImage&>(MakeV2()) : MakeV1();
        Engine::Image& image = *a.Target();
        image.GetRectTransform().SetSizeDelta({70, 90});
        std::vector<bool> calls;
        a.LoadAsync(AssetReference(kWidePicture), c.nativeSize,
                    [&calls](bool fromCache) { calls.push_back(fromCache); });
        EXPECT_EQ(image.GetSprite(), nullptr);
        if (c.nativeSize) {
            EXPECT_EQ(image.GetRectTransform().Size(), Vector2(0, 90)) << "zero wide, height kept";
            EXPECT_FLOAT_EQ(image.GetColor().a, 1);
        } else {
            EXPECT_FLOAT_EQ(image.GetColor().a, 0) << "transparent";
            EXPECT_EQ(image.GetRectTransform().Size(), Vector2(70, 90));
        }
        Frame();
        EXPECT_EQ(calls, std::vector<bool>{false});
        EXPECT_EQ(SpriteSize(a), Vector2(40, 20));
        EXPECT_FLOAT_EQ(image.GetColor().a, 1);
        EXPECT_EQ(SizeOf(a), c.nativeSize ? Vector2(40, 20) : Vector2(70, 90));
        // Nothing left holding the picture: the next case loads it afresh.
        a.Unload();
        if (loader_) Engine::DestroyImmediate(loader_->GetGameObject());
        loader_ = nullptr;
        ASSERT_EQ(Db().HoldCount(kWidePicture), 0);
    }
}

TEST_F(UIAddressableImageTest, V1AsksOnceForThePictureItHasOrIsLoading) {
    UIAddressableImageV1& a = MakeV1();
    const AssetReference ref(kWidePicture);
    std::vector<std::string> calls;
    a.LoadAsync(ref, true, [&calls](bool) { calls.push_back("first"); });
    a.LoadAsync(AssetReference(kWidePicture), true, [&calls](bool) { calls.push_back("second"); });
    EXPECT_EQ(Db().HoldCount(kWidePicture), 1) << "one load";
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "the latest callback, once";

    a.LoadAsync(ref, true, [&calls](bool) { calls.push_back("third"); });
    Frames(2);
    EXPECT_EQ(calls.size(), 1u) << "already shown: nothing";

    a.Unload();
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
    EXPECT_EQ(SpriteSize(a), Vector2(40, 20)) << "the sprite stays";
    a.LoadAsync(ref, true, [&calls](bool) { calls.push_back("after unload"); });
    Frame();
    EXPECT_EQ(calls.back(), "after unload");
}

TEST_F(UIAddressableImageTest, V1ShowsTheLastPictureAskedFor) {
    UIAddressableImageV1& a = MakeV1();
    Db().SetLoadFrames(kWidePicture, 1);
    Db().SetLoadFrames(kTallPicture, 3);
    a.LoadAsync(AssetReference(kTallPicture), true);
    a.LoadAsync(AssetReference(kWidePicture), true);
    EXPECT_EQ(Db().HoldCount(kTallPicture), 0) << "the earlier load is given back";
    Frames(4);
    EXPECT_EQ(SpriteSize(a), Vector2(40, 20));
    EXPECT_EQ(a.AssetRef().RuntimeKey(), kWidePicture);
}

// A row that stops loading for any reason but success loads again when asked again.
TEST_F(UIAddressableImageTest, V1LoadsAgainAfterAGivenUpOrFailedLoad) {
    struct Case {
        const char* name;
        const char* key;
        bool deactivate;
    } cases[] = {{"row inactive mid-load", kTallPicture, true}, {"failed load", kTextAsset, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAddressableImageV1& a = MakeV1();
        int calls = 0, failures = 0;
        Engine::EventConnection failed = a.LoadFailed.Connect([&failures] { ++failures; });
        a.LoadAsync(AssetReference(c.key), true, [&calls](bool) { ++calls; });
        if (c.deactivate) {
            a.GetGameObject().SetActive(false);
            EXPECT_EQ(Db().HoldCount(c.key), 0) << "its hold goes back at once";
        }
        Frames(2);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(failures, c.deactivate ? 0 : 1) << "only a load that failed says so";
        EXPECT_EQ(a.Target()->GetSprite(), nullptr) << "as the reset left it";
        EXPECT_TRUE(a.AssetRef().RuntimeKey().empty()) << "forgotten";

        a.GetGameObject().SetActive(true);
        a.LoadAsync(AssetReference(kTallPicture), true, [&calls](bool) { ++calls; });
        Frame();
        EXPECT_EQ(calls, 1) << "asked again, it loads again";
        EXPECT_EQ(SpriteSize(a), Vector2(30, 60));
        Engine::DestroyImmediate(a.GetGameObject());
        EXPECT_EQ(Db().HoldCount(kTallPicture), 0) << "an ended image gives its hold back";
    }
}

TEST_F(UIAddressableImageTest, V1WithAnInvalidReferenceOnlyClears) {
    UIAddressableImageV1& a = MakeV1();
    a.LoadAsync(AssetReference(kWidePicture), false);
    Frame();
    log_.Clear();
    int calls = 0, failures = 0;
    Engine::EventConnection failed = a.LoadFailed.Connect([&failures] { ++failures; });
    a.LoadAsync(AssetReference(kUnlisted), false, [&calls](bool) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 1) << "a name the content lacks fails";
    EXPECT_EQ(a.Target()->GetSprite(), nullptr);
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
}

TEST_F(UIAddressableImageTest, V2ServesCachedPicturesAtOnceAndTheLastAskedWins) {
    UIAddressableImageV2& row = MakeV2();
    row.LoadAsync(AssetReference(kWidePicture), true);
    Frame();
    std::vector<bool> calls;
    UIAddressableImageV2& recycled = MakeV2();
    recycled.LoadAsync(AssetReference(kWidePicture), true,
                       [&calls](bool fromCache) { calls.push_back(fromCache); });
    EXPECT_EQ(calls, std::vector<bool>{true}) << "during the call";
    EXPECT_EQ(SpriteSize(recycled), Vector2(40, 20));

    // Two pictures in quick succession, in either arrival order: the one asked for last shows.
    struct Case {
        int tallFrames, wideFrames;
    } cases[] = {{3, 1}, {1, 3}};
    for (const Case& c : cases) {
        loader_->ClearCache();
        Db().SetLoadFrames(kTallPicture, c.tallFrames);
        Db().SetLoadFrames(kWidePicture, c.wideFrames);
        UIAddressableImageV2& a = MakeV2();
        a.LoadAsync(AssetReference(kWidePicture), true);
        a.LoadAsync(AssetReference(kTallPicture), true);
        Frames(4);
        EXPECT_EQ(SpriteSize(a), Vector2(30, 60)) << "tall in " << c.tallFrames << " frames";
    }
}

TEST_F(UIAddressableImageTest, V2LoadsAgainAfterItsScreenStoppedLoading) {
    UIAddressableImageV2& a = MakeV2();
    a.LoadAsync(AssetReference(kTallPicture), true);
    loader_->GetGameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(loader_->AnyResourceLoading());
    EXPECT_EQ(a.Target()->GetSprite(), nullptr);
    loader_->GetGameObject().SetActive(true);
    a.LoadAsync(AssetReference(kTallPicture), true);
    Frame();
    EXPECT_EQ(SpriteSize(a), Vector2(30, 60));
}

}  // namespace
}  // namespace TK::Addressable
