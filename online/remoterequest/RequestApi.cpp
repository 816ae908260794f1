#include "online/remoterequest/RequestApi.h"

#include <cctype>
#include <optional>
#include <limits>
#include <utility>

#include "config/ConfigDownloader.h"
#include "config/RemoteConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Enums.h"
#include "framework/logging/TKLog.h"
#include "framework/helpers/IDateTime.h"
#include "logic/cipher/EncryptUtility.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/channel/SessionData.h"
#include "online/wire/PublisherWire.h"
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
    ENGINE_TRY(PublisherWire::LoginReply wire, PublisherWire::Read<PublisherWire::LoginReply>(json));
    return Channel::LoginReply{wire.platformId, wire.refreshToken, wire.accessToken,
                               wire.userId,     wire.serviceTokens.archive, wire.serviceTokens.account};
}

namespace {

// A request body of the wire; one that cannot be written leaves the request unsent.
template <class T>
Json Body(const T& record) {
    return PublisherWire::Write(record).ValueOr(Json());
}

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
    configDownloader_.reset();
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
    const PublisherWire::RegisterRequest body{"Halvo", phoneNumber, password, verifyCode, serverConfig_.AppId()};
    return Login(serverConfig_.GetRegisterByPhoneUrl(), "RegisterByPhone", Body(body));
}

Promise<std::string> RequestApi::LoginByPhone(const std::string& phoneNumber, const std::string& password) {
    const PublisherWire::LoginRequest body{"Halvo", phoneNumber, password, serverConfig_.AppId()};
    return Login(serverConfig_.GetLoginByPhoneUrl(), "LoginByPhone", Body(body));
}

Promise<std::string> RequestApi::LoginByRefreshToken() {
    const PublisherWire::RefreshRequest body{sessionData_.RefreshTokenRaw(), serverConfig_.AppId()};
    return Login(serverConfig_.GetRefreshTokenUrl(), "RefreshToken", Body(body));
}

Promise<void> RequestApi::ResetPassword(const std::string& phoneNumber, const std::string& newPassword,
                                        const std::string& verifyCode) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = Engine::ReplacePathPlaceholder(serverConfig_.GetResetPasswordUrl(), "[replace_phoneNo]", phoneNumber)
                      .value_or("");
    auto text = WriteBody(Body(PublisherWire::PasswordRequest{verifyCode, newPassword}), BodyMode::Escaped);
    if (!text) request.Url.clear();
    request.Body = text.ValueOr("");
    const std::string logged = request.Url;
    return Call<void>(std::move(request), "ResetPassword url=" + logged, IgnoreReply);
}

Promise<void> RequestApi::PhoneVerify(const std::string& phoneNumber) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = serverConfig_.GetPhoneVerifyUrl();
    auto text = WriteBody(Body(PublisherWire::CodeRequest{phoneNumber}), BodyMode::Escaped);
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
    auto text = WriteBody(Body(PublisherWire::RefreshRequest{sessionData_.RefreshTokenRaw(), serverConfig_.AppId()}),
                          BodyMode::Escaped);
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
        ENGINE_TRY(PublisherWire::TimeReply reply, PublisherWire::Read<PublisherWire::TimeReply>(json));
        const auto value = ParseMilliseconds(reply.time);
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
            ENGINE_TRY(PublisherWire::HolidayData head, PublisherWire::Read<PublisherWire::HolidayData>(data));
            ENGINE_TRY(JsonValue list, data.GetArray("list"));
            const std::int32_t total = head.total;
            if (total < 0) return Engine::Error("JSON \"data.total\": negative");
            std::vector<Defined::HolidayInfo> days;
            days.reserve(static_cast<std::size_t>(std::min<std::int32_t>(total, 4096)));
            for (std::int32_t i = 0; i < total; ++i) {
                ENGINE_TRY(JsonValue element, list.At(static_cast<std::size_t>(i)));
                ENGINE_TRY(PublisherWire::HolidayDay day, PublisherWire::Read<PublisherWire::HolidayDay>(element));
                days.push_back(Defined::HolidayInfo{day.year, day.month, day.date, day.yearweek, day.yearday,
                                                    day.lunar_year, day.lunar_month, day.lunar_date, day.lunar_yearday,
                                                    day.week, day.weekend, day.workday, day.holiday, day.holiday_or,
                                                    day.holiday_overtime, day.holiday_today, day.holiday_legal,
                                                    day.holiday_recess});
            }
            return days;
        });
}

}  // namespace Brevant::Support::RemoteRequest

