#include "online/remoterequest/RequestApi.h"

#include <cctype>
#include <optional>
#include <limits>
#include <utility>

#include "framework/logging/TKLog.h"
#include "logic/archive/ArchiveNames.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "platform/di/SignalBus.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"
#include "platform/net/UrlPath.h"

namespace Brevant::Support::RemoteRequest {

using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::Json;
using Engine::JsonValue;
using Engine::Promise;
using Engine::Result;

Result<std::string> WriteBody(const Json& body, BodyMode mode) {
    Engine::JsonWriteOptions options;
    options.mode = mode == BodyMode::RawUnicode ? Engine::JsonTextMode::RawUtf8 : Engine::JsonTextMode::EscapeNonAscii;
    return Engine::WriteJson(body, options);
}

Engine::HttpClientOptions PublisherHttpOptions(const OnlineSettings& settings) {
    Engine::HttpClientOptions options;
    options.CaFile = settings.CaFile;
    options.ConnectTimeout = settings.ConnectTimeout;
    options.RequestTimeout = settings.RequestTimeout;
    options.MaxRedirects = 0;
    return options;
}

Result<Channel::LoginReply> ReadLoginReply(const JsonValue& json) {
    Channel::LoginReply reply;
    ENGINE_TRY(reply.PlatformId, json.GetString("platformId"));
    // The platform id names the player's archive file.
    ENGINE_TRY_STATUS(BusinessLogic::Archive::ArchiveNames::CheckUserId(reply.PlatformId));
    ENGINE_TRY(reply.RefreshToken, json.GetString("refreshToken"));
    ENGINE_TRY(reply.AccessToken, json.GetString("accessToken"));
    ENGINE_TRY(reply.UserIdShort, json.GetString("userId"));
    ENGINE_TRY(JsonValue tokens, json.GetObject("serviceTokens"));
    ENGINE_TRY(reply.StarToken, tokens.GetString("archive"));
    ENGINE_TRY(reply.AccountToken, tokens.GetString("halvo-account"));
    return reply;
}

namespace {

Result<JsonValue> ParseReply(const HttpResponse& response) {
    return JsonValue::Parse(response.Body);
}

// The reply is not read: any success status will do.
Result<std::monostate> IgnoreReply(const HttpResponse&) {
    return std::monostate{};
}

// A string of decimal digits that fits 64 bits.
std::optional<std::int64_t> ParseMilliseconds(const std::string& text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

RequestApi::RequestApi(const IServerConfig& serverConfig, Engine::SignalBus& signalBus, Channel::SessionData& sessionData,
                       Engine::MainThreadQueue& queue, Engine::HttpClientOptions http)
    : serverConfig_(serverConfig), signalBus_(signalBus), sessionData_(sessionData), http_(queue, [&] {
          http.MaxRedirects = 0;
          return http;
      }()) {}

RequestApi::~RequestApi() {
    *alive_ = false;
}

void RequestApi::AddListener(IUserApiListener& listener) {
    listener_ = &listener;
    listenerAlive_ = listener.LifetimeToken();
}

template <class T>
Promise<T> RequestApi::Call(HttpRequest request, const std::string& logLine, Reader<T> reader, Promise<T> result,
                            std::function<void(bool)> after) {
    TK::TKLog::LogInfo(std::string(Tag) + logLine);
    if (request.Url.empty()) {
        result.Reject(TranslateException(std::make_exception_ptr(UnknownRequestError())));
        if (after) after(false);
        return result;
    }
    std::weak_ptr<bool> alive = alive_;
    http_.Send(std::move(request), [alive, result, reader = std::move(reader), after = std::move(after)](
                                       Engine::HttpResult reply) {
        const auto owner = alive.lock();
        if (!owner || !*owner) return;
        if (!reply.Ok()) {
            result.Reject(TranslateException(std::make_exception_ptr(Engine::HttpRequestError(reply.Error, reply.Response))));
            if (after) after(false);
            return;
        }
        // A reader rejects with a service's own code by throwing the rejection.
        std::optional<decltype(reader(reply.Response))> read;
        try {
            read.emplace(reader(reply.Response));
        } catch (const HalvoRequestException&) {
            result.Reject(TranslateException(std::current_exception()));
            if (after) after(false);
            return;
        }
        auto& value = *read;
        if (!value) {
            result.Reject(TranslateException(std::make_exception_ptr(std::runtime_error(value.GetError().Message()))));
            if (after) after(false);
            return;
        }
        if constexpr (std::is_void_v<T>) {
            result.Resolve();
        } else {
            result.Resolve(std::move(value).Value());
        }
        if (after) after(true);
    });
    return result;
}

Promise<std::string> RequestApi::Login(const std::string& url, const char* logName, const Json& body) {
    Promise<std::string> result;
    // The listener hears of the login before the caller's handlers, and only while it lives.
    if (listener_ != nullptr && !listenerAlive_.expired()) {
        result.Then([listener = listener_, alive = listenerAlive_](const std::string& userId) {
            if (!alive.expired()) listener->OnUserLogin(userId);
        });
    }
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = url;
    auto text = WriteBody(body, BodyMode::Escaped);
    if (text) {
        request.Body = *text;
    } else {
        request.Url.clear();
    }
    Channel::SessionData& session = sessionData_;
    Engine::SignalBus& bus = signalBus_;
    std::weak_ptr<bool> alive = alive_;
    // Every member is checked before anything is stored; a failed store stores nothing.
    Reader<std::string> reader = [&session](const HttpResponse& response) -> Result<std::string> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        ENGINE_TRY(Channel::LoginReply reply, ReadLoginReply(json));
        ENGINE_TRY_STATUS(session.StoreLogin(reply));
        return reply.PlatformId;
    };
    // The signal comes after every handler of the result, the caller's included.
    auto signal = [&bus, &session, alive](bool ok) {
        if (alive.expired()) return;
        bus.Fire(Channel::Signals::OnHalvoLoginSignal{ok, ok ? session.HalvoUserId() : std::string()});
    };
    return Call<std::string>(std::move(request), std::string(logName) + " url=" + url, std::move(reader), result,
                             std::move(signal));
}

Promise<std::string> RequestApi::RegisterByPhone(const std::string& phoneNumber, const std::string& password,
                                                 const std::string& verifyCode) {
    Json body = Json::object();
    body["channel"] = "Halvo";
    body["phoneNumber"] = phoneNumber;
    body["password"] = password;
    body["verifyCode"] = verifyCode;
    body["appId"] = serverConfig_.AppId();
    return Login(serverConfig_.GetRegisterByPhoneUrl(), "RegisterByPhone", body);
}

Promise<std::string> RequestApi::LoginByPhone(const std::string& phoneNumber, const std::string& password) {
    Json body = Json::object();
    body["channel"] = "Halvo";
    body["phoneNumber"] = phoneNumber;
    body["password"] = password;
    body["appId"] = serverConfig_.AppId();
    return Login(serverConfig_.GetLoginByPhoneUrl(), "LoginByPhone", body);
}

Promise<std::string> RequestApi::LoginByRefreshToken() {
    Json body = Json::object();
    body["refreshToken"] = sessionData_.RefreshTokenRaw();
    body["appId"] = serverConfig_.AppId();
    return Login(serverConfig_.GetRefreshTokenUrl(), "RefreshToken", body);
}

Promise<void> RequestApi::ResetPassword(const std::string& phoneNumber, const std::string& newPassword,
                                        const std::string& verifyCode) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = Engine::ReplacePathPlaceholder(serverConfig_.GetResetPasswordUrl(), "[replace_phoneNo]", phoneNumber)
                      .value_or("");
    Json body = Json::object();
    body["verifyCode"] = verifyCode;
    body["newPassword"] = newPassword;
    auto text = WriteBody(body, BodyMode::Escaped);
    if (!text) request.Url.clear();
    request.Body = text.ValueOr("");
    const std::string logged = request.Url;
    return Call<void>(std::move(request), "ResetPassword url=" + logged, IgnoreReply);
}

Promise<void> RequestApi::PhoneVerify(const std::string& phoneNumber) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = serverConfig_.GetPhoneVerifyUrl();
    Json body = Json::object();
    body["phoneNumber"] = phoneNumber;
    auto text = WriteBody(body, BodyMode::Escaped);
    if (!text) request.Url.clear();
    request.Body = text.ValueOr("");
    // The body holds only the phone number.
    const std::string line = "PhoneVerify url=" + request.Url + ", body=" + request.Body;
    return Call<void>(std::move(request), line, IgnoreReply);
}

