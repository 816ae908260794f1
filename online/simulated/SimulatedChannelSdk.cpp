/*
 * Builds four scripted helper classes, registers them on the native bridge and answers the game's
 * calls with bridge messages. Most methods have a fixed answer; the publisher login asks an HTTP
 * service, the ad calls drive a RewardedVideoSdk whose events become messages, and the share calls
 * echo the image id. The closures share one State through weak pointers, so a call or reply that
 * outlives the SDK object finds nothing to work on. The bridge must outlive the object, because
 * the closures and the destructor use it.
 */
#include "online/simulated/SimulatedChannelSdk.h"

#include <random>
#include <utility>

#include "framework/logging/TKLog.h"
#include "online/channel/HalvoApi.h"
#include "online/channel/HalvoCallback.h"
#include "online/hms/HmsApi.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeCall.h"
#include "platform/device/SecretStore.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"
#include "platform/net/HttpClient.h"

namespace Brevant::Support::Simulated {

namespace {

constexpr const char* kGdtClass = "com.tovarek.brevant.helper.GdtApi";
// This class name and the two receiver names below repeat the constants of ShareApi and
// ShareCallback by hand; if either side changes alone, the call or its answer no longer finds its
// target.
constexpr const char* kShareClass = "com.tovarek.brevant.share.ShareApi";
constexpr const char* kShareReceiver = "ShareCallback";
constexpr const char* kShareMethod = "OnShareCallBack";

using Engine::NativeAnswer;
using Engine::NativeCall;
using Engine::NativeCallback;
using Engine::NativeRoute;
using UI::BeginGame::HalvoCallback;

// Route for an answer whose callback type differs from the method's name or whose receiver is not
// the class's own. For example, "getUserPlayState" belongs to the channel helper but is answered
// to the publisher receiver as "checkRealNameStatus".
NativeRoute ToPublisher(std::string callbackType) {
    NativeRoute route;
    route.callbackType = std::move(callbackType);
    route.object = HalvoCallback::kReceiverObject;
    route.method = HalvoCallback::kReceiverMethod;
    return route;
}

// Builds the message with type, code and data and posts it to the receiver. If the message cannot
// be built, nothing is sent and the game gets no answer.
void Send(Engine::NativeBridge& bridge, const char* object, const char* method, const std::string& type,
          std::int32_t code, const Engine::Json& data) {
    if (auto text = NativeCallback::Make(type, code, data)) bridge.SendMessage(object, method, *text);
}

}  // namespace

// What the closures need after the constructor has returned. Only SimulatedChannelSdk holds it
// strongly for long; a closure locks its weak pointer just for the length of one call.
struct SimulatedChannelSdk::State {
    State(Engine::NativeBridge& bridge, SimulatedChannelSettings settings)
        : settings(std::move(settings)), ads("hms", bridge) {}
    SimulatedChannelSettings settings;
    std::unique_ptr<Engine::HttpClient> http;
    Engine::RewardedVideoSdk ads;
    // Set by "createRewardAd"; empty means that no ad object exists yet, and load and play then
    // fail.
    std::string rewardUnit;
    bool weChatInstalled = true;
    int serviceLogins = 0;
};

// Only the length of the stored text is checked: anything but 64 characters is replaced by a new
// token. If the new one cannot be written it is still returned, so the next call makes a different
// player.
std::string SimulatedChannelSdk::PlayerToken(Engine::SecretStore& secrets) {
    std::string token = secrets.ReadOr(kPlayerTokenKey);
    if (token.size() == 64) return token;
    std::random_device device;
    token.clear();
    // The remainder picks one hex digit per draw: a draw of 43 gives 43 % 16 = 11, which is 'b'.
    for (int i = 0; i < 64; ++i) token += "0123456789abcdef"[device() % 16];
    if (Engine::Status written = secrets.Write(kPlayerTokenKey, token); !written) {
        TK::TKLog::LogWarning("[SimulatedChannel]the simulated player is not kept: {0}", written.ErrorText());
    }
    return token;
}

// Sets up the HTTP client first, then the four helpers, and registers them last, so the bridge
// cannot reach a helper that is only half scripted.
SimulatedChannelSdk::SimulatedChannelSdk(Engine::NativeBridge& bridge, SimulatedChannelSettings settings)
    : bridge_(bridge), state_(std::make_shared<State>(bridge, std::move(settings))) {
    Engine::HttpClientOptions http;
    http.CaFile = state_->settings.CaFile;
    // Redirects are not followed, so the login request with its development key goes to the
    // configured address alone.
    http.MaxRedirects = 0;
    http.RequestTimeout = std::chrono::milliseconds(10'000);
    // The closures copy this pointer instead of capturing this, which would dangle in a closure
    // that outlives the object.
    Engine::NativeBridge* bridgePtr = &bridge_;
    // The client hands its completions to the bridge's Post, so the login reply is handled with
    // the bridge's other work and not wherever the client received it.
    state_->http = std::make_unique<Engine::HttpClient>(
        [bridgePtr](std::function<void()> work) { bridgePtr->Post(std::move(work)); }, http);

    // The channel's helper.
    hms_ = std::make_shared<Engine::ScriptedNativeClass>(HuaWei::HmsApi::kJavaClass, HuaWei::HmsCallback::kReceiverObject,
                                                         HuaWei::HmsCallback::kReceiverMethod);
    hms_->Answers("init", "init")
        .Answers("signIn", "login", NativeAnswer::Success("signed-in"))
        .Answers("getUserPlayState", ToPublisher("checkRealNameStatus"))
        .Answers("getGamePlayer", "getPlayerInfo", NativeAnswer::Success(state_->settings.PlayerToken))
        .Returns("showFloatWindow")
        .Returns("hideFloatWindow");
    // A strong pointer in these closures would keep State alive past the destructor, and late
    // replies would no longer be dropped.
    std::weak_ptr<State> weak = state_;
    hms_->Static("initAds", [weak](NativeCall&) -> Engine::Result<Engine::JavaValue> {
        if (auto state = weak.lock()) state->ads.Initialize("hms-ads");
        return Engine::JavaValue();
    });
    // One ad unit is held at a time: a second call replaces the first, and later loads and plays
    // use the new unit.
    hms_->Static("createRewardAd", [weak](NativeCall& call) -> Engine::Result<Engine::JavaValue> {
        ENGINE_TRY(std::string unit, call.StringArg(0));
        if (auto state = weak.lock()) state->rewardUnit = unit;
        return Engine::JavaValue();
    });
    // The return value tells only whether the load was started. Its outcome follows as a
    // "loadRewardAd" message from the listener below.
    hms_->Static("loadRewardAd", [weak](NativeCall&) -> Engine::Result<Engine::JavaValue> {
        auto state = weak.lock();
        if (!state || state->rewardUnit.empty()) return Engine::Error("no reward ad object was created");
        state->ads.Load(state->rewardUnit);
        return Engine::JavaValue();
    });
    hms_->Static("playRewardAd", [weak](NativeCall&) -> Engine::Result<Engine::JavaValue> {
        auto state = weak.lock();
        if (!state || state->rewardUnit.empty()) return Engine::Error("no reward ad object was created");
        state->ads.Show(state->rewardUnit);
        return Engine::JavaValue();
    });
    // Turns ad events into the channel helper's answers. A play is answered when the ad closes or
    // fails to show, not when it starts, because only the close tells whether the reward was
    // earned.
    state_->ads.SetListener([bridgePtr](const Engine::AdEvent& event) {
        const char* object = HuaWei::HmsCallback::kReceiverObject;
        const char* method = HuaWei::HmsCallback::kReceiverMethod;
        switch (event.type) {
            case Engine::AdEventType::Loaded:
                Send(*bridgePtr, object, method, "loadRewardAd", NativeCallback::kSuccessCode, "");
                break;
            case Engine::AdEventType::LoadFailed:
                Send(*bridgePtr, object, method, "loadRewardAd", event.code, "no ad to show");
                break;
            case Engine::AdEventType::ShowFailed:
                Send(*bridgePtr, object, method, "playRewardAd", event.code, "the ad did not play");
                break;
            case Engine::AdEventType::Closed:
                if (event.rewarded) {
                    Send(*bridgePtr, object, method, "playRewardAd", NativeCallback::kSuccessCode, "");
                } else {
                    // Closing early is reported as a failed play, with the same code as other
                    // failures and a text of its own.
                    Send(*bridgePtr, object, method, "playRewardAd", kFailureCode, "closed before the reward");
                }
                break;
            default:
                break;
        }
    });

    // The publisher's helper.
    halvo_ = std::make_shared<Engine::ScriptedNativeClass>(Channel::HalvoApi::kJavaClass, HalvoCallback::kReceiverObject,
                                                           HalvoCallback::kReceiverMethod);
    halvo_->Answers("login", "login")
        .Answers("refreshToken", "refreshToken")
        .Answers("downloadArchive", "downloadArchive")
        .Answers("uploadArchive", "uploadArchive");
    // The publisher login. The native call returns at once, and the outcome arrives later as a
    // "login" message, so a refused login is a message with the failure code and not an error of
    // the call. Only a missing token argument or a destroyed SDK is such an error.
    halvo_->Fallback("login", [weak, bridgePtr](NativeCall& call) -> Engine::Result<Engine::JavaValue> {
        ENGINE_TRY(std::string token, call.StringArg(0));
        auto state = weak.lock();
        if (!state) return Engine::Error("the simulated channel is gone");
        const char* object = HalvoCallback::kReceiverObject;
        const char* method = HalvoCallback::kReceiverMethod;
        // Both the key and the address are needed. Without them no request is sent and the login
        // count stays as it was.
        if (state->settings.DevelopmentKey.empty() || state->settings.AccountBase.empty()) {
            TK::TKLog::LogWarning("[SimulatedChannel]no local service to log in with");
            Send(*bridgePtr, object, method, "login", kFailureCode, "");
            return Engine::JavaValue();
        }
        Engine::Json body = Engine::Json::object();
        body["channelToken"] = token;
        body["appId"] = "vosk";
        Engine::HttpRequest request;
        request.Method = Engine::HttpMethod::Post;
        request.Url = state->settings.AccountBase + "/dev/v1/channel-login";
        request.Headers = {{"Content-Type", "application/json"}, {"X-Development-Key", state->settings.DevelopmentKey}};
        request.Body = Engine::WriteJson(body).ValueOr("{}");
        // Counted before the reply is known, so logins that are refused or never reach the service
        // count too.
        ++state->serviceLogins;
        state->http->Send(std::move(request), [weak, bridgePtr, object, method](Engine::HttpResult result) {
            // Checked before the bridge is touched: once the SDK object is gone the reply is
            // dropped without a message.
            if (weak.expired()) return;
            if (!result.Ok()) {
                // No status means no answer at all: say so rather than "status 0".
                if (result.Error.Kind == Engine::HttpErrorKind::Status) {
                    TK::TKLog::LogWarning("[SimulatedChannel]the local service refused the login: status {0}",
                                          result.Response.Status);
                } else {
                    TK::TKLog::LogWarning("[SimulatedChannel]the local service could not be reached ({0}): {1}",
                                          Engine::HttpErrorKindName(result.Error.Kind), result.Error.Message);
                }
                Send(*bridgePtr, object, method, "login", kFailureCode, "");
                return;
            }
            auto reply = Engine::JsonValue::Parse(result.Response.Body);
            Engine::Json data = Engine::Json::object();
            bool ok = static_cast<bool>(reply);
            if (ok) {
                auto uid = reply->GetString("platformId");
                auto refresh = reply->GetString("refreshToken");
                auto access = reply->GetString("accessToken");
                auto tokens = reply->GetObject("serviceTokens");
                // A reply without "serviceTokens" is treated like one without "archive" inside it:
                // an error takes the token's place, and the missing object is never read.
                auto star = tokens ? tokens->GetString("archive") : Engine::Result<std::string>(Engine::Error("none"));
                // All four values are required. A reply with three of them gives no partial
                // session: data stays empty and the login is answered as failed.
                ok = uid && refresh && access && star;
                if (ok) {
                    data["uid"] = *uid;
                    data["refreshToken"] = *refresh;
                    data["accessToken"] = *access;
                    data["starToken"] = *star;
                }
            }
            if (!ok) {
                TK::TKLog::LogWarning("[SimulatedChannel]the local service's login reply is malformed");
                Send(*bridgePtr, object, method, "login", kFailureCode, "");
                return;
            }
            Send(*bridgePtr, object, method, "login", NativeCallback::kSuccessCode, data);
        });
        return Engine::JavaValue();
    });

    // The second ad network's helper: instance calls, answers to the publisher receiver.
    gdt_ = std::make_shared<Engine::ScriptedNativeClass>(kGdtClass, HalvoCallback::kReceiverObject,
                                                         HalvoCallback::kReceiverMethod);
    using Kind = Engine::ScriptedNativeClass::MethodKind;
    // These methods are registered as instance methods, unlike the static ones above. The load and
    // play answers carry the names "loadRewardAd" and "playRewardAd", not the names of the methods
    // called.
    gdt_->Returns("init", {}, Kind::Instance)
        .Returns("createRewardVideoAd", {}, Kind::Instance)
        .Answers("loadAd", ToPublisher("loadRewardAd"), NativeAnswer::Success(), Kind::Instance)
        .Answers("playAd", ToPublisher("playRewardAd"), NativeAnswer::Success(), Kind::Instance);

    // The share helper: answers without a code.
    share_ = std::make_shared<Engine::ScriptedNativeClass>(kShareClass, kShareReceiver, kShareMethod);
    NativeRoute shareRoute;
    shareRoute.callbackType = "shareToSocialFinished";
    shareRoute.form = NativeCallback::Fields::TypeData;
    share_->Returns("init");
    for (const char* shareMethod : {"shareImageToWechat", "shareImageToWechatMoments"}) {
        share_->Answers(shareMethod, shareRoute);
        // Both methods answer alike, so the closure does not need to know which one was called.
        // The path must be present as a string, but the picture file is not opened.
        share_->Fallback(shareMethod, [weak, bridgePtr](NativeCall& call) -> Engine::Result<Engine::JavaValue> {
            ENGINE_TRY(std::string path, call.StringArg(0));
            ENGINE_TRY(int imageId, call.IntArg(1));
            (void)path;
            auto state = weak.lock();
            if (!state) return Engine::Error("the simulated channel is gone");
            // The id travels as text, 101001002 as "101001002", and ShareCallback turns it back
            // into a number. With no messenger the data is empty.
            Engine::Result<std::string> text =
                state->weChatInstalled ? NativeCallback::Make("shareToSocialFinished", std::to_string(imageId))
                                       : NativeCallback::Make("wechatClientInvalid", "");
            if (text) bridgePtr->SendMessage(kShareReceiver, kShareMethod, *text);
            return Engine::JavaValue();
        });
    }

    // A class that fails to register is logged and left out of registered_, so the destructor does
    // not remove a class of that name that belongs to someone else. The other classes are still
    // registered.
    for (const auto& nativeClass : {hms_, halvo_, gdt_, share_}) {
        if (Engine::Status added = bridge_.RegisterClass(nativeClass); !added) {
            TK::TKLog::LogError("[SimulatedChannel]{0}", added.ErrorText());
        } else {
            registered_.push_back(nativeClass->Name());
        }
    }
}

// Unregisters first, so that no new call can start while the rest is taken down.
SimulatedChannelSdk::~SimulatedChannelSdk() {
    for (const std::string& name : registered_) bridge_.UnregisterClass(name);
    // Replies still running are dropped (the state is gone before the client's posts run).
    std::unique_ptr<Engine::HttpClient> http = std::move(state_->http);
    // The client was moved out above and is still alive here. From this point the weak pointers
    // are expired, so a completion that runs while the client shuts down returns at its first
    // check.
    state_.reset();
    http.reset();
}

// The reference points into State, so it is valid only as long as this object.
Engine::RewardedVideoSdk& SimulatedChannelSdk::Ads() {
    return state_->ads;
}

// Changes the default answer for later calls: a minor is a failure code on the play state, and
// false restores the plain success.
void SimulatedChannelSdk::SetMinor(bool minor) {
    hms_->SetDefault("getUserPlayState", minor ? NativeAnswer::Failure(kFailureCode) : NativeAnswer::Success());
}

// Read when a share is called, so an answer already sent is not changed.
void SimulatedChannelSdk::SetWeChatInstalled(bool installed) {
    state_->weChatInstalled = installed;
}

int SimulatedChannelSdk::ServiceLogins() const {
    return state_->serviceLogins;
}

}  // namespace Brevant::Support::Simulated
