/*
 * Runs the sprite cache loader on a real scene object and checks what it delivers, what it caches
 * and how many holds the asset database counts for a key. Each test starts loads through Load,
 * which records the callbacks in arrivals_, then steps frames so that the loader's polling can
 * deliver them. A load never finishes within the call that starts it here, so the checks made
 * before the first Frame describe the pending state.
 */
#include "framework/assets/AddressableCacheLoader.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/testing/AddressableFixture.h"
#include "platform/scene/SceneManager.h"

namespace TK::Addressable {
namespace {

using Engine::AssetReference;
using namespace TK::Testing;

class AddressableCacheLoaderTest : public AddressableTest {
public:  // the case table's steps reach in
    void SetUp() override {
        AddressableTest::SetUp();
        NewScreen();
    }
    // Only replaces the two pointers and leaves the previous screen alone, so a caller that wants
    // the old one gone has to destroy it first.
    void NewScreen() {
        screen_ = &Engine::GameObject::Create("Screen");
        loader_ = &screen_->AddComponent<AddressableCacheLoader>();
    }

    struct Arrival {
        std::shared_ptr<Engine::Sprite> sprite;
        bool fromCache;
    };
    void Load(const AssetReference& ref) {
        // The callback captures the fixture and not the loader, so an arrival can still be
        // inspected after the loader is gone.
        loader_->LoadAsync(ref, [this](const std::shared_ptr<Engine::Sprite>& s, bool fromCache) {
            arrivals_.push_back({s, fromCache});
        });
    }

    Engine::GameObject* screen_ = nullptr;
    AddressableCacheLoader* loader_ = nullptr;
    std::vector<Arrival> arrivals_;
};

TEST_F(AddressableCacheLoaderTest, CachedSpritesComeBackAtOnce) {
    const AssetReference ref(kWidePicture);
    Load(ref);
    Load(ref);  // not merged: a second load
    EXPECT_TRUE(loader_->AnyResourceLoading());
    EXPECT_EQ(loader_->HandleCount(), 2u);
    EXPECT_TRUE(arrivals_.empty());
    // One frame is enough for both loads: each has its own polling routine, and the first check,
    // made inside LoadAsync, found the load pending.
    Frame();
    ASSERT_EQ(arrivals_.size(), 2u);
    EXPECT_FALSE(arrivals_[0].fromCache);
    EXPECT_FALSE(arrivals_[1].fromCache);
    EXPECT_FALSE(loader_->AnyResourceLoading());
    EXPECT_TRUE(loader_->IsCached(kWidePicture));

    // A new reference object with the same key still hits, because the cache is looked up by key
    // text.
    Load(AssetReference(kWidePicture));
    ASSERT_EQ(arrivals_.size(), 3u) << "during the call";
    EXPECT_TRUE(arrivals_[2].fromCache);
    EXPECT_EQ(arrivals_[2].sprite, arrivals_[0].sprite);
    EXPECT_EQ(loader_->HandleCount(), 2u) << "no new load";
}

TEST_F(AddressableCacheLoaderTest, InvalidReferencesAreIgnored) {
    // Cleared so that the final check sees only what the two ignored requests log, which is
    // nothing: LoadAsync returns before it reaches any code that warns.
    log_.Clear();
    Load(AssetReference(kUnlisted));
    Load(AssetReference());
    Frame();
    EXPECT_TRUE(arrivals_.empty());
    EXPECT_FALSE(loader_->AnyResourceLoading());
    EXPECT_EQ(loader_->HandleCount(), 0u);
    EXPECT_TRUE(log_.Lines().empty());
}

// However a load ends, it stops counting as loading; given-up loads give their holds back.
TEST_F(AddressableCacheLoaderTest, EveryWayALoadEndsClearsTheLoadingFlag) {
    // The step in during runs while the load is pending. An arrival leaves one hold because the
    // loader keeps the handle until ClearCache or its end; a given-up load leaves none.
    struct Case {
        const char* name;
        const char* key;
        void (*during)(AddressableCacheLoaderTest&);
        int arrivals;
        int holdsAfter;
    } cases[] = {
        {"arrives", kWidePicture, nullptr, 1, 1},
        {"fails", kTextAsset, nullptr, 0, 0},
        {"screen goes inactive", kWidePicture,
         [](AddressableCacheLoaderTest& t) { t.screen_->SetActive(false); }, 0, 0},
        {"screen's parent goes inactive", kWidePicture,
         [](AddressableCacheLoaderTest& t) {
             // The screen's own active flag stays set here; the load is given up because activity
             // is judged through the whole hierarchy.
             Engine::GameObject& parent = Engine::GameObject::Create("Parent");
             t.screen_->SetParent(&parent);
             parent.SetActive(false);
         },
         0, 0},
        {"only the loader disabled", kWidePicture,
         [](AddressableCacheLoaderTest& t) { t.loader_->SetEnabled(false); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(AssetReference(c.key));
        EXPECT_TRUE(loader_->AnyResourceLoading());
        if (c.during) c.during(*this);
        // The second frame gives a load that was wrongly kept alive time to show up as an arrival.
        Frames(2);
        EXPECT_FALSE(loader_->AnyResourceLoading());
        EXPECT_EQ(static_cast<int>(arrivals_.size()), c.arrivals);
        EXPECT_EQ(Db().HoldCount(c.key), c.holdsAfter);

        // A fresh screen for the next case.
        Engine::DestroyImmediate(*screen_);
        // For the cases that ended with one hold, this is where OnDestroy's ClearCache returns it.
        EXPECT_EQ(Db().HoldCount(c.key), 0) << "an ended loader gives its holds back";
        arrivals_.clear();
        NewScreen();
    }
}

TEST_F(AddressableCacheLoaderTest, ClearCacheReleasesAndLoadsAgain) {
    const AssetReference ref(kWidePicture);
    Load(ref);
    Frame();
    ASSERT_EQ(Db().HoldCount(kWidePicture), 1);
    loader_->ClearCache();
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
    EXPECT_EQ(loader_->CachedCount(), 0u);
    EXPECT_EQ(loader_->HandleCount(), 0u);

    Load(ref);
    // A cache hit would have added the second arrival during the call.
    EXPECT_EQ(arrivals_.size(), 1u) << "not cached any more: loads again";
    Frame();
    ASSERT_EQ(arrivals_.size(), 2u);
    EXPECT_FALSE(arrivals_[1].fromCache);
}

TEST_F(AddressableCacheLoaderTest, LoadsDroppedByClearCacheGiveTheirHoldsBackOnArrival) {
    Load(AssetReference(kTallPicture));
    // ClearCache skips the release because the handle is not done, and moves the generation from 0
    // to 1. On arrival the request still carries 0, so Arrive delivers the sprite, leaves the
    // cache alone and releases the hold.
    loader_->ClearCache();
    EXPECT_EQ(Db().HoldCount(kTallPicture), 1) << "still under way";
    EXPECT_TRUE(loader_->AnyResourceLoading());
    Frame();
    ASSERT_EQ(arrivals_.size(), 1u) << "its caller still gets the sprite";
    EXPECT_NE(arrivals_[0].sprite, nullptr);
    EXPECT_EQ(Db().HoldCount(kTallPicture), 0);
    EXPECT_FALSE(loader_->IsCached(kTallPicture)) << "a cache cleared after the request stays clear";
    EXPECT_FALSE(loader_->AnyResourceLoading());
}

}  // namespace
}  // namespace TK::Addressable