namespace Brevant::Support::RemoteRequest {

namespace {

// The anti-addiction service's status at data.result.status of `reply`.
Result<std::monostate> ReadAuthStatus(const JsonValue& reply) {
    ENGINE_TRY(PublisherWire::AuthStatus read, PublisherWire::Read<PublisherWire::AuthStatus>(reply));
    const std::int32_t status = read.data.result.status;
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
    const PublisherWire::AuthRequest body{serverConfig_.AppId(), sessionData_.HalvoUserId(), realName, idNumber};
    HttpRequest request =
        JsonRequest(HttpMethod::Post, serverConfig_.GetRealNameAuthUrl(), Body(body), BodyMode::RawUnicode);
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
        ENGINE_TRY(PublisherWire::AuthRecord record, PublisherWire::Read<PublisherWire::AuthRecord>(json));
        ENGINE_TRY(auto ok, ReadAuthStatus(message));
        (void)ok;
        return StoreIdentity(session, record.Name, record.IdNum);
    });
}

Promise<void> RequestApi::RealNameAuth3rdParty(const std::string& realName, const std::string& idNumber) {
    PublisherWire::PartnerAuthRequest body;
    body.game_id = serverConfig_.AppId();
    body.user_id = sessionData_.HalvoUserId();
    body.game_secret = serverConfig_.HalvoClientSecret();
    body.idname = realName;
    body.idcard = idNumber;
    HttpRequest request =
        JsonRequest(HttpMethod::Post, serverConfig_.GetRealNameAuth3rdPartyUrl(), Body(body), BodyMode::RawUnicode);
    request.Headers = {{"Authorization", sessionData_.AccessToken()}};
    const std::string line = "RealNameAuth3rdParty url=" + request.Url;
    Promise<void> result;
    ChainListener(result, &IUserApiListener::OnRealNameAuth3rdParty);
    Channel::SessionData& session = sessionData_;
    return Call<void>(std::move(request), line,
                      [&session, realName, idNumber](const HttpResponse& response) -> Result<std::monostate> {
                          ENGINE_TRY(JsonValue json, ParseReply(response));
                          ENGINE_TRY(PublisherWire::TextCodeReply reply, PublisherWire::Read<PublisherWire::TextCodeReply>(json));
                          if (reply.code != "0") throw HalvoRequestException(-3, "第三方实名认证失败");
                          return StoreIdentity(session, realName, idNumber);
                      },
                      result);
}