Promise<bool> RequestApi::QueryBlockStatus() {
    HttpRequest request;
    request.Url = Engine::ReplacePathPlaceholder(serverConfig_.GetQueryBlockStatusUrl(), "[replace_userId]",
                                                 sessionData_.HalvoUserIdShort())
                      .value_or("");
    request.Query = {{"appId", serverConfig_.AppId()}};
    const std::string line = "QueryBlockStatus url=" + request.Url;
    return Call<bool>(std::move(request), line, [](const HttpResponse& response) -> Result<bool> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        // Only the JSON true blocks; null, strings and numbers do not. An absent member fails.
        if (!json.IsObject() || !json.Raw().contains("block")) return Engine::Error("JSON \"block\": missing");
        const Json& block = json.Raw()["block"];
        return block.is_boolean() && block.get<bool>();
    });
}

Promise<bool> RequestApi::Unregister() {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = serverConfig_.GetUnregisterUrl();
    Json body = Json::object();
    body["refreshToken"] = sessionData_.RefreshTokenRaw();
    body["appId"] = serverConfig_.AppId();
    auto text = WriteBody(body, BodyMode::Escaped);
    if (!text) request.Url.clear();
    request.Body = text.ValueOr("");
    const std::string line = "Unregister url=" + request.Url;
    Channel::SessionData& session = sessionData_;
    return Call<bool>(std::move(request), line, [&session](const HttpResponse&) -> Result<bool> {
        session.Clear();
        return true;
    });
}

