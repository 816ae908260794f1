#include "ui/shell/UIDialogLauncher.h"

#include <any>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "ui/shell/DialogLauncherSignals.h"
#include "ui/shell/UiMessageBox.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::Testing {
namespace {

using Defined::UiDialogType;
using ::testing::ElementsAre;

class DialogLauncherTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Map("TestDialogA", "testdata/ui/DialogA");
        Map("TestDialogB", "testdata/ui/DialogB");
        Map("TestBox", "ui/shell/MessageBox");
    }
    void CloseTop(TK::GameBase::UiManager& manager) {
        ASSERT_NE(manager.TopDialog(), nullptr);
        manager.TopDialog()->Hide();
        Run(0.5);
    }
    Engine::Testing::LogCapture log_;
};

// What a dialog receives from its arguments: nothing, the one argument itself, or the list.
TEST_F(DialogLauncherTest, TheLaunchArgumentIsNoneTheOneElementOrTheList) {
    struct Case {
        const char* name;
        bool set;
        std::vector<std::any> arguments;
        const char* expected;  // "none", "int 7", "list 2"
    };
    const std::vector<Case> cases = {
        {"never set", false, {}, "none"},
        {"empty", true, {}, "none"},
        {"one", true, {std::any(7)}, "int 7"},
        {"two", true, {std::any(7), std::any(std::string("x"))}, "list 2"},
    };
    TK::GameBase::UiDialog* dialog = Manager().Prepare(Template("testdata/ui/DialogA"), true);
    ASSERT_NE(dialog, nullptr);
    std::string seen;
    (void)dialog->OnWillShowEvent.Add([&](const std::any& a) {
        if (!a.has_value()) seen = "none";
        else if (const int* i = std::any_cast<int>(&a)) seen = "int " + std::to_string(*i);
        else if (const auto* l = std::any_cast<std::vector<std::any>>(&a)) seen = "list " + std::to_string(l->size());
        else seen = "other";
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        auto& setting = Launcher().Prepare(UiDialogType("TestDialogA"));
        if (c.set) setting.SetArguments(c.arguments);
        setting.Launch();
        EXPECT_TRUE(setting.Shown());
        EXPECT_EQ(seen, c.expected);
        CloseTop(Manager());
    }
}

TEST_F(DialogLauncherTest, FindPrefabTakesTheFirstRowOfTheExactName) {
    Map("TestDialogA", "testdata/ui/DialogB");  // a second row: never used
    struct Case {
        UiDialogType type;
        const char* prefab;  // null: none
    };
    const std::vector<Case> cases = {
        {UiDialogType("TestDialogA"), "testdata/ui/DialogA"},
        {UiDialogType("testdialoga"), nullptr},
        {UiDialogType("TESTDIALOGA"), nullptr},
        {UiDialogType(""), nullptr},
        {UiDialogType(), nullptr},
        {UiDialogType::UICommonMessageTipSmall, "ui/shell/UICommonMessageTipSmall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.ToString());
        const std::string* found = Launcher().FindPrefab(c.type);
        if (!c.prefab) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.prefab);
        }
    }
}

// A name without a row, or a row whose template cannot be had: one message naming it, the
// shared setting without a template, nothing shown, and its quit callbacks are never kept.
TEST_F(DialogLauncherTest, ANameWithoutATemplateShowsNothingAndNobodyWaits) {
    Map("TestBroken", "ui/not/catalogued");
    struct Case {
        const char* name;
        Engine::LogLevel level;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"TestUnmapped", Engine::LogLevel::Warning, "[IUIDialogLauncher]未找到[UiDialogTypeDefined.TestUnmapped]对应的prefab"},
        {"", Engine::LogLevel::Warning, "[IUIDialogLauncher]未找到[UiDialogTypeDefined.]对应的prefab"},
        {"TestBroken", Engine::LogLevel::Error, "ui/not/catalogued"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        bool quit = false;
        auto& setting = Launcher().Prepare(UiDialogType(c.name));
        setting.AddQuitCallback([&] { quit = true; }).Launch();
        EXPECT_FALSE(setting.Shown());
        EXPECT_EQ(Manager().GetModalCount(), 0);
        EXPECT_TRUE(log_.Contains(c.level, c.message));
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[IUIDialogLaunchSetting]prefab == null"));
        Run(0.5);
        EXPECT_FALSE(quit);
    }
    auto& shared = dynamic_cast<DialogLauncher::UIDialogLaunchSetting&>(Launcher().Prepare(UiDialogType("TestUnmapped")));
    EXPECT_EQ(shared.ToString(), "[UIDialogLaunchSetting UiDialogTypeDefined.NotSpecified / NULL]");
    auto& box = dynamic_cast<DialogLauncher::UIMessageBoxLaunchSetting&>(Launcher().PrepareMessageBox(UiDialogType("TestUnmapped")));
    EXPECT_EQ(box.ToString(), "[UIMessageBoxLaunchSetting [UIDialogLaunchSetting UiDialogTypeDefined.NotSpecified / NULL]]");
    auto& real = dynamic_cast<DialogLauncher::UIDialogLaunchSetting&>(Launcher().Prepare(UiDialogType("TestDialogA")));
    EXPECT_EQ(real.ToString(), "[UIDialogLaunchSetting UiDialogTypeDefined.TestDialogA / DialogA]");
}

