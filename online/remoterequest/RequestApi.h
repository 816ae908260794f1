#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "definitions/interfaces/IServerTimeApi.h"
#include "online/channel/SessionData.h"
#include "online/remoterequest/IAntiAddictionApi.h"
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
class RequestApi final : public IUserApi, public Defined::Interfaces::IServerTimeApi, public IAntiAddictionApi {
    ENGINE_TYPE(RequestApi, IUserApi, Defined::Interfaces::IServerTimeApi, IAntiAddictionApi)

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

    static constexpr const char* Tag = "[RequestApi]";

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

    const IServerConfig& serverConfig_;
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
