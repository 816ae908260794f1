#pragma once

// The account screens over the phone shell's real launcher and templates (ShellTest), with the
// services they talk to answered by the test: a user API and a real-name API that record each
// call and settle it as the test says, a tip service that records each tip, and the real
// session (preferences and secret store in a temporary folder) and ID check.

#include <memory>
#include <string>
#include <vector>

#include "online/channel/SessionData.h"
#include "online/idcard/IdCardVerify.h"
#include "online/remoterequest/IAntiAddictionApi.h"
#include "online/remoterequest/IUserApi.h"
#include "platform/app/Prefs.h"
#include "platform/device/PrefsKeyValueStore.h"
#include "platform/device/SecretStore.h"
#include "platform/device/testing/TempFolder.h"
#include "framework/testing/ManualDateTime.h"
#include "definitions/dialogs/ITipUi.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::Testing {

// One call of the services: its name and the arguments a test may read (never a password).
struct ServiceCall {
    std::string name;
    std::string phone;
};

// How the next calls end: resolved, or rejected with this code and message.
struct Outcome {
    bool ok = true;
    int code = 0;
    std::string message;
};

class ScriptedUserApi final : public Support::RemoteRequest::IUserApi {
public:
    void AddListener(Support::RemoteRequest::IUserApiListener&) override {}
    Engine::Promise<std::string> RegisterByPhone(const std::string& phone, const std::string&, const std::string&) override;
    Engine::Promise<std::string> LoginByPhone(const std::string& phone, const std::string&) override;
    Engine::Promise<std::string> LoginByRefreshToken() override;
    Engine::Promise<void> ResetPassword(const std::string& phone, const std::string&, const std::string&) override;
    Engine::Promise<void> PhoneVerify(const std::string& phone) override;
    Engine::Promise<bool> QueryBlockStatus() override { return Engine::Promise<bool>::Resolved(false); }
    Engine::Promise<bool> Unregister() override { return Engine::Promise<bool>::Resolved(true); }

    Outcome next;
    std::vector<ServiceCall> calls;
};

class ScriptedRealNameApi final : public Support::RemoteRequest::IAntiAddictionApi {
public:
    Engine::Promise<void> RealNameAuth(const std::string& name, const std::string& idNumber) override;
    Engine::Promise<void> QueryRealNameAuth() override { return Engine::Promise<void>::Resolved(); }
    Engine::Promise<void> QueryRealNameAuth3rdParty() override { return Engine::Promise<void>::Resolved(); }
    Engine::Promise<void> RealNameAuth3rdParty(const std::string& name, const std::string& idNumber) override;
    Engine::Promise<float> StartHeartBeat() override { return Engine::Promise<float>::Resolved(1); }

    Outcome next;
    // "RealNameAuth <id>" per call (the test's own made-up numbers).
    std::vector<std::string> calls;
};

class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden = {}) override {
        shown.push_back({std::string(message), type});
        if (onHidden) onHidden();
    }
    struct Tip {
        std::string text;
        Defined::TipUiType type;
    };
    std::vector<Tip> shown;
    std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }
};

class AccountScreensTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dialog of that name on the default layer, shown (null when none).
    Engine::GameObject* Shown(const std::string& name);
    template <class T>
    T* ShownAs(const std::string& name) {
        Engine::GameObject* object = Shown(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Opens a dialog by name and lets its entrance end.
    void Open(const std::string& name);
    void Settle() { Frames(30); }
    static void Type(Engine::GameObject& dialog, const std::string& field, const std::string& text);

    Engine::Testing::TempFolder folder_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<Engine::PrefsKeyValueStore> store_;
    std::unique_ptr<Engine::SecretStore> secrets_;
    TK::Testing::ManualDateTime clock_;
    std::unique_ptr<Support::Channel::SessionData> session_;
    Support::IdCard::IdCardVerify idCheck_;
    ScriptedUserApi userApi_;
    ScriptedRealNameApi realNameApi_;
    RecordingTips tips_;
};

}  // namespace Brevant::UI::Testing
