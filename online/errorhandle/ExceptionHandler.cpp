#include "online/errorhandle/ExceptionHandler.h"

#include "config/IGameVersion.h"
#include "config/RemoteConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/dialogs/ActiveDialogLauncher.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/User.h"
#include "framework/logging/TKLog.h"
#include "platform/app/DataFolders.h"
#include "platform/core/DateTime.h"
#include "platform/device/ShareSheet.h"
#include "platform/di/Container.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support::ErrorHandle {

ErrorReport::ErrorReport(Defined::Interfaces::IUser& user, Config::IChannelInfo& channelInfo,
                         Defined::Interfaces::IGameVersion& version, Config::RemoteConfig& remoteConfig,
                         Launcher launcher, std::filesystem::path persistentFolder, Share share)
    : user_(user),
      channelInfo_(channelInfo),
      version_(version),
      remoteConfig_(remoteConfig),
      launcher_(std::move(launcher)),
      folder_(std::move(persistentFolder) / kFolder),
      share_(std::move(share)) {}

void ErrorReport::OnLogMessage(const Engine::LogMessage& message) {
    if (reporting_) return;
    const Config::RemoteSettingConfig* settings = remoteConfig_.GetSettingConfig();
    if (settings == nullptr || !settings->ReportOnError) return;
    if (message.Type != Engine::LogType::Error && message.Type != Engine::LogType::Assert &&
        message.Type != Engine::LogType::Exception) {
        return;
    }
    reporting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{reporting_};
    if (!Write(message)) return;
    Defined::Interfaces::IUIDialogLauncher* launcher = launcher_ ? launcher_() : nullptr;
    if (boxOpen_ || launcher == nullptr) return;
    boxOpen_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto& box = launcher->PrepareMessageBox(Defined::UiDialogType(kDialog));
    box.SetConfirmCallback([this, alive] {
        if (alive.expired() || newest_.empty()) return;
        if (share_) share_(newest_);
    });
    box.AddQuitCallback([this, alive] {
        if (!alive.expired()) boxOpen_ = false;
    });
    box.Launch();
    if (!box.Shown()) boxOpen_ = false;
}

bool ErrorReport::Write(const Engine::LogMessage& message) {
    // The folder holds only the newest report.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        TK::TKLog::LogWarning("[ExceptionHandler]cannot make " + folder_.string() + ": " + ec.message());
        return false;
    }
    const std::string name = Engine::DateTime::Now().ToString("yyyyMMdd_HHmmss") + "_" +
                             Engine::LogTypeName(message.Type) + ".txt";
    sb_.clear();
    sb_ += "userId = " + user_.Id() + "\n";
    sb_ += "channel = " + channelInfo_.GetChannelName() + "\n";
    sb_ += "version = " + version_.Version() + "\n";
    sb_ += "Condition = ";
    sb_ += message.Message;
    sb_ += "\n\n";
    if (message.StackTrace.empty()) {
        sb_ += Engine::CurrentStackTrace();
    } else {
        sb_ += message.StackTrace;
    }
    const std::filesystem::path file = folder_ / name;
    if (!Engine::WriteFileAtomically(file, sb_)) {
        TK::TKLog::LogWarning("[ExceptionHandler]cannot write " + file.string());
        return false;
    }
    newest_ = file;
    return true;
}

void ExceptionHandler::Construct(Defined::Interfaces::IUser& user, Config::IChannelInfo& channelInfo,
                                 Defined::Interfaces::IGameVersion& version, Config::RemoteConfig& remoteConfig,
                                 Defined::Interfaces::ActiveDialogLauncher* launchers) {
    // The report outlives the scene it was made in: its box opens on the active scene's launcher.
    ErrorReport::Launcher launcher = [launchers]() -> Defined::Interfaces::IUIDialogLauncher* {
        return launchers ? launchers->Current() : nullptr;
    };
    report_ = std::make_unique<ErrorReport>(user, channelInfo, version, remoteConfig, std::move(launcher),
                                            Engine::DataFolders::PersistentDataPath(),
                                            [](const std::filesystem::path& file) {
                                                if (auto shared = Engine::ShareSheet::Shared().ShareFile(file); !shared) {
                                                    TK::TKLog::LogWarning("[ExceptionHandler]share failed: " +
                                                                          shared.GetError().Message());
                                                }
                                            });
}

void ExceptionHandler::Awake() {
    Engine::GameObject* root = &GetGameObject();
    while (Engine::GameObject* parent = root->GetParent()) root = parent;
    Engine::DontDestroyOnLoad(*root);
}

void ExceptionHandler::OnEnable() {
    if (!report_) return;
    ErrorReport* report = report_.get();
    connection_ = Engine::LogMessageReceived().Connect([report](const Engine::LogMessage& m) { report->OnLogMessage(m); });
}

void ExceptionHandler::OnDisable() {
    connection_ = {};
}

}  // namespace Brevant::Support::ErrorHandle

ENGINE_REGISTER_TYPE(Brevant::Support::ErrorHandle::ExceptionHandler);
ENGINE_INJECTABLE(Brevant::Support::ErrorHandle::ExceptionHandler);