Promise<void> RequestApi::QueryRealNameAuth3rdParty() {
    const PublisherWire::PartnerQuery body{serverConfig_.AppId(), sessionData_.HalvoUserId(), serverConfig_.HalvoClientSecret()};
    HttpRequest request =
        JsonRequest(HttpMethod::Post, serverConfig_.GetQueryRealNameAuth3rdPartyUrl(), Body(body), BodyMode::RawUnicode);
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

namespace Brevant::Support::RemoteRequest {

namespace {

// A text the save-text cipher made, deciphered; else the text itself (configuration files and
// archives may be stored plain). A JSON document is plain: Base64 never opens with a brace or a
// bracket, so it is not put through the cipher only to be warned about.
std::string DecipherOrPlain(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (text[first] == '{' || text[first] == '[')) return text;
    std::string plain = Business::Safety::EncryptUtility::ReadEncryptedData(text);
    return plain.empty() ? text : plain;
}

// "AB***": a redeem code is a bearer voucher.
std::string MaskCode(const std::string& code) {
    std::size_t keep = 0;
    // Whole UTF-8 characters only.
    for (int kept = 0; keep < code.size() && kept < 2; ++kept) {
        ++keep;
        while (keep < code.size() && (static_cast<unsigned char>(code[keep]) & 0xC0) == 0x80) ++keep;
    }
    return code.substr(0, keep) + "***";
}

}  // namespace

void RequestApi::ConnectChannel(Config::IChannelInfo& channelInfo, Config::RemoteConfig& remoteConfig,
                                std::filesystem::path persistentFolder) {
    channelInfo_ = &channelInfo;
    Config::ConfigDownloadSettings settings;
    settings.DownloadBaseUrl = serverConfig_.GetDownloadConfigurationUrl();
    settings.ConfigBaseUrl = serverConfig_.GetConfigBaseUrl();
    settings.PersistentFolder = std::move(persistentFolder);
    settings.ChannelName = channelInfo.GetChannelName();
    settings.ReadBack = DecipherOrPlain;
    configDownloader_ = std::make_unique<Config::ConfigDownloader>(http_, remoteConfig, std::move(settings));
}

Promise<std::string> RequestApi::Translated(Promise<std::string> download, const std::string& logLine) {
    TK::TKLog::LogInfo(std::string(Tag) + logLine);
    Promise<std::string> result;
    std::weak_ptr<bool> alive = alive_;
    download.Then([result](const std::string& text) { result.Resolve(text); },
                  [result, alive](const std::exception_ptr& error) {
                      if (alive.expired()) return;
                      result.Reject(std::make_exception_ptr(TranslateException(error)));
                  });
    return result;
}

Promise<void> RequestApi::UploadArchive(const std::string& archiveText) {
    const std::string url = serverConfig_.GetUploadArchiveUrl();
    const std::string line = "UploadArchive url=" + url;
    std::string body;
    if (archiveText.size() <= kMaxArchiveBytes) body = Business::Safety::EncryptUtility::EncryptData(archiveText);
    const PublisherWire::ArchiveUpload upload{sessionData_.HalvoUserId(), sessionData_.HalvoUserId(), serverConfig_.AppId(),
                                              serverConfig_.AppId(), body};
    HttpRequest request = JsonRequest(HttpMethod::Post, url, Body(upload), BodyMode::Escaped);
    // An archive too large or refused by the cipher is not sent.
    if (body.empty()) request.Url.clear();
    request.Headers = {{"Authorization", sessionData_.StarToken()}};
    return Call<void>(std::move(request), line, IgnoreReply);
}

Promise<std::string> RequestApi::DownloadArchive() {
    HttpRequest request;
    request.Url = serverConfig_.GetDownloadArchiveUrl();
    request.Query = {{"appName", serverConfig_.AppId()}, {"platformId", sessionData_.HalvoUserId()}};
    request.Headers = {{"Authorization", sessionData_.StarToken()}};
    const std::string line = "DownloadArchive url=" + request.Url + ", appName=" + serverConfig_.AppId() +
                             ",platformId=" + sessionData_.HalvoUserId();
    return Call<std::string>(std::move(request), line, [](const HttpResponse& response) -> Result<std::string> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        if (!json.IsObject() || !json.Raw().contains("body") || json.Raw()["body"].is_null()) {
            return Engine::Error("JSON \"body\": missing");
        }
        const Json& body = json.Raw()["body"];
        if (!body.is_string()) return std::string();
        return DecipherOrPlain(body.get<std::string>());
    });
}

Promise<void> RequestApi::DownloadConfiguration() {
    if (!configDownloader_) return Promise<void>::Rejected(std::make_exception_ptr(TranslateException({})));
    const std::string line = "DownloadConfiguration url=" + configDownloader_->ConfigurationUrl();
    TK::TKLog::LogInfo(std::string(Tag) + line);
    Promise<void> result;
    std::weak_ptr<bool> alive = alive_;
    configDownloader_->DownloadConfiguration().Then([result] { result.Resolve(); },
                                                    [result, alive](const std::exception_ptr& error) {
                                                        if (!alive.expired()) result.Reject(std::make_exception_ptr(TranslateException(error)));
                                                    });
    return result;
}

Promise<void> RequestApi::DownloadCommonConfiguration() {
    if (!configDownloader_) return Promise<void>::Rejected(std::make_exception_ptr(TranslateException({})));
    // Both files log as the channel file does.
    const std::string line = "DownloadConfiguration url=" + configDownloader_->CommonConfigurationUrl();
    TK::TKLog::LogInfo(std::string(Tag) + line);
    Promise<void> result;
    std::weak_ptr<bool> alive = alive_;
    configDownloader_->DownloadCommonConfiguration().Then([result] { result.Resolve(); },
                                                          [result, alive](const std::exception_ptr& error) {
                                                              if (!alive.expired()) result.Reject(std::make_exception_ptr(TranslateException(error)));
                                                          });
    return result;
}

Promise<std::string> RequestApi::DownloadConfig(const std::string& relativePath) {
    if (!configDownloader_) return Promise<std::string>::Rejected(std::make_exception_ptr(TranslateException({})));
    return Translated(configDownloader_->DownloadConfig(relativePath),
                      "DownloadConfig url=" + configDownloader_->ConfigUrl(relativePath));
}

