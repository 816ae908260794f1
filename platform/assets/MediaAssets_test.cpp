#include "platform/assets/MediaAssets.h"

#include <gtest/gtest.h>

#include "platform/assets/AnimationClipAsset.h"
#include "platform/assets/AnimatorControllerAsset.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AudioClipAsset.h"
#include "platform/content/testing/ContentFixture.h"

// Apart from the other asset tests: the animation and UI modules both declare an
// Engine::WrapMode, so one file cannot include both.

namespace Engine {
namespace {

class MediaAssetsTest : public Testing::ContentTest {};

TEST_F(MediaAssetsTest, SoundsAndAnimationsDecodeAndTheirKeysResolve) {
    auto clip = Db().LoadAssetAsync<AudioClipAsset>("audio/click");
    Frame();
    ASSERT_NE(clip.Result(), nullptr) << clip.ErrorText();
    const AudioClipPtr decoded = clip.Result()->Clip();  // kept past the release below
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Channels(), 1);
    EXPECT_EQ(decoded->SampleRate(), 8000);
    EXPECT_EQ(decoded->FrameCount(), 400);
    EXPECT_EQ(clip.Result()->Bytes().size(), 844u);

    // Keys authored in components resolve to the same shared clip while anyone keeps it.
    EXPECT_EQ(AudioClip::Resolve("audio/click"), decoded);
    clip.Release();
    AudioClipPtr resolved = AudioClip::Resolve("e5f6a7b8c9d04e1f2a3b4c5d6e7f8091");
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved, decoded) << "the first clip is still kept here";
    EXPECT_EQ(Db().HoldCount("audio/click"), 0) << "the pointer keeps the sound, not a hold";
    EXPECT_EQ(AudioClip::Resolve("audio/nothing"), nullptr);

    AnimatorControllerPtr controller = AnimatorController::Resolve("animations/Blink");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->States().size(), 1u);
    EXPECT_EQ(controller->States()[0].clip, AnimationClip::Resolve("animations/Fade")) << "its clip by key";
    db_.reset();
    EXPECT_EQ(AudioClip::Resolve("audio/click"), nullptr) << "resolvers go with the database";
}

}  // namespace
}  // namespace Engine