Promise<std::int64_t> RequestApi::QueryTime() {
    HttpRequest request;
    request.Url = serverConfig_.GetQueryTimeUrl();
    const std::string line = "QueryTime url=" + request.Url;
    return Call<std::int64_t>(std::move(request), line, [](const HttpResponse& response) -> Result<std::int64_t> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        ENGINE_TRY(std::string text, json.GetString("time"));
        const auto value = ParseMilliseconds(text);
        if (!value) return Engine::Error("JSON \"time\": not a decimal integer");
        return *value;
    });
}

Promise<std::vector<Defined::HolidayInfo>> RequestApi::QueryHoliday() {
    HttpRequest request;
    request.Url = serverConfig_.GetQueryHolidayUrl();
    const std::string line = "QueryHoliday url=" + request.Url;
    return Call<std::vector<Defined::HolidayInfo>>(
        std::move(request), line, [](const HttpResponse& response) -> Result<std::vector<Defined::HolidayInfo>> {
            ENGINE_TRY(JsonValue json, ParseReply(response));
            ENGINE_TRY(JsonValue data, json.GetObject("data"));
            ENGINE_TRY(std::int32_t total, data.GetInt32("total"));
            ENGINE_TRY(JsonValue list, data.GetArray("list"));
            if (total < 0) return Engine::Error("JSON \"data.total\": negative");
            std::vector<Defined::HolidayInfo> days;
            days.reserve(static_cast<std::size_t>(std::min<std::int32_t>(total, 4096)));
            for (std::int32_t i = 0; i < total; ++i) {
                ENGINE_TRY(JsonValue element, list.At(static_cast<std::size_t>(i)));
                ENGINE_TRY(Defined::HolidayInfo day, Defined::HolidayInfo::FromJson(element));
                days.push_back(day);
            }
            return days;
        });
}

}  // namespace Brevant::Support::RemoteRequest

