/*
 * Drives the launcher in a test scene and checks what the apps receive, which apps count as open,
 * which events are raised and what is logged. The fixture turns events into short texts and the
 * stack into ids, so a test can compare whole sequences at once. A typical step launches, calls
 * Run so the showing can finish, quits, and calls Run again so the hide can finish before the
 * stack or events are read. The launch and link tests walk a table in one scene, so a row that
 * opened an app closes it before the next row starts.
 */
#include "ui/shell/UIAppLauncher.h"

#include <any>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::Testing {
namespace {

using ::testing::ElementsAre;

class AppLauncherTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both handlers write to the same vector, so the order between showing and hiding events
        // is tested as well as their number.
        showed_ = Apps().OnAppShowedEvent.Connect([this](const Config::AppConfig* c) { events.push_back("showed " + Name(c)); });
        willHide_ = Apps().OnAppWillHideEvent.Connect([this](const Config::AppConfig* c) { events.push_back("hide " + Name(c)); });
    }
    // The will-hide event may carry null, so this gives "none" instead of reading through the
    // pointer.
    static std::string Name(const Config::AppConfig* c) { return c ? c->Name : "none"; }
    // Finds the app by the name of its object, not by app id. The shop app is found under the
    // default name too, which is why its cases can call Stub() without an argument.
    StubApp* Stub(const char* name = "StubApp") {
        Engine::GameObject* go = AppsManager().FindFromDialogRoot(name);
        return go ? go->GetComponent<StubApp>() : nullptr;
    }
    // Keeps the launcher's order, bottom first, so the last id is the newest app.
    std::vector<std::int32_t> Stack() {
        std::vector<std::int32_t> ids;
        for (const Config::AppConfig* c : Apps().OpenedApps()) ids.push_back(c->Id);
        return ids;
    }
    // The showing's list as text: the config's name first, then ints and strings.
    static std::vector<std::string> Describe(const std::vector<std::any>& list) {
        std::vector<std::string> out;
        for (const std::any& a : list) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
            // the types can be tried in turn. The match is on the exact stored type: a string
            // literal put in the list as const char* would come out as "?", hence the explicit
            // std::string("tab") in the table.
            if (const auto* c = std::any_cast<const Config::AppConfig*>(&a)) out.push_back("config " + (*c)->Name);
            else if (const int* i = std::any_cast<int>(&a)) out.push_back(std::to_string(*i));
            else if (const auto* s = std::any_cast<std::string>(&a)) out.push_back(*s);
            else out.push_back("?");
        }
        return out;
    }

    std::vector<std::string> events;
    Engine::Testing::LogCapture log_;

private:
    // Declared after events, so the connections are destroyed before the vector their handlers
    // write to.
    Engine::EventConnection showed_, willHide_;
};

// Every launch path hands the app [config, ...]; a prepared launch without arguments hands none.
TEST_F(AppLauncherTest, EachLaunchPathHandsTheAppItsConfigFirst) {
    struct Case {
        const char* name;
        std::function<void(AppLauncher::UIAppLauncher&)> launch;
        std::vector<std::string> received;
    };
    // The two prepared launches without values differ on purpose: SetArguments({}) counts as
    // having arguments and gives a list holding just the config, while leaving the call out gives
    // an empty list.
    const std::vector<Case> cases = {
        {"by config", [this](auto& l) { l.Launch(AppOf(kStubApp)); }, {"config 小应用"}},
        {"by id", [](auto& l) { l.Launch(kStubApp); }, {"config 小应用"}},
        {"prepared, with arguments",
         [](auto& l) { l.Prepare(kShopApp).SetArguments({std::any(3), std::any(std::string("tab"))}).Launch(); },
         {"config 商店", "3", "tab"}},
        {"prepared, empty arguments", [](auto& l) { l.Prepare(kShopApp).SetArguments({}).Launch(); }, {"config 商店"}},
        {"prepared, no arguments", [](auto& l) { l.Prepare(kStubApp).Launch(); }, {}},
        {"by link", [](auto& l) { l.OpenUrl("stub://home"); }, {"config 小应用"}},
    };
    StubApp* app = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.launch(Apps());
        app = Stub();
        ASSERT_NE(app, nullptr);
        ASSERT_FALSE(app->shownWith.empty());
        // Looks at the newest showing, since a recycled app keeps the lists of its earlier ones.
        // It is read before Run, so the argument has to arrive during the launch call itself.
        EXPECT_EQ(Describe(app->shownWith.back()), c.received);
        Run(0.3);
        app->Quit();
        // The stack must be empty before the next row, or that row would relaunch an app that is
        // still open and test another path.
        Run(0.5);
        EXPECT_TRUE(Apps().OpenedApps().empty());
    }
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->names.front(), "小应用") << "configured from its config";
}

