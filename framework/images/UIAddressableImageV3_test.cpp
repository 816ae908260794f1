/*
 * Runs the image component against an AssetManager and the fixture's asset database, stepping
 * frames by hand to tell an answer given during LoadAsync from a later one. The pictures are
 * recognised by size, 40 by 20 for the wide one and 30 by 60 for the tall one. The last test has a
 * container supply the services that MakeV3 otherwise passes in directly.
 */
#include "framework/images/UIAddressableImageV3.h"

#include <gtest/gtest.h>

#include "framework/assets/AssetManager.h"
#include "framework/images/UIAddressableImageV2.h"
#include "framework/testing/AddressableFixture.h"
#include "platform/di/Container.h"

namespace TK::Addressable {
namespace {

using Engine::AssetReference;
using Engine::LogLevel;
using Engine::Vector2;
using namespace TK::Testing;

class UIAddressableImageV3Test : public AddressableTest {
protected:
    void TearDown() override {
        // As a member, the manager would otherwise outlive the base TearDown, being destroyed only
        // with the test object.
        manager_.reset();
        AddressableTest::TearDown();
    }
    UIAddressableImageV3& MakeV3() {
        // The component joins the object that already holds the Image, because AutoSetImage looks
        // for its target there.
        auto& v3 = MakeImage().GetGameObject().AddComponent<UIAddressableImageV3>();
        v3.AutoSetImage();
        v3.Construct(*manager_);
        return v3;
    }
    static Vector2 SpriteSize(const UIAddressableImageV3& a) {
        const auto& s = a.target.Get()->GetSprite();
        // With no sprite the size is zero, so a comparison fails instead of dereferencing null.
        return s ? s->PixelRect().Size() : Vector2{};
    }
    static Vector2 SizeOf(const UIAddressableImageV3& a) { return a.target.Get()->GetRectTransform().Size(); }

    std::unique_ptr<AssetManager> manager_ = std::make_unique<AssetManager>();
};

TEST_F(UIAddressableImageV3Test, ShowsThePictureAtItsNativeSize) {
    UIAddressableImageV3& a = MakeV3();
    a.LoadAsync(AssetReference(kTallPicture));
    EXPECT_EQ(a.target.Get()->GetSprite(), nullptr);
    Frame();
    EXPECT_EQ(SpriteSize(a), Vector2(30, 60));
    EXPECT_EQ(SizeOf(a), Vector2(30, 60));

    UIAddressableImageV3& loadedAlready = MakeV3();
    loadedAlready.LoadAsync(AssetReference(kTallPicture));
    EXPECT_EQ(SizeOf(loadedAlready), Vector2(30, 60)) << "when LoadAsync returns";
    // Two components asked for the picture, yet the database counts one hold.
    EXPECT_EQ(Db().HoldCount(kTallPicture), 1) << "the manager's one load";
}

TEST_F(UIAddressableImageV3Test, AFailedLoadKeepsThePictureAndWarnsEachTime) {
    UIAddressableImageV3& a = MakeV3();
    a.LoadAsync(AssetReference(kWidePicture));
    Frame();
    // Drops earlier lines so that the count below covers the two failing requests alone.
    log_.Clear();
    a.LoadAsync(AssetReference(kTextAsset));
    Frame();
    a.LoadAsync(AssetReference(kTextAsset));  // recorded as loaded: answered at once
    EXPECT_EQ(SpriteSize(a), Vector2(40, 20));
    std::size_t warnings = 0;
    for (const auto& line : log_.Lines()) {
        warnings +=
            line.message.find("[UIAddressableImageV3]Sprite load failed.") != std::string::npos ? 1 : 0;
    }
    // One warning comes from the completion callback and one from the answer given inside
    // LoadAsync.
    EXPECT_EQ(warnings, 2u);
}

TEST_F(UIAddressableImageV3Test, TheLastPictureAskedForWins) {
    UIAddressableImageV3& a = MakeV3();
    // The wide picture takes serial 1 and three frames, the tall one serial 2; four frames let
    // both finish, and the wide completion is then dropped.
    Db().SetLoadFrames(kWidePicture, 3);
    a.LoadAsync(AssetReference(kWidePicture));
    a.LoadAsync(AssetReference(kTallPicture));
    Frames(4);
    EXPECT_EQ(SpriteSize(a), Vector2(30, 60))
        << "the earlier picture arrived last but was not asked for last";
}

TEST_F(UIAddressableImageV3Test, ImagesGetTheirServicesFromTheContainer) {
    Engine::GameObject& screen = Engine::GameObject::Create("Screen");
    auto& loader = screen.AddComponent<AddressableCacheLoader>();
    auto& v2 = MakeImage("V2").GetGameObject().AddComponent<UIAddressableImageV2>();
    auto& v3 = MakeImage("V3").GetGameObject().AddComponent<UIAddressableImageV3>();

    Engine::Container container;
    container.Bind<IAssetManager>().FromInstance(manager_.get());
    container.Bind<AddressableCacheLoader>().FromInstance(&loader);
    container.Start();
    container.InjectGameObject(v2.GetGameObject());
    container.InjectGameObject(v3.GetGameObject());
    EXPECT_EQ(v2.loader.Get(), &loader);
    EXPECT_EQ(v3.assetManager, manager_.get());
}

}  // namespace
}  // namespace TK::Addressable
