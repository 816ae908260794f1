/*
 * Checks the share path from both ends: helper answers fed to ShareCallback by hand, and whole
 * shares that go from ShareApi over the native bridge to the simulated helper and back. The
 * fixture turns the resulting bus signals into short strings, so a test compares one list of
 * events. A finished answer alone adds nothing to that list; a focus gain has to follow it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Signals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "online/share/ShareApi.h"
#include "online/testing/ChannelFixture.h"
#include "platform/app/DataFolders.h"

namespace Brevant::Support::Share {
namespace {

using Engine::NativeAnswer;
using Events = std::vector<std::string>;

// The name varies while the id is the same for each instance, so the two channels in the bridge
// test differ by name alone, and GetShareableState is seen to go by the name.
class NamedChannel final : public Config::IChannelInfo {
public:
    explicit NamedChannel(std::string name) : name_(std::move(name)) {}
    std::string GetChannelName() override { return name_; }
    Defined::ChannelId GetChannelId() override { return Defined::ChannelId::HuaWei; }
    std::string GetVersion() override { return "1.0.0"; }
    bool IsValidChannel(Defined::ChannelId) override { return true; }

private:
    std::string name_;
};

class ShareTest : public Testing::ChannelFixture {
protected:
    // Signals are declared on the bus before anything connects to them. The persistent folder is
    // created too, since the shared picture is written straight into it.
    void SetUp() override {
        ChannelFixture::SetUp();
        Bus().DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>(Engine::MissingSubscriber::Silent);
        Bus().DeclareSignal<BusinessLogic::Signals::OnShareToSocialFinishedSignal>();
        Bus().DeclareSignal<BusinessLogic::Signals::OnWeChatClientInvalidSignal>();
        shared.push_back(Bus().Connect<BusinessLogic::Signals::OnShareToSocialFinishedSignal>(
            [this](const BusinessLogic::Signals::OnShareToSocialFinishedSignal& s) {
                shares.push_back(std::to_string(s.IllustrationId) + (s.Success ? " true" : " false"));
            }));
        shared.push_back(Bus().Connect<BusinessLogic::Signals::OnWeChatClientInvalidSignal>(
            [this] { shares.push_back("no messenger"); }));
        object = &Engine::GameObject::Create("ShareReceiver");
        callback = &object->AddComponent<ShareCallback>();
        callback->Construct(&Bus());
        Engine::DataFolders::SetPersistentDataPath(folder.Path() / "persistent");
        std::filesystem::create_directories(folder.Path() / "persistent");
    }
    // The component goes while the bus is still up, and the connections, whose handlers write to
    // this object, are dropped before the base fixture is torn down.
    void TearDown() override {
        Engine::DataFolders::Reset();
        if (object) Engine::DestroyImmediate(*object);
        shared.clear();
        ChannelFixture::TearDown();
    }
    // The id is pasted into the JSON as it stands, so it must hold no quote or backslash.
    void Finished(const std::string& id) {
        Answer(ShareCallback::kReceiverObject, ShareCallback::kReceiverMethod,
               R"({"callbackType":"shareToSocialFinished","data":")" + id + R"("})");
    }
    void Focus(bool focused) { Bus().Fire(Defined::Signals::OnGameFocusChangedSignal(focused)); }

    Engine::GameObject* object = nullptr;
    ShareCallback* callback = nullptr;
    Events shares;
    std::vector<Engine::SignalConnection> shared;
};

TEST_F(ShareTest, AFinishedShareIsReportedAtTheNextFocusGain) {
    Finished("101001");
    Focus(false);
    EXPECT_TRUE(shares.empty());
    Focus(true);
    EXPECT_EQ(shares, (Events{"101001 true"}));
    Focus(true);  // the wait ended with it
    EXPECT_EQ(shares.size(), 1u);

    // Two finished answers before the focus returns: one report, the second id.
    Finished("7");
    Finished("8");
    Focus(true);
    EXPECT_EQ(shares.back(), "8 true");
    EXPECT_EQ(shares.size(), 2u);

    // An id that is not a whole number ends the wait without a report.
    Finished("12abc");
    // The text starts with digits, yet it must not be read as 12: the list keeps its two entries.
    Focus(true);
    EXPECT_EQ(shares.size(), 2u);
    EXPECT_FALSE(callback->IsWaitingForFocus());
    Focus(true);
    EXPECT_EQ(shares.size(), 2u);

    // No messenger installed: told at once, no wait.
    Answer(ShareCallback::kReceiverObject, ShareCallback::kReceiverMethod,
           R"({"callbackType":"wechatClientInvalid","data":""})");
    EXPECT_EQ(shares.back(), "no messenger");
    EXPECT_FALSE(callback->IsWaitingForFocus());
}

TEST_F(ShareTest, TheBridgeWritesThePictureAndTheHelperAnswersThroughTheReceiver) {
    NamedChannel channel("HuaWei");
    NamedChannel other("TapTap");
    ShareApi api;
    api.Construct(&Bus(), &channel);
    EXPECT_FALSE(api.GetShareableState());
    ShareApi elsewhere;
    elsewhere.Construct(&Bus(), &other);
    EXPECT_TRUE(elsewhere.GetShareableState());

    Sdk();
    // The zero in fifth place matters: a write that took the bytes for text would stop after 4 of
    // the 7.
    const std::vector<std::uint8_t> picture = {0x89, 'P', 'N', 'G', 0, 1, 2};
    // Hiding the share offer does not block the call itself: this api's state is false above, yet
    // its share goes through.
    ASSERT_TRUE(api.ShareImageToWeChatMoments(picture, 101001002).Ok());
    std::ifstream written(ShareApi::SharedImagePath(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(bytes.size(), picture.size());
    const auto calls = bridge.CallsTo(ShareApi::kJavaClass, "shareImageToWechatMoments");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, Engine::Json::array({ShareApi::SharedImagePath().string(), 101001002}));
    // The helper's answer comes as a bridge message on a later frame; a focus gain before it would
    // find no wait to end.
    Frames(2);
    Focus(true);
    EXPECT_EQ(shares, (Events{"101001002 true"}));

    // A picture that cannot be written: an error, and the helper is not called.
    Engine::DataFolders::SetPersistentDataPath(folder.Path() / "missing" / "folder");
    EXPECT_FALSE(api.ShareImageToWeChat(picture, 5).Ok());
    // The earlier share went to the Moments method, so this list shows only whether the failed
    // write stopped the call.
    EXPECT_TRUE(bridge.CallsTo(ShareApi::kJavaClass, "shareImageToWechat").empty());
}

}  // namespace
}  // namespace Brevant::Support::Share
