/*
 * Drives the login processor through whole session checks against the fixture's server, with a
 * launcher that records dialogs and a scripted minors' service. The work is asynchronous, so a
 * test starts a check and then drains the queue until a dialog opens or a result arrives. Later
 * steps of a test build on the account, consent and dialogs left by earlier ones.
 */
#include "online/sessionutils/LoginProcessor.h"

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "online/remoterequest/HalvoRequestException.h"
#include "online/share/ShareApi.h"
#include "online/testing/ScriptedAntiAddictionService.h"
#include "online/testing/OnlineFixture.h"
#include "online/testing/RecordingDialogLauncher.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Support::SessionUtils {
namespace {

using RemoteRequest::HalvoRequestException;

class LoginProcessorTest : public Support::Testing::OnlineFixture {
protected:
    void Check() {
        // Without the reset, a wait for the result would end at once on the one left by the
        // previous check.
        finished.reset();
        processor->CheckSession([this](bool ok, const std::string& id) { finished = std::make_pair(ok, id); });
    }
    // Runs the queue until `done` holds (bounded).
    template <class F>
    void RunUntil(F done) {
        // Sleeps only when the queue was empty. After 5000 rounds it gives up without failing, so
        // the caller's next expectation has to report the missing event.
        for (int i = 0; i < 5000 && !done(); ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // For tests that expect nothing to happen and so have no condition to wait for.
    void RunFor(int ms) {
        for (int i = 0; i < ms; ++i) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Opened(const std::string& name) const {
        return std::find(launcher.Opened.begin(), launcher.Opened.end(), name) != launcher.Opened.end();
    }
    // The rejection stays in force for later checks until the script is replaced or set to null.
    void Script(int code) {
        minors.Script = [code] {
            return Engine::Promise<void>::Rejected(std::make_exception_ptr(HalvoRequestException(code, "x")));
        };
    }

    Support::Testing::RecordingDialogLauncher launcher;
    Share::ShareApi share;
    Support::Testing::ScriptedAntiAddictionService minors;
    int quits = 0;
    // Declared after the launcher, share and minors objects it refers to, so it is destroyed
    // before them. The last argument counts quits in place of ending the program.
    std::unique_ptr<LoginProcessor> processor =
        std::make_unique<LoginProcessor>(launcher, session, *api, share, minors, store, [this] { ++quits; });
    std::optional<std::pair<bool, std::string>> finished;
};

TEST_F(LoginProcessorTest, ConsentThenPhoneLoginWhenNoTokenIsStored) {
    processor->Initialize();
    Engine::Testing::LogCapture log;
    Check();
    ASSERT_TRUE(Opened("UIUserAgreementHalvorn"));
    launcher.Last("UIUserAgreementHalvorn")->Cancel();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "退出游戏"));
    EXPECT_FALSE(session.PrivacyAgreed());

    // The recorded box still answers after Cancel, so one box serves to test both choices.
    launcher.Last("UIUserAgreementHalvorn")->Confirm();
    EXPECT_TRUE(session.PrivacyAgreed());
    EXPECT_EQ(share.PrivacyReports, 1);
    EXPECT_EQ(store.GetInt(LoginProcessor::kSharePrivacyReported, 0), 1);
    // No account was registered, so the refresh login fails and the phone dialog follows.
    RunUntil([&] { return Opened("UILoginByPhone"); });
    EXPECT_TRUE(Opened("UILoginByPhone"));
    EXPECT_FALSE(finished.has_value());

    // With consent stored, a second check skips the box and the share step.
    launcher.Opened.clear();
    Check();
    EXPECT_FALSE(Opened("UIUserAgreementHalvorn"));
    EXPECT_EQ(share.PrivacyReports, 1);
}

TEST_F(LoginProcessorTest, RefreshLoginRunsTheMinorsAndBlockChecks) {
    const std::string id = RegisterAccount("13900000001");
    session.AgreePrivacy();
    // Initialize is not called in this test: CheckSession adds the listener itself, and without it
    // the login's success would never reach the checks.
    Check();
    RunUntil([&] { return finished.has_value(); });
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(*finished, std::make_pair(true, id));
    EXPECT_TRUE(launcher.Opened.empty());

    // A minor: (false, "") and no dialog.
    Script(RemoteRequest::HalvoRequestError::AntiAddictionFailed);
    Check();
    RunUntil([&] { return finished.has_value(); });
    EXPECT_EQ(*finished, std::make_pair(false, std::string()));
    EXPECT_TRUE(launcher.Opened.empty());

    // The partner real-name service failed: its dialog, whose closing checks the age again.
    Script(-3);
    Check();
    RunUntil([&] { return Opened("UIRealNameAuth3rdParty"); });
    ASSERT_TRUE(Opened("UIRealNameAuth3rdParty"));
    // The script must go before the dialog closes, because closing runs the age check again and
    // this time it has to pass.
    minors.Script = nullptr;
    launcher.Close("UIRealNameAuth3rdParty");
    RunUntil([&] { return finished.has_value(); });
    EXPECT_EQ(*finished, std::make_pair(true, id));

    // -2 matches neither of the codes with a branch of their own, so it shows the default: the
    // ordinary real-name dialog.
    Script(-2);
    Check();
    RunUntil([&] { return Opened("UIRealNameAuth"); });
    EXPECT_TRUE(Opened("UIRealNameAuth"));
}

TEST_F(LoginProcessorTest, BlockedAccountsQuitAndAMissingStatusPlays) {
    const std::string id = RegisterAccount("13900000002");
    session.AgreePrivacy();
    ASSERT_TRUE(server->SetBlocked(session.HalvoUserIdShort(), true));
    Check();
    RunUntil([&] { return Opened("UIUserBlockedTip"); });
    ASSERT_TRUE(Opened("UIUserBlockedTip"));
    launcher.Last("UIUserBlockedTip")->Confirm();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(finished.has_value());

    // The account is still blocked on the server, but this reply carries no block state. The query
    // fails, and the failure path lets the player in.
    server->SetFault("GET", "/api/v1/app-users/" + session.HalvoUserIdShort() + "/block",
                     Publisher::Fault{200, R"({"status":"ok"})"});
    Check();
    RunUntil([&] { return finished.has_value(); });
    EXPECT_EQ(*finished, std::make_pair(true, id));
}

TEST_F(LoginProcessorTest, ExpiredRefreshTokenFallsBackToPhoneLogin) {
    RegisterAccount("13900000003");
    const std::string refresh = session.RefreshTokenRaw();
    session.AgreePrivacy();
    // Moves the server's clock 40 days ahead, past the refresh token's lifetime, so the login is
    // refused.
    server->SetClockOffset(std::chrono::hours(24 * 40));
    Check();
    RunUntil([&] { return Opened("UILoginByPhone"); });
    EXPECT_TRUE(Opened("UILoginByPhone"));
    EXPECT_EQ(session.RefreshTokenRaw(), refresh) << "a failed login does not clear the session";
}

TEST_F(LoginProcessorTest, ALoginAfterTheProcessorIsGoneSkipsIt) {
    RegisterAccount("13900000004");
    processor->Initialize();
    auto login = api->LoginByRefreshToken();
    // The login is already under way and the processor was added as a listener, so its answer
    // arrives with the processor gone.
    processor.reset();
    Settle(login);
    EXPECT_TRUE(login.IsResolved());
    // Gives callbacks still queued after the login a chance to run before the dialogs are checked.
    RunFor(20);
    EXPECT_TRUE(launcher.Opened.empty());
}

}  // namespace
}  // namespace Brevant::Support::SessionUtils
