#include "framework/safearea/TKNotchFit.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/safearea/NotchFitPlatforms.h"
#include "framework/testing/SafeAreaNotchStandIn.h"
#include "platform/device/NativeBridge.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::NotchFit {
namespace {

// Keeps the thread of each hit, so a test can tell whether a callback ran on the main thread or on
// the native one.
struct Counter {
    int hits = 0;
    std::vector<std::thread::id> threads;
    void Hit() {
        ++hits;
        threads.push_back(std::this_thread::get_id());
    }
};

class NotchFitTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        App().GetScreen().SetSize(1080, 2340);
        notch.Install(bridge);
        platform = std::make_shared<NotchFitAndroid>(bridge, &queue);
        TKNotchFit::SetPlatform(platform);
    }
    void TearDown() override {
        // The platform refers to this fixture's bridge and queue, so it must not stay in the
        // static slot after they are gone.
        TKNotchFit::SetPlatform(nullptr);
        UiTest::TearDown();
    }
    // The phone calls back on a thread of its own.
    void CallBackFromNativeThread(int times = 1) {
        std::shared_ptr<Engine::JavaProxy> cb = notch.Callback();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(cb, nullptr);
        std::thread native([cb, times] {
            for (int i = 0; i < times; ++i) (void)cb->Invoke("onNotchInit", {});
        });
        // After the join all native calls have returned, so the test reads state that no other
        // thread is changing.
        native.join();
    }
    Engine::RectTransform& MakePanel() {
        Engine::RectTransform& panel = Make("Panel", {0, 0});
        panel.GetGameObject().SetActive(false);
        panel.GetGameObject().AddComponent<SafeArea>();
        panel.GetGameObject().SetActive(true);
        return panel;
    }

    Engine::NativeBridge bridge;
    Testing::SafeAreaNotchStandIn notch;
    Engine::MainThreadQueue queue;
    std::shared_ptr<NotchFitAndroid> platform;
};

TEST_F(NotchFitTest, SafeRectPerDevice) {
    struct Case {
        const char* name;
        bool lowerToPie;
        bool notchReady;
        int notchHeight;
        bool knownAtOnce;
        Engine::ScreenRect expected;
    };
    // The engine's safe area is set the same for every row, which shows where it is ignored: older
    // phones get a height of 2340 - 80 = 2260, or the full 2340 with no notch.
    const Case cases[] = {
        {"Android 9 or later: the engine's safe area", false, false, 80, true, {0, 100, 1080, 2140}},
        {"older, notch readable now", true, true, 80, true, {0, 0, 1080, 2260}},
        {"older, no notch", true, true, 0, true, {0, 0, 1080, 2340}},
        {"older, notch reported later", true, false, 80, false, {0, 0, 1080, 2260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().GetScreen().SetSafeArea({0, 100, 1080, 2140});
        notch.lowerToPie = c.lowerToPie;
        notch.notchReady = c.notchReady;
        notch.notchHeight = c.notchHeight;
        // Initialisation is remembered by the platform, so each case needs a new one, and the
        // counter is registered after the swap to reach it.
        platform = std::make_shared<NotchFitAndroid>(bridge, &queue);
        TKNotchFit::SetPlatform(platform);
        Counter counter;
        TKNotchFit::RegisterInitCallback(NotchInitCallback(&counter, &Counter::Hit));

        TKNotchFit::Init();
        EXPECT_EQ(TKNotchFit::HasInit(), c.knownAtOnce);
        if (!c.knownAtOnce) {
            CallBackFromNativeThread(2);  // a repeated callback completes once
            // Both native calls have returned, yet the completion is still waiting in the queue.
            EXPECT_FALSE(TKNotchFit::HasInit());
            EXPECT_EQ(counter.hits, 0);
            queue.Drain();  // the main thread
        }
        EXPECT_TRUE(TKNotchFit::HasInit());
        EXPECT_EQ(TKNotchFit::GetSafeArea(), c.expected);
        ASSERT_EQ(counter.hits, 1);
        EXPECT_EQ(counter.threads[0], std::this_thread::get_id());
    }
}

TEST_F(NotchFitTest, PanelsAreFittedWhenTheNotchIsKnownAndOnlyWhileTheyLive) {
    Engine::RectTransform& early = MakePanel();
    Engine::RectTransform& gone = MakePanel();
    gone.SetAnchorMax({0.5f, 0.5f});
    // OnDestroy unregisters this panel's callback, so the completion below has just the early
    // panel to fit.
    Engine::DestroyImmediate(gone.GetGameObject());

    TKNotchFit::Init();
    CallBackFromNativeThread();
    queue.Drain();
    EXPECT_EQ(early.AnchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(early.AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(early.AnchorMax().y, 2260.0f / 2340.0f);

    Engine::RectTransform& late = MakePanel();  // known: fitted at once
    EXPECT_FLOAT_EQ(late.AnchorMax().y, 2260.0f / 2340.0f);
}

TEST_F(NotchFitTest, TheSameCallbackTwiceRunsTwiceAndUnregisteringOnceLeavesOne) {
    notch.notchReady = true;
    Counter counter;
    TKNotchFit::RegisterInitCallback(NotchInitCallback(&counter, &Counter::Hit));
    TKNotchFit::RegisterInitCallback(NotchInitCallback(&counter, &Counter::Hit));
    TKNotchFit::Init();
    // Equal callbacks are kept as two entries, so the first Init gives 2 hits. Removing one leaves
    // a single hit for the next Init: 2 + 1 = 3.
    EXPECT_EQ(counter.hits, 2);
    TKNotchFit::UnregisterInitCallback(NotchInitCallback(&counter, &Counter::Hit));
    TKNotchFit::Init();  // every Init runs the registered callbacks again
    EXPECT_EQ(counter.hits, 3);
}

TEST_F(NotchFitTest, AskingBeforeInitLogsAndAnswersTheWholeScreen) {
    // Init has not run, so no notch height has been read and nothing is taken off the top.
    EXPECT_EQ(TKNotchFit::GetSafeArea(), (Engine::ScreenRect{0, 0, 1080, 2340}));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[TKNotchFit]请在游戏开始时调用TKNotchFit.Init()初始化刘海屏"));
}

TEST_F(NotchFitTest, HostsWithoutTheBridgeUseTheEngineSafeArea) {
    Engine::NativeBridge bare;
    // Platform() asks NativeBridge::Current(), so the bare bridge has to be current before the
    // cleared slot is filled again.
    Engine::NativeBridge::ScopedCurrent current(bare);
    TKNotchFit::SetPlatform(nullptr);
    App().GetScreen().SetSafeArea({0, 50, 1080, 2200});
    EXPECT_TRUE(TKNotchFit::HasInit());
    EXPECT_EQ(TKNotchFit::GetSafeArea(), (Engine::ScreenRect{0, 50, 1080, 2200}));
    EXPECT_NE(dynamic_cast<NotchFitCustom*>(&TKNotchFit::Platform()), nullptr);
}

}  // namespace
}  // namespace TK::NotchFit