Promise<std::vector<TK::GameBase::ItemData>> RequestApi::ExchangeReward(const std::string& code) {
    using Rewards = std::vector<TK::GameBase::ItemData>;
    const Json body = Body(PublisherWire::RedeemRequest{code, sessionData_.HalvoUserId(), serverConfig_.AppId(),
                                                        channelInfo_ ? channelInfo_->GetChannelName() : std::string(),
                                                        "description"});
    HttpRequest request = JsonRequest(HttpMethod::Post, serverConfig_.GetExchangeRewardUrl(), body, BodyMode::RawUnicode);
    if (channelInfo_ == nullptr) request.Url.clear();
    request.Headers = {{"Authorization", sessionData_.StarToken()}};
    Json masked = body;
    masked["code"] = MaskCode(code);
    const std::string line = "ExchangeReward url=" + request.Url + ", json=" + WriteBody(masked, BodyMode::RawUnicode).ValueOr("");
    return Call<Rewards>(std::move(request), line, [](const HttpResponse& response) -> Result<Rewards> {
        ENGINE_TRY(JsonValue json, ParseReply(response));
        ENGINE_TRY(PublisherWire::TextCodeReply head, PublisherWire::Read<PublisherWire::TextCodeReply>(json));
        const std::string& codeText = head.code;
        const std::string& message = head.message;
        if (!json.IsObject() || !json.Raw().contains("body") || json.Raw()["body"].is_null()) {
            return Engine::Error("JSON \"body\": missing");
        }
        const auto serviceCode = ParseMilliseconds(codeText);
        if (!serviceCode && !(codeText.size() > 1 && codeText[0] == '-' && ParseMilliseconds(codeText.substr(1)))) {
            return Engine::Error("JSON \"code\": not an integer");
        }
        const std::int64_t value = serviceCode ? *serviceCode : -*ParseMilliseconds(codeText.substr(1));
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return Engine::Error("JSON \"code\": out of range");
        }
        if (value != 0) throw HalvoRequestException(static_cast<int>(value), message);
        TK::GameBase::ItemParams* params = TK::GameBase::ItemParams::Create();
        const auto release = [params] { params->Dispose(); };
        Rewards merged;
        JsonValue rewards = *json.Find("body");
        if (rewards.IsArray()) {
            for (JsonValue element : rewards.Elements()) {
                auto reward = PublisherWire::Read<PublisherWire::Reward>(element);
                const auto id = reward ? ParseMilliseconds(reward->propId) : std::nullopt;
                if (!reward || !id || *id > std::numeric_limits<std::int32_t>::max()) {
                    release();
                    return Engine::Error("JSON \"body\": a reward without a string \"propId\" or an integer \"count\"");
                }
                params->Add(static_cast<std::int32_t>(*id), reward->count, TK::GameBase::ItemState::Default);
            }
        }
        for (const TK::GameBase::ItemData& entry : *params) merged.push_back(entry);
        release();
        return merged;
    });
}

}  // namespace Brevant::Support::RemoteRequest