// Links: the scheme names the app (case does not matter), the app then gets the link; a text
// that is no link, or a scheme no app has, opens nothing.
TEST_F(AppLauncherTest, LinksOpenTheAppOfTheirScheme) {
    struct Case {
        const char* link;
        bool opens;
        const char* error;
    };
    // The empty link can be checked for the error prefix alone, as nothing follows the comma.
    // "://x" has the separator but no scheme, so it must fail in parsing and not in the search for
    // an app.
    const std::vector<Case> cases = {
        {"shop://", true, nullptr},
        {"SHOP://sale", true, nullptr},
        {"stub://timeline?x=1", true, nullptr},
        {"weather://today", false, "未找到 UrlScheme 为 weather 的 App"},
        {"", false, "url解析失败,"},
        {"no scheme here", false, "url解析失败,no scheme here"},
        {"://x", false, "url解析失败,://x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Several rows expect the same error prefix, so a message left from an earlier row could
        // make a later one pass.
        log_.Clear();
        Apps().OpenUrl(c.link);
        StubApp* app = Stub();
        if (!c.opens) {
            EXPECT_TRUE(Apps().OpenedApps().empty());
            EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, c.error));
            continue;
        }
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->links.back(), c.link);
        EXPECT_EQ(Apps().OpenedApps().size(), 1u);
        Run(0.3);
        app->Quit();
        Run(0.5);
    }
    // A jump target goes through its link.
    log_.Clear();
    Apps().Launch(Defined::JumpTarget::Shop);
    ASSERT_NE(Stub(), nullptr);
    EXPECT_EQ(Stub()->links.back(), "shop://");
    // The last row of the table closed its app, so the shop stands alone on the stack.
    EXPECT_EQ(Stack(), std::vector<std::int32_t>{kShopApp});
}

// The stack holds each open app once; an app closing below another takes its own entry; the
// desktop is no UIApp and stays when every app is killed.
TEST_F(AppLauncherTest, TheStackFollowsTheOpenAppsAndKillAllLeavesTheDesktop) {
    Apps().Launch(kDesktopApp);
    Apps().Launch(kStubApp);
    Apps().Launch(kFullScreenApp);
    // Before this call the stack is desktop, stub, full screen. The old stub entry is removed and
    // a new one pushed on top, which leaves three entries, not four.
    Apps().Launch(kStubApp);  // again while open: its old entry goes
    EXPECT_EQ(Stack(), (std::vector<std::int32_t>{kDesktopApp, kFullScreenApp, kStubApp}));
    Run(0.3);
    // Drops the events of the launches, so the check below sees the closing alone.
    events.clear();
    Stub("FullScreenStubApp")->Quit();  // below the top
    Run(0.5);
    EXPECT_EQ(Stack(), (std::vector<std::int32_t>{kDesktopApp, kStubApp}));
    EXPECT_FALSE(Apps().IsAppAlive(kFullScreenApp));
    EXPECT_TRUE(Apps().IsAppAlive(kStubApp));
    EXPECT_THAT(events, ElementsAre("hide 全屏应用"));

    // Goes on top again, giving desktop, stub, full screen. The hide events expected below
    // therefore name the stub first and the full screen app second.
    Apps().Launch(kFullScreenApp);
    Run(0.3);
    events.clear();
    Apps().KillAll();
    Run(0.5);
    EXPECT_EQ(Stack(), std::vector<std::int32_t>{kDesktopApp});
    EXPECT_TRUE(Apps().IsAppAlive(kDesktopApp));
    EXPECT_EQ(AppsManager().GetModalCount(), 1);
    EXPECT_THAT(events, ElementsAre("hide 小应用", "hide 全屏应用"));
}

TEST_F(AppLauncherTest, ShowedAndWillHideAreRaisedOncePerShowingOfARecycledApp) {
    // Repeats the cycle because handlers left connected to the recycled dialog would not show in
    // the first round; in the second they would add an extra event.
    for (int round = 0; round < 3; ++round) {
        events.clear();
        Apps().Launch(kStubApp);
        Run(0.3);
        Stub()->Quit();
        Run(0.5);
        EXPECT_THAT(events, ElementsAre("showed 小应用", "hide 小应用")) << "round " << round;
    }
}

// An app whose template names nothing opens nothing and pushes nothing; an id without a config
// launches nothing.
TEST_F(AppLauncherTest, AnAppWithoutAScreenOpensNothing) {
    Apps().Launch(kAppWithoutScreen);
    EXPECT_TRUE(Apps().OpenedApps().empty());
    EXPECT_EQ(AppsManager().GetModalCount(), 0);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "没有界面"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "ui/none"));
    log_.Clear();
    Apps().Launch(101009999);
    // Prepare returns a reference even for an id without a config, so the chained calls must work
    // and Launch must then open nothing.
    Apps().Prepare(101009999).SetArguments({std::any(1)}).Launch();
    EXPECT_TRUE(Apps().OpenedApps().empty());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "101009999"));
    EXPECT_FALSE(Apps().IsAppAlive(101009999));
}

}  // namespace
}  // namespace Brevant::UI::Testing