// A recycled box keeps what earlier launches set until someone sets it again; the cancel
// button shows unless it is hidden; the confirm callback runs before the box hides.
TEST_F(DialogLauncherTest, MessageBoxesKeepUnsetTextsAndHideTheirCancelButtonOnRequest) {
    std::vector<std::string> calls;
    Launcher()
        .PrepareMessageBox(UiDialogType("TestBox"))
        .SetTitle("第一次")
        .SetContent("内容一")
        .SetConfirmButtonText("好")
        .SetConfirmCallback([&] { calls.push_back("confirm 1"); })
        .Launch();
    auto* box = dynamic_cast<MessageBox::UiMessageBox*>(Manager().TopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtTitle.Get()->GetText(), "第一次");
    EXPECT_TRUE(box->btnCancel.Get()->ActiveSelf());
    Run(0.3);
    box->OnConfirm();
    Run(0.5);
    EXPECT_EQ(Manager().GetModalCount(), 0);

    struct Case {
        const char* name;
        bool hideCancel;
        const char* title;  // "" = not set
        const char* expectedTitle;
        const char* expectedContent;
        const char* expectedConfirm;
        bool cancelShown;
    };
    const std::vector<Case> cases = {
        {"nothing set", false, "", "第一次", "内容一", "好", true},
        {"cancel hidden", true, "", "第一次", "内容一", "好", false},
        {"a new title", false, "第二次", "第二次", "内容一", "好", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto& setting = Launcher().PrepareMessageBox(UiDialogType("TestBox"));
        if (c.hideCancel) setting.HideCancelButton();
        if (*c.title) setting.SetTitle(c.title);
        setting.Launch();
        ASSERT_EQ(Manager().TopDialog(), box) << "the recycled instance";
        EXPECT_EQ(box->txtTitle.Get()->GetText(), c.expectedTitle);
        EXPECT_EQ(box->txtContent.Get()->GetText(), c.expectedContent);
        EXPECT_EQ(box->txtConfirm.Get()->GetText(), c.expectedConfirm);
        EXPECT_EQ(box->btnCancel.Get()->ActiveSelf(), c.cancelShown);
        Run(0.3);
        box->OnConfirm();
        EXPECT_THAT(calls, ElementsAre("confirm 1")) << "the earlier callback stays on the instance";
        Run(0.5);
    }

    // hideOnConfirm off: confirm runs the callback and stays open.
    box->hideOnConfirm = false;
    calls.clear();
    Launcher().PrepareMessageBox(UiDialogType("TestBox")).SetConfirmCallback([&] { calls.push_back("confirm 2"); }).Launch();
    Run(0.3);
    box->OnConfirm();
    Run(0.5);
    EXPECT_THAT(calls, ElementsAre("confirm 2"));
    EXPECT_EQ(Manager().TopDialog(), box);

    // A message-box setting for a template that is no message box shows it untouched.
    Launcher().PrepareMessageBox(UiDialogType("TestDialogA")).SetTitle("不会写进去").Launch();
    EXPECT_EQ(Manager().TopDialog()->GetGameObject().GetName(), "DialogA");
}

// Queued dialogs open strictly one after another; a quit callback added before Enqueue runs
// before the queue moves on; a setting without a template is dropped at its turn.
TEST_F(DialogLauncherTest, TheQueueShowsOneDialogAfterAnother) {
    std::vector<std::string> events;
    Launcher().Prepare(UiDialogType("TestDialogA")).AddQuitCallback([&] { events.push_back("quit A"); }).Enqueue();
    Launcher().Prepare(UiDialogType("TestUnmapped")).AddQuitCallback([&] { events.push_back("quit missing"); }).Enqueue();
    Launcher().Prepare(UiDialogType("TestDialogB")).AddQuitCallback([&] { events.push_back("quit B"); }).Enqueue();
    Launcher().Prepare(UiDialogType("TestBox")).AddQuitCallback([&] { events.push_back("quit box"); }).Enqueue();
    for (const char* expected : {"DialogA", "DialogB", "MessageBox"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(Queue().IsBusy());
        ASSERT_EQ(Manager().GetModalCount(), 1) << "one at a time";
        EXPECT_EQ(Manager().TopDialog()->GetGameObject().GetName(), expected);
        Run(0.3);
        CloseTop(Manager());
    }
    EXPECT_FALSE(Queue().IsBusy());
    EXPECT_EQ(Queue().Count(), 0u);
    EXPECT_THAT(events, ElementsAre("quit A", "quit B", "quit box"));
}

// A queued dialog shown again by a direct launch while it is open (the recycled instance comes
// back under a new handle): both settings' quit callbacks run once, when it really hides, and
// the queue goes on.
TEST_F(DialogLauncherTest, AQueuedDialogLaunchedAgainLetsTheQueueGoOn) {
    std::vector<std::string> events;
    Launcher().Prepare(UiDialogType("TestDialogA")).AddQuitCallback([&] { events.push_back("queued A"); }).Enqueue();
    Launcher().Prepare(UiDialogType("TestDialogB")).Enqueue();
    Run(0.1);
    Launcher().Prepare(UiDialogType("TestDialogA")).AddQuitCallback([&] { events.push_back("direct A"); }).Launch();
    EXPECT_EQ(Manager().GetModalCount(), 1);
    Run(0.3);
    CloseTop(Manager());
    EXPECT_THAT(events, ElementsAre("queued A", "direct A"));
    ASSERT_NE(Manager().TopDialog(), nullptr);
    EXPECT_EQ(Manager().TopDialog()->GetGameObject().GetName(), "DialogB") << "the queue went on";
    Run(0.3);
    CloseTop(Manager());
    EXPECT_FALSE(Queue().IsBusy());
    (void)Launcher().Prepare(UiDialogType("TestUnmapped"));  // the launcher looks over its settings
    EXPECT_EQ(Launcher().KeptSettings(), 0u) << "every setting is let go once done";
}

// Hide closes every open launch of that name, on either manager; other names stay open.
TEST_F(DialogLauncherTest, HideClosesTheNameAtBothDisplayLevels) {
    std::vector<std::string> quits;
    Launcher().Prepare(UiDialogType("TestDialogA")).AddQuitCallback([&] { quits.push_back("desktop"); }).Launch();
    Launcher()
        .Prepare(UiDialogType("TestDialogA"))
        .SetDisplayLevel(Defined::UiDialogDisplayLevel::AboveSceneChat)
        .AddQuitCallback([&] { quits.push_back("above"); })
        .Launch();
    Launcher().Prepare(UiDialogType("TestDialogB")).Launch();
    EXPECT_EQ(Manager().GetModalCount(), 2);
    EXPECT_EQ(PopupManager().GetModalCount(), 1);
    Run(0.3);
    Launcher().Hide(UiDialogType("TestDialogA"));
    Run(0.5);
    EXPECT_THAT(quits, ElementsAre("desktop", "above"));
    EXPECT_EQ(PopupManager().GetModalCount(), 0);
    ASSERT_EQ(Manager().GetModalCount(), 1);
    EXPECT_EQ(Manager().TopDialog()->GetGameObject().GetName(), "DialogB");
    Launcher().Hide(UiDialogType("UINotice"));  // nobody open: nothing happens
    Run(0.5);
    EXPECT_EQ(Manager().GetModalCount(), 1);
}

}  // namespace
}  // namespace Brevant::UI::Testing
