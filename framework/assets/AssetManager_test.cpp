/*
 * Checks the asset manager against the fixture's asset database: how requests for one key share a
 * load, what a completion records and when holds go back. The tests request a key, step frames so
 * the load completes, then compare the manager's answers with the database's hold count. The
 * return value of a request matters throughout, since true means the key was already recorded as
 * loaded and false means it is pending or newly started.
 */
#include "framework/assets/AssetManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/testing/AddressableFixture.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextAsset.h"

namespace TK::Addressable {
namespace {

using Engine::AssetReference;
using Engine::LoadStatus;
using Engine::LogLevel;
using Engine::SpriteAsset;
using Engine::TypedAssetHandle;
using namespace TK::Testing;

// Gives each test its own manager, with listeners that note every key the two events report, in
// order.
class AssetManagerTest : public AddressableTest {
protected:
    void SetUp() override {
        AddressableTest::SetUp();
        manager_ = std::make_unique<AssetManager>();
        manager_->AddOnAssetLoaded(
            [this](const std::string& key, const Engine::AssetHandle&) { loaded_.push_back(key); });
        manager_->AddOnAssetUnloaded([this](const std::string& key) { unloaded_.push_back(key); });
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down, so its holds are released while
        // the rest of the set-up still stands.
        manager_.reset();
        AddressableTest::TearDown();
    }

    std::unique_ptr<AssetManager> manager_;
    std::vector<std::string> loaded_, unloaded_;
};

TEST_F(AssetManagerTest, LoadsEachKeyOnceForEveryRequester) {
    const AssetReference ref(kWidePicture);
    TypedAssetHandle<SpriteAsset> first, second, third;
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(ref, first));
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(AssetReference(kWidePicture), second))
        << "another object, same key";
    EXPECT_TRUE(manager_->IsLoading(ref));
    EXPECT_EQ(Db().HoldCount(kWidePicture), 1) << "one load";
    // The second request was answered from the loading map, so both handles stand for the same
    // load.
    EXPECT_EQ(first, second);

    Frame();
    EXPECT_TRUE(manager_->IsLoaded(ref));
    EXPECT_FALSE(manager_->IsLoading(kWidePicture));
    EXPECT_EQ(loaded_, std::vector<std::string>{kWidePicture});
    // Now the key is in the loaded map, and the handle is done without another frame.
    EXPECT_TRUE(manager_->TryGetOrLoadObjectAsync(ref, third));
    EXPECT_TRUE(third.IsDone());
    ASSERT_NE(third.Result(), nullptr);
    EXPECT_EQ(third.Result(), first.Result());
    EXPECT_EQ(Db().HoldCount(kWidePicture), 1);
}

TEST_F(AssetManagerTest, AnotherTypeGetsTheAssetOnlyWhenItIsOne) {
    const AssetReference ref(kWidePicture);
    Engine::AssetHandle untyped;
    // The first request fixes the type of the shared load. Asking for the general object type lets
    // the later requests differ from it, one that fits the asset and one that does not.
    manager_->TryGetOrLoadObjectAsync(ref, Engine::TypeOf<Engine::Object>(), untyped);  // loaded untyped
    TypedAssetHandle<SpriteAsset> asSprite;
    TypedAssetHandle<Engine::TextAsset> asText;
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(ref, asSprite)) << "still loading";
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(ref, asText));
    Frame();
    EXPECT_EQ(asSprite.Status(), LoadStatus::Succeeded);
    EXPECT_NE(asSprite.Result(), nullptr) << "the pending load is a sprite";
    EXPECT_EQ(asText.Result(), nullptr) << "not a text";

    TypedAssetHandle<Engine::TextAsset> later;
    // The answer is true although the result is null: it tells that the key is loaded, not that
    // the asset has the type asked for.
    EXPECT_TRUE(manager_->TryGetOrLoadObjectAsync(ref, later));
    EXPECT_TRUE(later.IsDone());
    EXPECT_EQ(later.Result(), nullptr);
    EXPECT_EQ(Db().HoldCount(kWidePicture), 1) << "the views hold nothing";
}

TEST_F(AssetManagerTest, OneUnloadEndsTheEntryForEveryone) {
    const AssetReference ref(kWidePicture);
    TypedAssetHandle<SpriteAsset> a, b;
    manager_->TryGetOrLoadObjectAsync(ref, a);
    manager_->TryGetOrLoadObjectAsync(ref, b);
    Frame();
    // Requesters are not counted, so a single call removes the entry although two handles were
    // given out.
    manager_->Unload(ref);
    EXPECT_FALSE(manager_->IsLoaded(ref));
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
    EXPECT_EQ(unloaded_, std::vector<std::string>{kWidePicture});

    // Cleared so that the warning found below can only come from the second Unload.
    log_.Clear();
    manager_->Unload(ref);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, std::string("无法Unload RuntimeKey '") + kWidePicture +
                                                     "': 未被加载并且未处于正在加载"));
    EXPECT_EQ(unloaded_.size(), 1u) << "nothing raised for a key that is not there";
}

TEST_F(AssetManagerTest, UnloadWhileLoadingRecordsNothing) {
    const AssetReference ref(kTallPicture);
    TypedAssetHandle<SpriteAsset> h;
    manager_->TryGetOrLoadObjectAsync(ref, h);
    manager_->Unload(ref);
    EXPECT_FALSE(manager_->IsLoading(ref));
    EXPECT_EQ(Db().HoldCount(kTallPicture), 0);
    // Lets the released load complete. OnLoadCompleted then finds no entry for the key and records
    // nothing, but still raises the loaded event.
    Frames(2);
    EXPECT_FALSE(manager_->IsLoaded(ref)) << "the released load is not recorded";
    EXPECT_EQ(loaded_, std::vector<std::string>{kTallPicture}) << "its completion is still told";
    EXPECT_EQ(unloaded_, std::vector<std::string>{kTallPicture});

    // Asked for again, it loads again.
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(ref, h));
    // The second load has its own entry in the loading map, so this completion matches and is
    // recorded.
    Frame();
    EXPECT_TRUE(manager_->IsLoaded(ref));
}