namespace Brevant::Support::RemoteRequest {

namespace {

// The anti-addiction service's status at data.result.status of `reply`.
Result<std::monostate> ReadAuthStatus(const JsonValue& reply) {
    ENGINE_TRY(JsonValue data, reply.GetObject("data"));
    ENGINE_TRY(JsonValue outcome, data.GetObject("result"));
    ENGINE_TRY(std::int32_t status, outcome.GetInt32("status"));
    if (status == 1) throw HalvoRequestException(-1, "认证中，请重试");
    if (status != 0) throw HalvoRequestException(-2, "未查到实名认证结果");
    return std::monostate{};
}

// Stores a confirmed identity; a failed protected write is a failure of the call.
Result<std::monostate> StoreIdentity(Channel::SessionData& session, const std::string& name, const std::string& id) {
    ENGINE_TRY_STATUS(session.SetIdCardNo(id));
    session.SetRealName(name);
    return std::monostate{};
}

}  // namespace

HttpRequest RequestApi::JsonRequest(HttpMethod method, std::string url, const Json& body, BodyMode mode) {
    HttpRequest request;
    request.Method = method;
    request.Url = std::move(url);
    auto text = WriteBody(body, mode);
    if (text) {
        request.Body = std::move(text).Value();
    } else {
        request.Url.clear();
    }
    return request;
}

void RequestApi::ChainListener(const Promise<void>& result, void (IUserApiListener::*hook)()) {
    if (listener_ == nullptr || listenerAlive_.expired()) return;
    result.Then([listener = listener_, alive = listenerAlive_, hook] {
        if (!alive.expired()) (listener->*hook)();
    });
}

Promise<void> RequestApi::RealNameAuth(const std::string& realName, const std::string& idNumber) {
    Json body = Json::object();
    body["appId"] = serverConfig_.AppId();
    body["platformId"] = sessionData_.HalvoUserId();
    body["userName"] = realName;
    body["idNum"] = idNumber;
    HttpRequest request = JsonRequest(HttpMethod::Post, serverConfig_.GetRealNameAuthUrl(), body, BodyMode::RawUnicode);
    request.Query = {{"force", "true"}};
    request.Headers = {{"Authorization", sessionData_.AccessToken()}};
    const std::string line = "RealNameAuth url=" + request.Url;
    Promise<void> result;
    ChainListener(result, &IUserApiListener::OnRealNameAuth);
    Channel::SessionData& session = sessionData_;
    // The submitted identity is stored before the result resolves: the listener's re-check
    // reads the new age.
    return Call<void>(std::move(request), line,
                      [&session, realName, idNumber](const HttpResponse& response) -> Result<std::monostate> {
                          ENGINE_TRY(JsonValue json, ParseReply(response));
                          ENGINE_TRY(auto ok, ReadAuthStatus(json));
                          (void)ok;
                          return StoreIdentity(session, realName, idNumber);
                      },
                      result);
}

Promise<void> RequestApi::QueryRealNameAuth() {
    HttpRequest request;
    request.Url = serverConfig_.GetQueryRealNameAuthUrl();
    request.Query = {{"platformId", sessionData_.HalvoUserId()}};
    request.Headers = {{"Authorization", sessionData_.AccessToken()}};
    const std::string line = "QueryRealNameAuth url=" + request.Url;
    Channel::SessionData& session = sessionData_;
    return Call<void>(std::move(request), line, [&session](const HttpResponse& response) -> Result<std::monostate> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        ENGINE_TRY(JsonValue message, json.GetEmbedded("Msg"));
        ENGINE_TRY(std::string name, json.GetString("Name"));
        ENGINE_TRY(std::string id, json.GetString("IdNum"));
        ENGINE_TRY(auto ok, ReadAuthStatus(message));
        (void)ok;
        return StoreIdentity(session, name, id);
    });
}

