/*
 * Loads a template with sound and animation components, copies it, and checks that the copy's clip
 * and controller were found by key.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TemplateLoader.h"
#include "platform/content/testing/ContentFixture.h"

// Apart from the UI's template tests: the animation and UI modules both declare an
// Engine::WrapMode, so one file cannot include both.

namespace Engine {
namespace {

class MediaTemplateTest : public Testing::ContentTest {
protected:
    // Starts an asynchronous load and runs one frame, which must be enough to finish it. The
    // handle is kept in a member, so it outlives this call while the test uses the prototype.
    GameObject* LoadTemplate(const char* key) {
        handle_ = Db().LoadAssetAsync<GameObject>(key);
        Frame();
        EXPECT_EQ(handle_.Status(), LoadStatus::Succeeded) << handle_.ErrorText();
        return handle_.Result();
    }

    TypedAssetHandle<GameObject> handle_;
};

TEST_F(MediaTemplateTest, SoundAndAnimationComponentsFindTheirClipsByKey) {
    GameObject* prototype = LoadTemplate("templates/Speaker");
    ASSERT_NE(prototype, nullptr);
    // The checks look at a copy rather than the prototype, so they also cover asset references
    // surviving instantiation.
    GameObject* copy = InstantiateTemplate(*prototype);
    auto* source = copy->GetComponent<AudioSource>();
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(animator, nullptr);
    // Asserted before use, because the next line reads through the pointer.
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->SampleRate(), 8000);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller()->Name(), "Blink");
}

}  // namespace
}  // namespace Engine