TEST_F(AssetManagerTest, AFailedLoadStaysRecordedUntilUnloaded) {
    const AssetReference ref(kTextAsset);  // not a picture
    TypedAssetHandle<SpriteAsset> h;
    manager_->TryGetOrLoadObjectAsync(ref, h);
    Frame();
    EXPECT_EQ(h.Status(), LoadStatus::Failed);
    EXPECT_TRUE(manager_->IsLoaded(ref));
    // The loaded event reports a failed load as well; listeners have to look at the handle's
    // status.
    EXPECT_EQ(loaded_.size(), 1u);
    TypedAssetHandle<SpriteAsset> again;
    // No retry happens while the failed entry is there: the same failed load is handed out again.
    EXPECT_TRUE(manager_->TryGetOrLoadObjectAsync(ref, again));
    EXPECT_EQ(again.Status(), LoadStatus::Failed);
    manager_->Unload(ref);
    // False shows that Unload removed the failed entry and the request went on to start a load.
    EXPECT_FALSE(manager_->TryGetOrLoadObjectAsync(ref, again)) << "a new load";
}

TEST_F(AssetManagerTest, KeysResolveOnlyThroughTheCatalogue) {
    // A file that exists, named by path or by a made-up key: neither is a catalogue key.
    for (const char* key :
         {"pictures/portrait_wide.png", "../samples/pictures/portrait_wide.png", kUnlisted, ""}) {
        SCOPED_TRACE(key);
        log_.Clear();
        TypedAssetHandle<SpriteAsset> h;
        // The failed key check does not stop the request, so a handle still comes back, and its
        // status shows the failure after the frame.
        manager_->TryGetOrLoadObjectAsync(AssetReference(key), h);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AssetManager]aRef: RuntimeKey 并不是一个Valid Key"));
        Frame();
        EXPECT_EQ(h.Status(), LoadStatus::Failed);
        EXPECT_EQ(h.Result(), nullptr);
    }
    // The catalogue's readable address is a key of the catalogue.
    TypedAssetHandle<SpriteAsset> byAddress;
    // The same picture name without folder prefix or file extension succeeds, because the
    // catalogue lists it in this form.
    manager_->TryGetOrLoadObjectAsync(AssetReference("pictures/portrait_wide"), byAddress);
    Frame();
    EXPECT_EQ(byAddress.Status(), LoadStatus::Succeeded);
}

TEST(AssetManagerKeyTest, GuidTextIsAValidKey) {
    // The rejected keys each break one rule. Mismatched wrappers are not stripped, so 38
    // characters remain and no length fits; dropping a digit leaves 31, and dropping a dash leaves
    // 35. The key ending in g has the right length but is not all hex.
    struct Case {
        const char* key;
        bool valid;
    } cases[] = {
        {"5e1a7c3b9d2f4a6e8c0b1d3f5a7c9e2b", true},
        {"5E1A7C3B9D2F4A6E8C0B1D3F5A7C9E2B", true},
        {"5e1a7c3b-9d2f-4a6e-8c0b-1d3f5a7c9e2b", true},
        {"{5e1a7c3b-9d2f-4a6e-8c0b-1d3f5a7c9e2b}", true},
        {"(5e1a7c3b-9d2f-4a6e-8c0b-1d3f5a7c9e2b)", true},
        {"{5e1a7c3b-9d2f-4a6e-8c0b-1d3f5a7c9e2b)", false},
        {"5e1a7c3b9d2f4a6e8c0b1d3f5a7c9e2", false},
        {"5e1a7c3b9d2f4a6e8c0b1d3f5a7c9e2g", false},
        {"5e1a7c3b-9d2f4a6e-8c0b-1d3f5a7c9e2b", false},
        {"pictures/portrait_wide", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an error logged for one key from counting for the
        // next.
        Engine::Testing::LogCapture log;
        EXPECT_EQ(AssetManager::CheckRuntimeKey(std::string_view(c.key)), c.valid) << c.key;
        // The error has to appear exactly when the key is rejected, so a valid key that logs would
        // fail too.
        EXPECT_EQ(log.Contains(LogLevel::Error, "[AssetManager]key 并不是一个Valid Key"), !c.valid) << c.key;
    }
}

TEST_F(AssetManagerTest, EndingTheManagerGivesEveryHoldBack) {
    TypedAssetHandle<SpriteAsset> a, b;
    manager_->TryGetOrLoadObjectAsync(AssetReference(kWidePicture), a);
    // This frame moves the first key to the loaded map while the second is requested afterwards
    // and stays in the loading map, so the destructor has to release from both.
    Frame();
    manager_->TryGetOrLoadObjectAsync(AssetReference(kTallPicture), b);  // still loading
    manager_.reset();
    EXPECT_EQ(Db().HoldCount(kWidePicture), 0);
    EXPECT_EQ(Db().HoldCount(kTallPicture), 0);
    // Steps past the point where the second load would complete; the callback finds the manager's
    // pointer gone and does nothing.
    Frames(2);  // nothing reaches the ended manager
}

}  // namespace
}  // namespace TK::Addressable
