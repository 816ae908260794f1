/*
 * Builds each channel component on a bare object, hands it fakes through Construct and reads back
 * what it changed: pop-ups shown, object activity, addresses opened, clipboard and tips. The
 * fixture's fake channel is shared by the cases, so each case writes its id before the component
 * reads it. The two channel tests make and destroy an object per case, while the link test runs
 * its cases on one object and empties the shared opener's request list between them.
 */
#include "ui/account/ChannelWidgets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "config/testing/RemoteConfigFakes.h"
#include "framework/inventory/User.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/Container.h"
#include "ui/account/testing/AccountScreensTest.h"

namespace Brevant::UI::Testing {
namespace {

using Defined::ChannelId;

// Stands in for a target pop-up: it counts its calls and completes before Show returns, so a case
// can check both right after the call.
class CountingPopUi : public MessageBox::PopUi {
    ENGINE_TYPE(CountingPopUi, MessageBox::PopUi)
public:
    using PopUi::Show;
    void Show(const std::any&, std::function<void()> onComplete) override {
        ++shown;
        if (onComplete) onComplete();
    }
    int shown = 0;
};

class ChannelWidgetsTest : public AccountScreensTest {
protected:
    // PopUiChannelSwitch and VisibleForChannel keep its address, so it must outlive them; the
    // tests change its id between cases.
    Config::Testing::FakeChannelInfo channel_;
};

// The channel's own entry first, then a shared bit (not Default), then Default; none: a warning.
TEST_F(ChannelWidgetsTest, ThePopUiSwitchTakesTheChannelsEntryThenASharedBitThenDefault) {
    struct Case {
        std::vector<ChannelId> maps;
        ChannelId channel;
        int chosen;  // index into maps, -1 for none
    };
    // The second row puts the channel's own entry last and it still wins, so the passes outrank
    // list order. 17 is 16 + 1: it is not HuaWei itself but shares a bit with it, which beats the
    // Default entry behind it.
    const Case cases[] = {
        {{ChannelId::HuaWei, ChannelId::Default}, ChannelId::HuaWei, 0},
        {{ChannelId::Default, ChannelId::HuaWei}, ChannelId::HuaWei, 1},
        {{ChannelId::HuaWei, ChannelId::Default}, ChannelId::Orvel, 1},
        {{static_cast<ChannelId>(17), ChannelId::Default}, ChannelId::HuaWei, 0},
        {{ChannelId::TapTap}, ChannelId::HuaWei, -1},
        {{}, ChannelId::HuaWei, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << static_cast<int>(c.channel) << ", " << c.maps.size() << " entries");
        Engine::Testing::LogCapture log;
        Engine::GameObject& object = Engine::GameObject::Create("Switch");
        auto& popUiSwitch = object.AddComponent<Channel::PopUiChannelSwitch>();
        channel_.id = c.channel;
        popUiSwitch.Construct(channel_);
        std::vector<CountingPopUi*> targets;
        // targets and maps are filled together, so an index means the same entry in both and can
        // be compared with chosen.
        for (ChannelId id : c.maps) {
            targets.push_back(&object.AddComponent<CountingPopUi>());
            popUiSwitch.maps.push_back({id, targets.back()});
        }
        bool completed = false;
        popUiSwitch.Show(std::any(), [&completed] { completed = true; });
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i]->shown, static_cast<int>(i) == c.chosen ? 1 : 0) << "entry " << i;
        }
        // The callback runs inside the chosen pop-up's Show, so with no entry nothing calls it and
        // completed stays false.
        EXPECT_EQ(completed, c.chosen >= 0);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "未找到当前渠道配置的PopUi"), c.chosen < 0);
        Engine::DestroyImmediate(object);
    }
}