namespace Brevant::Support::RemoteRequest {

using Defined::Mail;
using MailList = Defined::Interfaces::IMailApi::MailList;

namespace {

// "code" (a JSON integer) and "message" of a mail or notice reply; a code other than 0 is the
// service's own rejection.
Result<JsonValue> ReadServiceReply(const HttpResponse& response) {
    ENGINE_TRY(JsonValue json, ParseReply(response));
    ENGINE_TRY(PublisherWire::ServiceReply head, PublisherWire::Read<PublisherWire::ServiceReply>(json));
    if (head.code != 0) throw HalvoRequestException(head.code, head.message);
    return json;
}

// The mail ids in list order joined with "-": the last path piece of the mark and delete calls.
std::string MailIdPath(const std::string& base, const MailList& mails) {
    std::string path = base + "/";
    for (std::size_t i = 0; i < mails.size(); ++i) {
        if (i > 0) path += "-";
        path += std::to_string(mails[i]->Id);
    }
    return path;
}

// A mail element as the mail service sends it: every member present; a "props" of JSON null
// leaves the mail out, one of another JSON type than a string means no rewards.
std::optional<std::unique_ptr<Mail>> TryToAssembleMail(const JsonValue& element, const Mail::Factory& factory,
                                                  const TK::Date::IDateTime& clock) {
    if (!element.IsObject()) return std::nullopt;
    const Json& raw = element.Raw();
    for (const char* member : {"id", "title", "content", "sender", "read", "award", "expiredTime", "startTime", "props"}) {
        if (!raw.contains(member)) return std::nullopt;
    }
    if (raw["props"].is_null()) return std::nullopt;
    Json copy = raw;
    if (!copy["props"].is_string()) copy["props"] = "";
    auto made = factory.FromJson(JsonValue::FromJson(std::move(copy)), clock);
    if (!made) return std::nullopt;
    return std::move(made).Value();
}

}  // namespace

void RequestApi::ConnectMail(const TK::Interface::IConfigGetter& configGetter, const TK::Date::IDateTime& dateTime) {
    configGetter_ = &configGetter;
    dateTime_ = &dateTime;
}

bool RequestApi::MailRequest(HttpRequest& request) const {
    request.Headers = {{"Authorization", sessionData_.StarToken()}, {"userId", sessionData_.HalvoUserId()}};
    if (channelInfo_ == nullptr) {
        request.Url.clear();
        return false;
    }
    return true;
}

Promise<MailList> RequestApi::QueryMails(std::string url, const char* logName, std::optional<std::int32_t> size) {
    HttpRequest request;
    request.Url = std::move(url);
    if (MailRequest(request)) {
        request.Query = {{"gameId", serverConfig_.AppId()},
                         {"channel", channelInfo_->GetChannelName()},
                         {"version", channelInfo_->GetVersion()}};
        if (size) request.Query.push_back({"size", std::to_string(*size)});
    }
    if (configGetter_ == nullptr || dateTime_ == nullptr) request.Url.clear();
    const std::string line = std::string(logName) + " url=" + request.Url;
    const TK::Interface::IConfigGetter* getter = configGetter_;
    const TK::Date::IDateTime* clock = dateTime_;
    return Call<MailList>(std::move(request), line, [getter, clock](const HttpResponse& response) -> Result<MailList> {
        ENGINE_TRY(JsonValue json, ReadServiceReply(response));
        ENGINE_TRY(JsonValue body, json.GetObject("body"));
        if (!body.Raw().contains("mails")) return Engine::Error("JSON \"body.mails\": missing");
        MailList mails;
        mails.reserve(64);
        const auto list = body.Find("mails");
        if (!list || !list->IsArray()) return mails;  // null: none
        const Mail::Factory factory(*getter);
        for (JsonValue element : list->Elements()) {
            auto mail = TryToAssembleMail(element, factory, *clock);
            if (mail) mails.push_back(std::shared_ptr<Mail>(std::move(*mail)));
        }
        return mails;
    });
}

Promise<MailList> RequestApi::QueryAllMails(std::int32_t size) {
    return QueryMails(serverConfig_.GetQueryAllMailsUrl(), "QueryAllMails", size);
}

Promise<MailList> RequestApi::QueryNewMails() {
    return QueryMails(serverConfig_.GetQueryNewMailsUrl(), "QueryNewMails", std::nullopt);
}

Promise<void> RequestApi::MarkMails(const MailList& mails, Defined::UpdateMailType type) {
    if (mails.empty()) return Promise<void>::Resolved();
    const bool read = type == Defined::UpdateMailType::MarkAsRead;
    PublisherWire::MailMark mark;
    mark.gameId = serverConfig_.AppId();
    mark.channel = channelInfo_ ? channelInfo_->GetChannelName() : std::string();
    (read ? mark.read : mark.award) = 1;
    Json body = Body(mark);
    // Only the flag that is set goes out.
    if (body.is_object()) body.erase(read ? "award" : "read");
    // Both kinds go to the read path, as the service documents.
    HttpRequest request =
        JsonRequest(HttpMethod::Put, MailIdPath(serverConfig_.GetMarkMailAsReadUrl(), mails), body, BodyMode::RawUnicode);
    if (serverConfig_.GetMarkMailAsReadUrl().empty()) request.Url.clear();
    MailRequest(request);
    const std::string line = "UpdateMailState url=" + request.Url + ", type=" + (read ? "MarkAsRead" : "MarkAsClaimed") +
                             ", body = " + request.Body;
    // The flags change only when the service accepted the mark.
    return Call<void>(std::move(request), line, [mails, read](const HttpResponse& response) -> Result<std::monostate> {
        ENGINE_TRY(JsonValue json, ReadServiceReply(response));
        (void)json;
        for (const auto& mail : mails) {
            if (read) {
                mail->MarkAsRead();
            } else {
                mail->MarkAsClaimed();
            }
        }
        return std::monostate{};
    });
}

Promise<void> RequestApi::MarkMailAsRead(const std::shared_ptr<Mail>& mail) {
    if (!mail || mail->HasRead) return Promise<void>::Resolved();
    return MarkMails(MailList{mail}, Defined::UpdateMailType::MarkAsRead);
}

Promise<void> RequestApi::MarkMailAsRead(const MailList& mails) {
    return MarkMails(mails, Defined::UpdateMailType::MarkAsRead);
}

Promise<void> RequestApi::MarkMailAsClaimed(const MailList& mails) {
    return MarkMails(mails, Defined::UpdateMailType::MarkAsClaimed);
}

Promise<void> RequestApi::MarkMailAsClaimed(const std::shared_ptr<Mail>& mail) {
    if (!mail || mail->HasClaimed) return Promise<void>::Resolved();
    return MarkMails(MailList{mail}, Defined::UpdateMailType::MarkAsClaimed);
}

Promise<void> RequestApi::DeleteMails(const MailList& mails) {
    if (mails.empty()) return Promise<void>::Resolved();
    HttpRequest request;
    request.Method = HttpMethod::Delete;
    request.Url = serverConfig_.GetDeleteMailsUrl().empty() ? std::string() : MailIdPath(serverConfig_.GetDeleteMailsUrl(), mails);
    if (MailRequest(request)) {
        request.Query = {{"gameId", serverConfig_.AppId()}, {"channel", channelInfo_->GetChannelName()}};
    }
    const std::string line = "DeleteMails url=" + request.Url;
    return Call<void>(std::move(request), line, [](const HttpResponse& response) -> Result<std::monostate> {
        ENGINE_TRY(JsonValue json, ReadServiceReply(response));
        (void)json;
        return std::monostate{};
    });
}

Promise<void> RequestApi::DeleteMail(const std::shared_ptr<Mail>& mail) {
    if (!mail) return Promise<void>::Resolved();
    return DeleteMails(MailList{mail});
}

Promise<std::vector<Defined::Notice>> RequestApi::QueryNotices() {
    HttpRequest request;
    request.Url = serverConfig_.GetQueryNoticeUrl();
    if (MailRequest(request)) {
        request.Query = {{"gameId", serverConfig_.AppId()},
                         {"channel", channelInfo_->GetChannelName()},
                         {"version", channelInfo_->GetVersion()}};
    }
    const std::string line = "QueryNotices url=" + request.Url + ", gameId=" + serverConfig_.AppId() +
                             ", channel=" + (channelInfo_ ? channelInfo_->GetChannelName() : std::string()) +
                             ",version=" + (channelInfo_ ? channelInfo_->GetVersion() : std::string()) +
                             ", userId=" + sessionData_.HalvoUserId();
    using Notices = std::vector<Defined::Notice>;
    return Call<Notices>(std::move(request), line, [](const HttpResponse& response) -> Result<Notices> {
        ENGINE_TRY(JsonValue json, ReadServiceReply(response));
        ENGINE_TRY(JsonValue body, json.GetObject("body"));
        ENGINE_TRY(JsonValue list, body.GetArray("notices"));
        Notices notices;
        notices.reserve(8);
        for (JsonValue element : list.Elements()) {
            // The times are 64-bit millisecond values: one that fits 32 bits is a damaged reply.
            ENGINE_TRY(std::int64_t begin, element.GetInt64("startTime"));
            ENGINE_TRY(std::int64_t end, element.GetInt64("endTime"));
            (void)begin;
            (void)end;
            ENGINE_TRY(PublisherWire::NoticeEntry entry, PublisherWire::Read<PublisherWire::NoticeEntry>(element));
            Defined::Notice notice;
            notice.Content = std::move(entry.notice);
            notice.Order = entry.orderId;
            notice.BeginDate = Engine::DateTime::FromUnixTimeMilliseconds(entry.startTime).ToLocalTime();
            notice.ExpireDate = Engine::DateTime::FromUnixTimeMilliseconds(entry.endTime).ToLocalTime();
            notices.push_back(std::move(notice));
        }
        return notices;
    });
}

}  // namespace Brevant::Support::RemoteRequest
