/*
 * Implements scripted services that record each call and answer it from a preset outcome, and the
 * fixture that puts them into the shell's container. A test sets next, opens a dialog, types and
 * presses, then reads the recorded calls and tips. The outcome is not reset after a call, so it
 * holds for later calls until the test changes it.
 */
#include "ui/account/testing/AccountScreensTest.h"

#include "config/RemoteConfig.h"
#include "online/remoterequest/HalvoRequestException.h"
#include "platform/ui/text/InputField.h"

namespace Brevant::UI::Testing {

namespace {

// The promise is already settled when it is returned. With ok false, code 7 and message "no", it
// is rejected with an exception carrying 7 and "no", and value is dropped.
template <class T>
Engine::Promise<T> Answer(const Outcome& outcome, T value) {
    if (!outcome.ok) {
        return Engine::Promise<T>::Rejected(
            std::make_exception_ptr(Support::RemoteRequest::HalvoRequestException(outcome.code, outcome.message)));
    }
    return Engine::Promise<T>::Resolved(std::move(value));
}

// A separate overload, since a void promise has no value to pass.
Engine::Promise<void> Answer(const Outcome& outcome) {
    if (!outcome.ok) {
        return Engine::Promise<void>::Rejected(
            std::make_exception_ptr(Support::RemoteRequest::HalvoRequestException(outcome.code, outcome.message)));
    }
    return Engine::Promise<void>::Resolved();
}

}  // namespace

Engine::Promise<std::string> ScriptedUserApi::RegisterByPhone(const std::string& phone, const std::string&,
                                                               const std::string&) {
    // Recorded before the outcome is looked at, so rejected calls are listed too. The unnamed
    // arguments are left out of the record.
    calls.push_back({"RegisterByPhone", phone});
    return Answer<std::string>(next, "new-user");
}

Engine::Promise<std::string> ScriptedUserApi::LoginByPhone(const std::string& phone, const std::string&) {
    calls.push_back({"LoginByPhone", phone});
    // Each way of signing in yields its own user id, so a test can tell from the result which one
    // ran.
    return Answer<std::string>(next, "phone-user");
}

Engine::Promise<std::string> ScriptedUserApi::LoginByRefreshToken() {
    calls.push_back({"LoginByRefreshToken", ""});
    return Answer<std::string>(next, "token-user");
}

Engine::Promise<void> ScriptedUserApi::ResetPassword(const std::string& phone, const std::string&, const std::string&) {
    calls.push_back({"ResetPassword", phone});
    return Answer(next);
}

Engine::Promise<void> ScriptedUserApi::PhoneVerify(const std::string& phone) {
    calls.push_back({"PhoneVerify", phone});
    return Answer(next);
}

Engine::Promise<void> ScriptedRealNameApi::RealNameAuth(const std::string&, const std::string& idNumber) {
    // Name and number share one string: "1X" is recorded as "RealNameAuth 1X", which also shows
    // the letter case the dialog sent.
    calls.push_back("RealNameAuth " + idNumber);
    return Answer(next);
}

Engine::Promise<void> ScriptedRealNameApi::RealNameAuth3rdParty(const std::string&, const std::string& idNumber) {
    calls.push_back("RealNameAuth3rdParty " + idNumber);
    return Answer(next);
}

// The base comes first because Shell() is used below. Then each object is built before the one
// that refers to it: preferences, store, secrets, session.
void AccountScreensTest::SetUp() {
    ShellTest::SetUp();
    prefs_ = std::make_unique<Engine::Prefs>(folder_.Path() / "prefs.json");
    store_ = std::make_unique<Engine::PrefsKeyValueStore>(*prefs_);
    secrets_ = std::make_unique<Engine::SecretStore>(folder_.Path() / "secrets");
    session_ = std::make_unique<Support::Channel::SessionData>(*store_, *secrets_, clock_, "device-id");
    Engine::Container& c = Shell();
    // The container is handed addresses of objects the fixture owns, so these must stay alive as
    // long as the shell's dialogs use them.
    c.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&tips_);
    c.Bind<Support::RemoteRequest::IUserApi>().FromInstance(&userApi_);
    c.Bind<Support::RemoteRequest::IAntiAddictionApi>().FromInstance(&realNameApi_);
    c.Bind<Defined::Interfaces::IIdCardVerify>().FromInstance(&idCheck_);
    c.Bind<Support::Channel::SessionData>().FromInstance(session_.get());
}

void AccountScreensTest::TearDown() {
    // The shell goes down first, as its dialogs hold plain pointers to the session; the rest
    // follows in reverse order of creation.
    ShellTest::TearDown();
    session_.reset();
    secrets_.reset();
    store_.reset();
    prefs_.reset();
}

// Gives null in three cases: no dialog root, no child of that name, or a child that is present but
// inactive.
Engine::GameObject* AccountScreensTest::Shown(const std::string& name) {
    Engine::GameObject* root = Manager().GetGameObject().FindChild("DialogRoot");
    Engine::GameObject* dialog = root ? root->FindChild(name) : nullptr;
    return dialog && dialog->ActiveInHierarchy() ? dialog : nullptr;
}

void AccountScreensTest::Open(const std::string& name) {
    Launcher().Launch(Defined::UiDialogType(name));
    // Runs 30 frames, so the caller can look for the dialog straight away.
    Settle();
}

void AccountScreensTest::Type(Engine::GameObject& dialog, const std::string& field, const std::string& text) {
    Engine::GameObject* object = dialog.FindByPath(field);
    Engine::InputField* input = object ? object->GetComponent<Engine::InputField>() : nullptr;
    // A failed ASSERT leaves only this function, which must return void for it; the calling test
    // goes on. The field path is added to the failure text.
    ASSERT_NE(input, nullptr) << field;
    input->SetText(text);
}

}  // namespace Brevant::UI::Testing