TEST_F(ChannelWidgetsTest, VisibleForChannelShowsOnlyOnListedChannels) {
    struct Case {
        ChannelId visible;
        ChannelId channel;
        bool shown;
    };
    // A Default mask shows the object on both channels tried, while a mask of 0 shares no bit with
    // HuaWei and hides it. A combined mask needs just one of its channels to match.
    for (const Case& c : {Case{ChannelId::Default, ChannelId::HuaWei, true}, Case{ChannelId::Default, ChannelId::AppStore, true},
                          Case{static_cast<ChannelId>(0), ChannelId::HuaWei, false},
                          Case{ChannelId::TapTap | ChannelId::HuaWei, ChannelId::HuaWei, true},
                          Case{ChannelId::TapTap, ChannelId::HuaWei, false}}) {
        Engine::GameObject& object = Engine::GameObject::Create("Visible");
        // Inactive during set-up, so that OnEnable runs at SetActive(true), when the mask and the
        // channel are already in place.
        object.SetActive(false);
        auto& visible = object.AddComponent<Channel::VisibleForChannel>();
        visible.visibleChannels = c.visible;
        channel_.id = c.channel;
        visible.Construct(&channel_);
        object.SetActive(true);
        EXPECT_EQ(object.ActiveSelf(), c.shown) << static_cast<int>(c.visible) << " on " << static_cast<int>(c.channel);
        Engine::DestroyImmediate(object);
    }
}

// Only plain web addresses reach the browser; the two named links wait for the remote settings.
TEST_F(ChannelWidgetsTest, LinkIdsOpenTheRemoteAddressesOrThemselvesAndOnlyWebAddresses) {
    Config::Testing::FakeConfigGetter configs;
    Config::Testing::FakeGameVersion version;
    Config::RemoteConfig remote{channel_, configs, version};
    Engine::GameObject& object = Engine::GameObject::Create("Links");
    auto& links = object.AddComponent<Channel::UIOpenLinkOnText>();
    links.Construct(&remote);
    // The opener is a shared instance, so requests left by an earlier test are dropped first.
    Engine::UrlOpener& opener = Engine::UrlOpener::Shared();
    opener.ClearRequests();

    links.OpenLink("agreement");
    EXPECT_TRUE(opener.Requests().empty()) << "before the remote settings: nothing";
    remote.Initialize(Config::Testing::ReadRemoteFixture("RemoteConfig.json"));

    struct Case {
        const char* link;
        const char* opened;  // null: nothing opened
        bool logged;
    };
    // The named links open without the log line. The other ids are logged even when refused, as
    // the javascript row shows, except the empty one, which neither opens nor logs.
    const Case cases[] = {
        {"privacy", "https://example.com/privacy", false},
        {"agreement", "https://example.com/agreement", false},
        {"https://example.com/rules", "https://example.com/rules", true},
        {"javascript:alert(1)", nullptr, true},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Engine::Testing::LogCapture log;
        opener.ClearRequests();
        links.OpenLink(c.link);
        const std::vector<std::string> opened = opener.OpenedUrls();
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
        }
        // For the empty id the text sought is the bare prefix, so the check rules out every such
        // line.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, std::string("Open link ") + c.link), c.logged);
        if (std::string(c.link).starts_with("javascript")) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[UIOpenLinkOnText]")) << "a refused link is a warning";
        }
    }
    opener.ClearRequests();
    Engine::DestroyImmediate(object);
}

class FixedUser final : public Defined::Interfaces::IUser {
public:
    std::string Id() const override { return "a1b2c3"; }
    std::int32_t Age() const override { return 18; }
    bool IsLogin() const override { return true; }
    bool PrivacyAgreed() const override { return true; }
    void AgreePrivacy() override {}
};

TEST_F(ChannelWidgetsTest, TheUserIdIsShownFromItsStartAndCopiedWithATip) {
    FixedUser user;
    Engine::MemoryClipboard clipboard;
    Engine::GameObject& object = Engine::GameObject::Create("UserId");
    auto& text = object.AddComponent<Engine::Text>();
    auto& id = object.AddComponent<Setting::UIUserId>();
    id.txtId = &text;
    id.Construct(user, tips_, clipboard);
    // Start runs with this frame, so the user, the text and the clipboard have to be set before
    // it.
    Frame();
    EXPECT_EQ(text.GetText(), "a1b2c3");
    // Showing the id leaves the clipboard alone; copying waits for OnCopy.
    EXPECT_EQ(clipboard.SetCount(), 0);
    id.OnCopy();
    EXPECT_EQ(clipboard.GetText(), "a1b2c3");
    EXPECT_EQ(tips_.Last(), "您的ID已复制到剪贴板！");
    Engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace Brevant::UI::Testing
