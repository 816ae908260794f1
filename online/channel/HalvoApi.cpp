#include "online/channel/HalvoApi.h"

#include "framework/logging/TKLog.h"
#include "platform/device/JavaClass.h"

namespace Brevant::Support::Channel {

using TK::TKLog;

Engine::Status HalvoApi::CallSdk(std::string_view method) {
    return Engine::JavaClass(kJavaClass).CallStatic(method);
}

Engine::Status HalvoApi::CallSdk(std::string_view method, std::string_view argument) {
    return Engine::JavaClass(kJavaClass).CallStatic(method, argument);
}

Engine::Status HalvoApi::Awaiting(std::string_view callbackType, Engine::Status sent) {
    if (sent) ++awaited_[std::string(callbackType)];
    return sent;
}

bool HalvoApi::TakeAwaitedAnswer(std::string_view callbackType) {
    auto it = awaited_.find(callbackType);
    if (it == awaited_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

Engine::Status HalvoApi::Login() {
    TKLog::LogInfo("[HalvoApi]Login");
    return Awaiting("login", CallSdk("login"));
}

Engine::Status HalvoApi::RefreshToken(std::string_view refreshToken) {
    TKLog::LogInfo("[HalvoApi]RefreshToken");
    return Awaiting("refreshToken", CallSdk("refreshToken", refreshToken));
}

Engine::Status HalvoApi::DownloadArchive() {
    TKLog::LogInfo("[HalvoApi]DownloadArchive");
    return CallSdk("downloadArchive");
}

Engine::Status HalvoApi::UploadArchive(std::string_view saveText) {
    TKLog::LogInfo("[HalvoApi]UploadArchive");
    return CallSdk("uploadArchive", saveText);
}

Engine::Status HalvoHmsApi::LoginByHms(std::string_view accessToken) {
    TKLog::LogInfo("[HalvoHmsApi]LoginByHms");
    return Awaiting("login", CallSdk("login", accessToken));
}

}  // namespace Brevant::Support::Channel
