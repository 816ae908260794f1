/*
 * Plays the start scene's dialogs without drawing them, by pressing each shown box from the
 * main-thread queue. Preparing a dialog creates a Setting that the launcher owns; launching that
 * Setting comes back to Show, which logs the name and posts the press. The press runs the caller's
 * callbacks or, for the phone login, a chain of account requests. Since the press is posted,
 * callbacks added after Launch still count if they are set before the task runs.
 */
#include "online/standins/DevelopmentDialogLauncher.h"

#include <random>

#include "framework/logging/TKLog.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/IUserApi.h"
#include "platform/di/CodedError.h"
#include "platform/di/MainThreadQueue.h"

namespace Brevant::Support::StandIns {

namespace {
constexpr const char* kPhoneLogin = "UILoginByPhone";
}  // namespace

// Keeps just what a press needs, the confirm and quit callbacks. Texts, arguments and the cancel
// callback are dropped, because nothing is drawn and a box is never cancelled.
class DevelopmentDialogLauncher::Setting final : public Defined::Interfaces::IUIMessageBoxLaunchSetting {
public:
    Setting(DevelopmentDialogLauncher& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

    IUIDialogLaunchSetting& SetArguments(std::vector<std::any>) override { return *this; }
    IUIDialogLaunchSetting& AddQuitCallback(std::function<void()> callback) override {
        quit_.push_back(std::move(callback));
        return *this;
    }
    IUIDialogLaunchSetting& SetShowOption(std::int32_t) override { return *this; }
    IUIDialogLaunchSetting& SetDisplayLevel(Defined::UiDialogDisplayLevel) override { return *this; }
    // There is no waiting line of dialogs: an enqueued box comes up at once.
    IUIDialogLaunchSetting& Enqueue() override { return Launch(); }
    IUIDialogLaunchSetting& Launch() override {
        shown_ = owner_.Show(*this);
        return *this;
    }
    bool Shown() const override { return shown_; }
    IUIMessageBoxLaunchSetting& SetConfirmCallback(std::function<void()> callback) override {
        confirm_ = std::move(callback);
        return *this;
    }
    IUIMessageBoxLaunchSetting& SetCancelCallback(std::function<void()>) override { return *this; }
    IUIMessageBoxLaunchSetting& SetCancelButtonText(std::string) override { return *this; }
    IUIMessageBoxLaunchSetting& HideCancelButton() override { return *this; }
    IUIMessageBoxLaunchSetting& SetTitle(std::string) override { return *this; }
    IUIMessageBoxLaunchSetting& SetContent(std::string) override { return *this; }
    IUIMessageBoxLaunchSetting& SetConfirmButtonText(std::string) override { return *this; }

    const std::string& Name() const { return name_; }
    // Confirm, then close.
    void Press() {
        // A box without a confirm callback still closes: the quit callbacks run either way, in the
        // order they were added.
        if (confirm_) confirm_();
        for (auto& callback : quit_) callback();
    }

private:
    DevelopmentDialogLauncher& owner_;
    std::string name_;
    std::function<void()> confirm_;
    std::vector<std::function<void()>> quit_;
    bool shown_ = false;
};

DevelopmentDialogLauncher::DevelopmentDialogLauncher(Engine::MainThreadQueue& queue, RemoteRequest::IUserApi& userApi,
                                                     Channel::SessionData& session, std::string developmentCode)
    : queue_(queue), userApi_(userApi), session_(session), developmentCode_(std::move(developmentCode)) {}

DevelopmentDialogLauncher::~DevelopmentDialogLauncher() {
    *alive_ = false;
}

void DevelopmentDialogLauncher::Launch(const Defined::UiDialogType& type) {
    Prepare(type).Launch();
}

Defined::Interfaces::IUIDialogLaunchSetting& DevelopmentDialogLauncher::Prepare(const Defined::UiDialogType& type) {
    return PrepareMessageBox(type);
}

Defined::Interfaces::IUIMessageBoxLaunchSetting& DevelopmentDialogLauncher::PrepareMessageBox(
    const Defined::UiDialogType& type) {
    // Held by pointer so that a Setting keeps its address when the vector grows: the caller has a
    // reference to it and the posted press a raw pointer. Entries are not erased while the
    // launcher lives.
    settings_.push_back(std::make_unique<Setting>(*this, type.Name()));
    return *settings_.back();
}

bool DevelopmentDialogLauncher::Show(Setting& setting) {
    // Without the local service's code the phone login cannot happen: the box is not shown,
    // and its closing never comes, so the launch says so at once.
    if (setting.Name() == kPhoneLogin && developmentCode_.empty()) {
        TK::TKLog::LogError("[DevDialogs]UILoginByPhone: no development service, no phone login");
        return false;
    }
    // Recorded after the refusal above, so the list holds only boxes that came up.
    shown_.push_back(setting.Name());
    TK::TKLog::LogInfo("[DevDialogs]" + setting.Name());
    // The launcher holds the only lasting strong reference, so this one expires with it. Without
    // the check the task would use a dead launcher and a dead Setting.
    std::weak_ptr<bool> alive = alive_;
    Setting* pressed = &setting;
    queue_.Post([this, alive, pressed] {
        if (alive.expired()) return;
        if (pressed->Name() == kPhoneLogin) {
            PhoneLogin();
        } else {
            pressed->Press();
        }
    });
    return true;
}

void DevelopmentDialogLauncher::PhoneLogin() {
    std::random_device device;
    std::string password;
    for (int i = 0; i < 16; ++i) password += "0123456789abcdef"[device() % 16];
    std::string number = session_.AccountNameIOS();
    const bool known = !number.empty();
    if (!known) {
        // "19" and nine random digits give eleven characters, for example 19 and 123456789 make
        // 19123456789.
        number = "19";
        for (int i = 0; i < 9; ++i) number += static_cast<char>('0' + device() % 10);
    }
    // Locals let the request chain run without touching the launcher, which may be gone before an
    // answer arrives. The user API and the session must outlive the chain.
    RemoteRequest::IUserApi& api = userApi_;
    Channel::SessionData& session = session_;
    const std::string code = developmentCode_;
    std::weak_ptr<bool> alive = alive_;
    api.PhoneVerify(number)
        .Then([&api, number, password, code, known]() -> Engine::Promise<std::string> {
            // Both branches end in a promise of a string. A kept number needs the reset first, as
            // the password of its earlier login was not stored.
            if (!known) return api.RegisterByPhone(number, password, code);
            return api.ResetPassword(number, password, code).Then([&api, number, password] {
                return api.LoginByPhone(number, password);
            });
        })
        .Then([&session, alive, number, known](const std::string&) {
            // Stored only after the registration succeeded, so a failed one leaves the name empty
            // and the next login picks a fresh number.
            if (!alive.expired() && !known) session.SetAccountNameIOS(number);
        })
        .Catch([](const std::exception_ptr& error) {
            // One handler at the end receives a rejection from any step above; -1 is logged when
            // the error carries no code.
            TK::TKLog::LogError("[DevDialogs]UILoginByPhone failed: code " +
                                std::to_string(Engine::ErrorCode(error).value_or(-1)));
        });
}

}  // namespace Brevant::Support::StandIns