Promise<void> RequestApi::RealNameAuth3rdParty(const std::string& realName, const std::string& idNumber) {
    Json body = Json::object();
    body["game_id"] = serverConfig_.AppId();
    body["user_id"] = sessionData_.HalvoUserId();
    body["game_secret"] = serverConfig_.HalvoClientSecret();
    body["idname"] = realName;
    body["idcard"] = idNumber;
    HttpRequest request =
        JsonRequest(HttpMethod::Post, serverConfig_.GetRealNameAuth3rdPartyUrl(), body, BodyMode::RawUnicode);
    request.Headers = {{"Authorization", sessionData_.AccessToken()}};
    const std::string line = "RealNameAuth3rdParty url=" + request.Url;
    Promise<void> result;
    ChainListener(result, &IUserApiListener::OnRealNameAuth3rdParty);
    Channel::SessionData& session = sessionData_;
    return Call<void>(std::move(request), line,
                      [&session, realName, idNumber](const HttpResponse& response) -> Result<std::monostate> {
                          ENGINE_TRY(JsonValue json, ParseReply(response));
                          ENGINE_TRY(std::string code, json.GetString("code"));
                          if (code != "0") throw HalvoRequestException(-3, "第三方实名认证失败");
                          return StoreIdentity(session, realName, idNumber);
                      },
                      result);
}

Promise<void> RequestApi::QueryRealNameAuth3rdParty() {
    Json body = Json::object();
    body["game_id"] = serverConfig_.AppId();
    body["user_id"] = sessionData_.HalvoUserId();
    body["game_secret"] = serverConfig_.HalvoClientSecret();
    HttpRequest request =
        JsonRequest(HttpMethod::Post, serverConfig_.GetQueryRealNameAuth3rdPartyUrl(), body, BodyMode::RawUnicode);
    const std::string line = "QueryRealNameAuth3rdParty url=" + request.Url;
    Channel::SessionData& session = sessionData_;
    return Call<void>(std::move(request), line, [&session](const HttpResponse& response) -> Result<std::monostate> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        ENGINE_TRY(std::string code, json.GetString("code"));
        const HalvoRequestException refused(-3, "第三方查询实名认证失败");
        if (code != "0") throw refused;
        // With code "0": a missing "obj", "authed" or "age" is a reading failure; a null "obj"
        // or an "authed" that is not true is a refusal.
        if (!json.Raw().contains("obj")) return Engine::Error("JSON \"obj\": missing");
        const Json& obj = json.Raw()["obj"];
        if (obj.is_null()) throw refused;
        if (!obj.is_object() || !obj.contains("authed")) return Engine::Error("JSON \"obj.authed\": missing");
        if (!obj["authed"].is_boolean() || !obj["authed"].get<bool>()) throw refused;
        ENGINE_TRY(JsonValue objView, json.GetObject("obj"));
        ENGINE_TRY(std::int32_t age, objView.GetInt32("age"));
        session.SetAge(age);
        return std::monostate{};
    });
}

Promise<float> RequestApi::StartHeartBeat() {
    HttpRequest request;
    request.Url = serverConfig_.GetStartHeartBeatUrl();
    request.Query = {{"platformId", sessionData_.HalvoUserId()},
                     {"appId", serverConfig_.AppId()},
                     {"token", sessionData_.AccountTokenRaw()}};
    const std::string line = "StartHeartBeat url=" + request.Url;
    return Call<float>(std::move(request), line, [](const HttpResponse&) -> Result<float> { return 1.0f; });
}

}  // namespace Brevant::Support::RemoteRequest
