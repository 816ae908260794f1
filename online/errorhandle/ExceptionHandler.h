#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/LogMessages.h"
#include "platform/scene/Component.h"

namespace Brevant::Config {
class IChannelInfo;
class RemoteConfig;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IGameVersion;
class ActiveDialogLauncher;
class IUIDialogLauncher;
class IUser;
}  // namespace Brevant::Defined::Interfaces

namespace Brevant::Support::ErrorHandle {

// The error report: when the remote settings ask for it ("ReportOnError"), each error, failed
// assertion and exception is written to "ErrorLogs/yyyyMMdd_HHmmss_<type>.txt" in the
// persistent folder (the folder holds only the newest report) and a "UIShareErrorLog" box
// offers to share it through the share sheet.
//
// A report cannot recurse: an error logged while a report is written or its box opens is
// not reported again. One box at a time: while it is open, newer reports replace the file and
// its confirm shares the newest one (never a file a newer report deleted).
class ErrorReport {
public:
    using Share = std::function<void(const std::filesystem::path&)>;
    // The launcher to open the box with, asked at each report (null: no box).
    using Launcher = std::function<Defined::Interfaces::IUIDialogLauncher*()>;
    ErrorReport(Defined::Interfaces::IUser& user, Config::IChannelInfo& channelInfo,
                Defined::Interfaces::IGameVersion& version, Config::RemoteConfig& remoteConfig,
                Launcher launcher, std::filesystem::path persistentFolder, Share share);

    void OnLogMessage(const Engine::LogMessage& message);

    static constexpr const char* kFolder = "ErrorLogs";
    static constexpr const char* kDialog = "UIShareErrorLog";
    const std::filesystem::path& NewestFile() const { return newest_; }
    bool BoxOpen() const { return boxOpen_; }

private:
    bool Write(const Engine::LogMessage& message);

    Defined::Interfaces::IUser& user_;
    Config::IChannelInfo& channelInfo_;
    Defined::Interfaces::IGameVersion& version_;
    Config::RemoteConfig& remoteConfig_;
    Launcher launcher_;
    std::filesystem::path folder_;
    Share share_;
    std::string sb_;  // the report text, reused
    std::filesystem::path newest_;
    bool reporting_ = false;
    bool boxOpen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The scene component: reports while enabled.
class ExceptionHandler : public Engine::Component {
    ENGINE_TYPE(ExceptionHandler, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ExceptionHandler>&) {}
    void Construct(Defined::Interfaces::IUser& user, Config::IChannelInfo& channelInfo,
                   Defined::Interfaces::IGameVersion& version, Config::RemoteConfig& remoteConfig,
                   Defined::Interfaces::ActiveDialogLauncher* launchers);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<ErrorReport> report_;
    Engine::EventConnection connection_;
};

}  // namespace Brevant::Support::ErrorHandle
