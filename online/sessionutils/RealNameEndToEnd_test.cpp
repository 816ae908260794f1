#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "definitions/interfaces/IIdCardVerify.h"
#include "online/antiaddiction/AntiAddictionService.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "online/idcard/IdCardVerify.h"
#include "online/sessionutils/LoginProcessor.h"
#include "online/share/ShareApi.h"
#include "online/testing/OnlineFixture.h"
#include "online/testing/RecordingDialogLauncher.h"

namespace Brevant::Support {
namespace {

// The real-name dialog as its steps go: the checks in order (each a warning tip and the end),
// the ID number upper-cased, the service call, and on success the stored identity, the tip and
// the dialog hidden (its quit callbacks run).
class RealNameDialogDouble {
public:
    RealNameDialogDouble(Defined::Interfaces::IIdCardVerify& verify, RemoteRequest::IAntiAddictionApi& api,
                         Channel::SessionData& session)
        : verify_(verify), api_(api), session_(session) {}

    void OnVerify(Testing::RecordingDialogLauncher::Setting& dialog, const std::string& name, std::string id) {
        if (name.empty()) return Tip("请输入真实姓名");
        if (id.empty()) return Tip("请输入身份证号");
        if (!verify_.Verify(id)) return Tip("身份证号校验失败，请确认输入无误");
        std::transform(id.begin(), id.end(), id.begin(), [](char c) { return c == 'x' ? 'X' : c; });
        const bool partner = dialog.Name == "UIRealNameAuth3rdParty";
        auto call = partner ? api_.RealNameAuth3rdParty(name, id) : api_.RealNameAuth(name, id);
        call.Then(
            [this, &dialog, name, id] {
                session_.SetRealName(name);
                (void)session_.SetIdCardNo(id);
                Tip("实名认证成功");
                auto callbacks = dialog.QuitCallbacks;
                for (auto& callback : callbacks) callback();
            },
            [this, partner](const std::exception_ptr& error) {
                Tip((partner ? "第三方实名认证失败\n" : "实名认证失败\n") + Engine::ErrorMessage(error));
            });
    }
    std::vector<std::string> tips;

private:
    void Tip(std::string text) { tips.push_back(std::move(text)); }
    Defined::Interfaces::IIdCardVerify& verify_;
    RemoteRequest::IAntiAddictionApi& api_;
    Channel::SessionData& session_;
};

class RealNameEndToEndTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        bus.DeclareSignal<Channel::Signals::OnUnderAgeSignal>();
        underAge = bus.Connect<Channel::Signals::OnUnderAgeSignal>([this] { ++underAgeSignals; });
        minors.Construct(session, *api, bus);
        platformId = RegisterAccount("13600000009");
        session.AgreePrivacy();
        processor->Initialize();
    }
    // The login runs; the double answers the first real-name dialog with this identity.
    void LogInAndSubmit(const std::string& name, const std::string& id) {
        launcher.OnLaunch = [this, name, id](Testing::RecordingDialogLauncher::Setting& dialog) {
            if (dialog.Name != "UIRealNameAuth" && dialog.Name != "UIRealNameAuth3rdParty") return;
            queue.Post([this, &dialog, name, id] { dialog_.OnVerify(dialog, name, id); });
        };
        processor->CheckSession([this](bool ok, const std::string& id) { finished = std::make_pair(ok, id); });
        for (int i = 0; i < 3000 && !finished && underAgeSignals == 0; ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 200; ++i) {
            if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    IdCard::IdCardVerify verify;
    Testing::RecordingDialogLauncher launcher;
    Share::ShareApi share;
    AntiAddiction::AntiAddictionService minors;
    RealNameDialogDouble dialog_{verify, *api, session};
    int quits = 0;
    std::unique_ptr<SessionUtils::LoginProcessor> processor =
        std::make_unique<SessionUtils::LoginProcessor>(launcher, session, *api, share, minors, store, [this] { ++quits; });
    std::optional<std::pair<bool, std::string>> finished;
    int underAgeSignals = 0;
    Engine::SignalConnection underAge;
    std::string platformId;
};

// A new account's query gives -2, the dialog opens and submits; the re-check sees the stored
// age: a 15-year-old is turned away (OnUnderAgeSignal) and never finishes the session check.
TEST_F(RealNameEndToEndTest, AMinorIsTurnedAwayByTheStoredAge) {
    LogInAndSubmit("张三", "11010520110101123x");
    EXPECT_EQ(launcher.Opened.front(), "UIRealNameAuth") << "the new account's status query gave -2";
    EXPECT_EQ(dialog_.tips.front(), "实名认证成功");
    EXPECT_EQ(session.IdCardNo(), "11010520110101123X") << "sent and stored upper-cased";
    EXPECT_EQ(session.Age(), 15);
    EXPECT_GE(underAgeSignals, 1);
    EXPECT_FALSE(finished.has_value()) << "a minor's session never completes";
}

TEST_F(RealNameEndToEndTest, AnAdultPlaysAndAnInProgressStatusFallsBackToThePartner) {
    LogInAndSubmit("李四", "110105199601011236");
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(*finished, std::make_pair(true, platformId));
    EXPECT_EQ(session.Age(), 30);
    EXPECT_EQ(underAgeSignals, 0);

    // The next login: the service says "in progress" (status 1, -1); the minors' check asks the
    // partner service, which knows the age: no dialog, play goes on.
    Publisher::Fault pending;
    pending.Status = 200;
    pending.Body = R"({"Msg":"{\"data\":{\"result\":{\"status\":1}}}","Name":"","IdNum":""})";
    server->SetFault("GET", "/api/v1/authentication", pending);
    session.SetAge(18);
    finished.reset();
    launcher.Opened.clear();
    LogInAndSubmit("unused", "unused");
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(finished->first);
    EXPECT_TRUE(launcher.Opened.empty()) << "the partner's answer decided";
    EXPECT_EQ(session.Age(), 30);

    // A wrong form never reaches the service.
    const auto requests = server->RequestCount();
    Testing::RecordingDialogLauncher::Setting dialog;
    dialog.Name = "UIRealNameAuth";
    dialog_.OnVerify(dialog, "", "");
    dialog_.OnVerify(dialog, "王五", "11010519900101123");
    EXPECT_EQ(dialog_.tips[dialog_.tips.size() - 2], "请输入真实姓名");
    EXPECT_EQ(dialog_.tips.back(), "身份证号校验失败，请确认输入无误");
    EXPECT_EQ(server->RequestCount(), requests);
}

}  // namespace
}  // namespace Brevant::Support
