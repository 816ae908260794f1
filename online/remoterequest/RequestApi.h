#pragma once

#include <cstdint>
#include <optional>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "definitions/interfaces/IMailApi.h"
#include "definitions/interfaces/IQueryNoticeApi.h"
#include "definitions/interfaces/IServerTimeApi.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/IAntiAddictionApi.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "online/remoterequest/HalvoRequestException.h"
#include "online/remoterequest/IServerConfig.h"
#include "online/remoterequest/IUserApi.h"
#include "online/remoterequest/OnlineSettings.h"
#include "platform/core/Result.h"
#include "platform/di/Promise.h"
#include "platform/io/Json.h"
#include "platform/net/HttpClient.h"

namespace Engine {
class SignalBus;
class JsonValue;
}  // namespace Engine
namespace Brevant::Config {
class ConfigDownloader;
class IChannelInfo;
class RemoteConfig;
}  // namespace Brevant::Config

namespace Brevant::Support::RemoteRequest {

// How a JSON body is written: the JSON writer's form, or non-ASCII characters as UTF-8.
enum class BodyMode { Escaped, RawUnicode };
Engine::Result<std::string> WriteBody(const Engine::Json& body, BodyMode mode);

// The HTTP client's settings for the publisher: no redirect is followed (so no body or
// "Authorization" reaches another host), the settings' CA and time-outs.
Engine::HttpClientOptions PublisherHttpOptions(const OnlineSettings& settings);

// The one client of the publisher's services. Every call logs one info line (never a secret),
// resolves with its value or rejects with a HalvoRequestException, on the main thread. A call
// whose URL cannot be built (no such service configured, an empty id) rejects -1 unsent.
// Replies are read strictly: a missing member or one of another JSON type rejects -1 "未知错误".
class RequestApi final : public IUserApi,
                         public Defined::Interfaces::IServerTimeApi,
                         public IAntiAddictionApi,
                         public ICloudArchiveApi,
                         public IExchangeRewardApi,
                         public Defined::Interfaces::IMailApi,
                         public Defined::Interfaces::IQueryNoticeApi {
    ENGINE_TYPE(RequestApi, IUserApi, Defined::Interfaces::IServerTimeApi, IAntiAddictionApi, ICloudArchiveApi,
                IExchangeRewardApi, Defined::Interfaces::IMailApi, Defined::Interfaces::IQueryNoticeApi)

    // The client's own HTTP client is made with `http` options over `queue`.
    RequestApi(const IServerConfig& serverConfig, Engine::SignalBus& signalBus, Channel::SessionData& sessionData,
               Engine::MainThreadQueue& queue, Engine::HttpClientOptions http);
    ~RequestApi() override;

    // IUserApi
    void AddListener(IUserApiListener& listener) override;
    Engine::Promise<std::string> RegisterByPhone(const std::string& phoneNumber, const std::string& password,
                                                 const std::string& verifyCode) override;
    Engine::Promise<std::string> LoginByPhone(const std::string& phoneNumber, const std::string& password) override;
    Engine::Promise<std::string> LoginByRefreshToken() override;
    Engine::Promise<void> ResetPassword(const std::string& phoneNumber, const std::string& newPassword,
                                        const std::string& verifyCode) override;
    Engine::Promise<void> PhoneVerify(const std::string& phoneNumber) override;
    Engine::Promise<bool> QueryBlockStatus() override;
    Engine::Promise<bool> Unregister() override;

    // IServerTimeApi
    Engine::Promise<std::int64_t> QueryTime() override;
    Engine::Promise<std::vector<Defined::HolidayInfo>> QueryHoliday() override;

    // IAntiAddictionApi
    Engine::Promise<void> RealNameAuth(const std::string& realName, const std::string& idNumber) override;
    Engine::Promise<void> QueryRealNameAuth() override;
    Engine::Promise<void> QueryRealNameAuth3rdParty() override;
    Engine::Promise<void> RealNameAuth3rdParty(const std::string& realName, const std::string& idNumber) override;
    Engine::Promise<float> StartHeartBeat() override;

    // ICloudArchiveApi
    Engine::Promise<void> UploadArchive(const std::string& archiveText) override;
    Engine::Promise<std::string> DownloadArchive() override;
    Engine::Promise<void> DownloadConfiguration() override;
    Engine::Promise<void> DownloadCommonConfiguration() override;
    Engine::Promise<std::string> DownloadConfig(const std::string& relativePath) override;

    // IExchangeRewardApi
    Engine::Promise<std::vector<TK::GameBase::ItemData>> ExchangeReward(const std::string& code) override;

    // IMailApi: a mail element that does not read whole is left out; a bad notice fails the call.
    Engine::Promise<MailList> QueryAllMails(std::int32_t size) override;
    Engine::Promise<MailList> QueryNewMails() override;
    Engine::Promise<void> MarkMailAsRead(const std::shared_ptr<Defined::Mail>& mail) override;
    Engine::Promise<void> MarkMailAsRead(const MailList& mails) override;
    Engine::Promise<void> MarkMailAsClaimed(const MailList& mails) override;
    Engine::Promise<void> MarkMailAsClaimed(const std::shared_ptr<Defined::Mail>& mail) override;
    Engine::Promise<void> DeleteMails(const MailList& mails) override;
    Engine::Promise<void> DeleteMail(const std::shared_ptr<Defined::Mail>& mail) override;
    // IQueryNoticeApi
    Engine::Promise<std::vector<Defined::Notice>> QueryNotices() override;

    // The channel (its name and version go with configuration, redeem, mail and notice calls),
    // for the configuration files the remote configuration and the persistent folder, for mails
    // the config records of their rewards and the game clock of their default dates. Until
    // then those calls reject -1 unsent.
    void ConnectChannel(Config::IChannelInfo& channelInfo, Config::RemoteConfig& remoteConfig,
                        std::filesystem::path persistentFolder);
    void ConnectMail(const TK::Interface::IConfigGetter& configGetter, const TK::Date::IDateTime& dateTime);

    static constexpr const char* Tag = "[RequestApi]";
    // The largest archive text the client uploads (its Base64 cipher text is about 4/3 of it).
    static constexpr std::size_t kMaxArchiveBytes = 8u << 20;

private:
    template <class T>
    using Reader =
        std::function<Engine::Result<std::conditional_t<std::is_void_v<T>, std::monostate, T>>(const Engine::HttpResponse&)>;

    // `after` runs once the result has settled and its handlers have run (true: resolved).
    template <class T>
    Engine::Promise<T> Call(Engine::HttpRequest request, const std::string& logLine, Reader<T> reader,
                            Engine::Promise<T> result = {}, std::function<void(bool)> after = {});
    Engine::Promise<std::string> Login(const std::string& url, const char* logName, const Engine::Json& body);
    // A JSON request; a body that cannot be written leaves the URL empty (rejected unsent).
    Engine::HttpRequest JsonRequest(Engine::HttpMethod method, std::string url, const Engine::Json& body, BodyMode mode);
    // The listener's real-name hook, chained onto `result` before anything else while it lives.
    void ChainListener(const Engine::Promise<void>& result, void (IUserApiListener::*hook)());

    // A configuration download's promise, its failure translated.
    Engine::Promise<std::string> Translated(Engine::Promise<std::string> download, const std::string& logLine);

    const IServerConfig& serverConfig_;
    Engine::Promise<MailList> QueryMails(std::string url, const char* logName, std::optional<std::int32_t> size);
    Engine::Promise<void> MarkMails(const MailList& mails, Defined::UpdateMailType type);
    // The mail service's headers and the gameId/channel pair; false when not connected.
    bool MailRequest(Engine::HttpRequest& request) const;

    Config::IChannelInfo* channelInfo_ = nullptr;
    const TK::Interface::IConfigGetter* configGetter_ = nullptr;
    const TK::Date::IDateTime* dateTime_ = nullptr;
    std::unique_ptr<Config::ConfigDownloader> configDownloader_;
    Engine::SignalBus& signalBus_;
    Channel::SessionData& sessionData_;
    Engine::HttpClient http_;
    IUserApiListener* listener_ = nullptr;
    std::weak_ptr<const void> listenerAlive_;
    // Replies that arrive after the client is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Reads a login reply strictly: all six members, each a string.
Engine::Result<Channel::LoginReply> ReadLoginReply(const Engine::JsonValue& json);

}  // namespace Brevant::Support::RemoteRequest
