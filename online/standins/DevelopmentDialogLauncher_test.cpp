// The development dialogs over the real local service: a launch reports whether its box came
// up, and only a box that came up ever closes.

#include "online/standins/DevelopmentDialogLauncher.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "online/testing/OnlineFixture.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Support::StandIns {
namespace {

class DevelopmentDialogLauncherTest : public Testing::OnlineFixture {
protected:
    // Drains the main-thread queue until `done` holds (bounded).
    template <class F>
    void DrainUntil(F done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(DevelopmentDialogLauncherTest, ALaunchSaysWhetherItsBoxCameUp) {
    struct Case {
        const char* dialog;
        bool withCode;
        bool shown;
        int closes;  // a plain box is pressed and closes; the phone login logs in instead
    };
    const Case cases[] = {
        {"UIUserAgreementHalvorn", false, true, 1},
        {"UILoginByPhone", false, false, 0},
        {"UILoginByPhone", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.withCode ? " with the code" : " without the code"));
        session.SetAccountNameIOS("");
        DevelopmentDialogLauncher launcher(queue, *api, session, c.withCode ? server->Settings().DevelopmentCode : "");
        Engine::Testing::LogCapture log;
        int closed = 0;
        Defined::Interfaces::IUIDialogLaunchSetting& setting = launcher.Prepare(Defined::UiDialogType(c.dialog));
        EXPECT_FALSE(setting.Shown()) << "not before the launch";
        setting.AddQuitCallback([&closed] { ++closed; }).Launch();
        EXPECT_EQ(setting.Shown(), c.shown);
        EXPECT_EQ(launcher.Shown().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.shown ? 0u : 1u);
        if (c.withCode) {
            DrainUntil([&] { return !session.AccountNameIOS().empty(); });
            EXPECT_FALSE(session.AccountNameIOS().empty()) << "the shown phone login registers a number";
        } else {
            queue.Drain();  // a shown box is pressed on the next drain
        }
        EXPECT_EQ(closed, c.closes);
    }
}

}  // namespace
}  // namespace Brevant::Support::StandIns
