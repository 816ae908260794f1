#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/channel/ChannelApi.h"
#include "online/channel/HalvoApi.h"
#include "online/testing/ChannelFixture.h"
#include "platform/device/ScriptedNativeClass.h"

namespace Brevant::Support::Channel {
namespace {

using Engine::NativeAnswer;
using Engine::Testing::LogCapture;
using Testing::ChannelFixture;
using Events = std::vector<std::string>;

const std::string kUid = "5f0c9a5e8b2d4c6fa1b3c5d7e9f01234";
const std::string kGoodLogin =
    R"({"uid":")" + kUid + R"(","refreshToken":"r-tok","accessToken":"a-tok","starToken":"s-tok"})";

std::string Msg(const std::string& type, int code, const std::string& dataJson) {
    return R"({"callbackType":")" + type + R"(","code":)" + std::to_string(code) + R"(,"data":)" + dataJson + "}";
}

class ChannelLayerTest : public ChannelFixture {
protected:
    // The publisher receiver without its bridge: it takes every answer (the table below).
    void ReceiveUnasked() {
        receivers->GetComponent<HuaWei::HmsHalvoCallback>()->Construct(&Bus(), &Session(), nullptr);
    }
};

TEST_F(ChannelLayerTest, PublisherReceiverDispatchesEveryAnswer) {
    ReceiveUnasked();
    struct Case {
        const char* name;
        std::string text;
        Events expected;
        bool storesLogin;
    };
    const std::string missingStar = R"({"uid":")" + kUid + R"(","refreshToken":"r","accessToken":"a"})";
    const std::string numericUid = R"({"uid":7,"refreshToken":"r","accessToken":"a","starToken":"s"})";
    // An id that cannot name the archive file is refused as the REST login refuses it.
    const std::string pathUid = R"({"uid":"../../x","refreshToken":"r","accessToken":"a","starToken":"s"})";
    const std::vector<Case> cases = {
        {"login", Msg("login", 10010, kGoodLogin), {"HalvoLogin true " + kUid}, true},
        {"login failed", Msg("login", 10020, "\"\""), {"HalvoLogin false "}, false},
        {"login without starToken", Msg("login", 10010, missingStar), {"HalvoLogin false "}, false},
        {"login with a numeric uid", Msg("login", 10010, numericUid), {"HalvoLogin false "}, false},
        {"login data a text", Msg("login", 10010, "\"uid\""), {"HalvoLogin false "}, false},
        {"login with a path for uid", Msg("login", 10010, pathUid), {"HalvoLogin false "}, false},
        {"refresh with a path for uid", Msg("refreshToken", 10010, pathUid), {"RefreshToken false"}, false},
        {"refresh", Msg("refreshToken", 10010, kGoodLogin), {"HalvoLogin true " + kUid}, true},
        {"refresh failed", Msg("refreshToken", 3, "\"\""), {"RefreshToken false"}, false},
        {"refresh without starToken", Msg("refreshToken", 10010, missingStar), {"RefreshToken false"}, false},
        {"download text", Msg("downloadArchive", 10010, "\"save\""), {"Download true save"}, false},
        {"download object", Msg("downloadArchive", 10010, R"({"a":1})"), {"Download true "}, false},
        {"download number", Msg("downloadArchive", 10010, "42"), {"Download true "}, false},
        {"download failed", Msg("downloadArchive", 5, "\"save\""), {"Download false "}, false},
        {"upload", Msg("uploadArchive", 10010, "null"), {"Upload true"}, false},
        {"upload failed", Msg("uploadArchive", 5, "null"), {"Upload false"}, false},
        {"play state adult", Msg("checkRealNameStatus", 10010, "\"17\""), {"HmsUnderage false"}, false},
        {"play state minor", Msg("checkRealNameStatus", 10012, "\"30\""), {"HmsUnderage true"}, false},
        {"plan B loaded", Msg("loadRewardAd", 10010, "\"\""), {"PlanBLoaded true"}, false},
        {"plan B load failed", Msg("loadRewardAd", 4, "\"no fill\""), {}, false},
        {"plan B played", Msg("playRewardAd", 10010, "\"\""), {"PlanBPlayed true"}, false},
        {"plan B play failed", Msg("playRewardAd", 4, "\"closed\""), {"PlanBPlayed false"}, false},
        {"plan B error", Msg("adError", 0, "\"boom\""), {"PlanBError"}, false},
        {"unknown type", Msg("logout", 10010, "\"\""), {}, false},
        {"null type", R"({"callbackType":null,"code":10010,"data":""})", {}, false},
        {"not JSON", R"({"callbackType":"login",)", {}, false},
        {"no code", R"({"callbackType":"login","data":{}})", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Session().SetHalvoUserId("earlier-id");
        (void)Session().SetStarToken("earlier-star");
        ToPublisher(c.text);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(Session().HalvoUserId(), c.storesLogin ? kUid : "earlier-id");
        // Nothing half-stored: the star token moves only with the whole login.
        EXPECT_EQ(Session().StarToken(), c.storesLogin ? "Bearer s-tok" : "Bearer earlier-star");
    }
}

TEST_F(ChannelLayerTest, TheBaseReceiverReadsTheAgeOfItsRealNameAnswer) {
    Engine::GameObject& object = Engine::GameObject::Create("Base");
    receivers->GetComponent<HuaWei::HmsHalvoCallback>()->SetEnabled(false);
    auto& base = object.AddComponent<UI::BeginGame::HalvoCallback>();
    base.Construct(&Bus(), &Session(), nullptr);
    for (const auto& [text, expected] : std::vector<std::pair<std::string, Events>>{
             {"\"18\"", {}}, {"\"17\"", {"UnderAge"}}, {"\"abc\"", {}}, {"\"\"", {}}}) {
        SCOPED_TRACE(text);
        events.clear();
        ToPublisher(Msg("checkRealNameStatus", 10010, text));
        EXPECT_EQ(events, expected);
    }
    Engine::DestroyImmediate(object);
}

TEST_F(ChannelLayerTest, ChannelReceiverDispatchesAndNeverLogsTheToken) {
    LogCapture log;
    const std::string token = "secret-access-token-1234";
    struct Case {
        std::string text;
        Events expected;
    };
    const std::vector<Case> cases = {
        {Msg("init", 10010, "\"\""), {"HmsInit true"}},
        {Msg("init", 1, "\"\""), {"HmsInit false"}},
        {Msg("login", 10010, "\"" + token + "\""), {"HmsLogin true"}},
        {Msg("login", 2, "\"\""), {"HmsLogin false"}},
        {Msg("getPlayerInfo", 10010, "\"" + token + "\""), {"HmsPlayerInfo true " + token}},
        {Msg("getPlayerInfo", 3, "\"" + token + "\""), {"HmsPlayerInfo false "}},
        {Msg("loadRewardAd", 10010, "\"\""), {"HmsLoaded true"}},
        {Msg("loadRewardAd", 204, "\"no fill\""), {"HmsLoaded false"}},
        {Msg("playRewardAd", 10010, "\"\""), {"HmsPlayed true"}},
        {Msg("playRewardAd", 7, "\"closed\""), {"HmsPlayed false"}},
        {Msg("checkRealNameStatus", 10010, "\"\""), {}},
        {R"({"callbackType":null,"code":10010,"data":""})", {}},
        {"not json at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        events.clear();
        ToChannel(c.text);
        EXPECT_EQ(events, c.expected);
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "渠道登录回调结果 code = 10010, data = " + std::to_string(token.size())));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[HmsCallback]no fill"));
}

TEST_F(ChannelLayerTest, OneAdapterAndOneBridgeWhateverTypeIsAskedFor) {
    EXPECT_EQ(&container->Resolve<ChannelApi>(), &container->Resolve<ChannelHmsApi>());
    EXPECT_EQ(&container->Resolve<HalvoApi>(), &container->Resolve<HalvoHmsApi>());
    EXPECT_NE(container->Resolve<ChannelHmsApi>().halvoApi(), nullptr);
    LogCapture log;
    Bus().Fire(Signals::OnHalvoTimeRefreshedSignal(5, true));
    Bus().Fire(Signals::OnHalvoPhoneVerifySignal(true));
    Bus().Fire(Signals::OnHalvoResetPasswordSignal(true));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(ChannelLayerTest, TheAdapterCallsTheCallbackStoredWhenAResultArrives) {
    Adapter().Initialize();
    Engine::GameObject& first = Engine::GameObject::Create("First");
    Engine::GameObject& second = Engine::GameObject::Create("Second");
    Events calls;
    auto callback = [&calls](const char* who) {
        return [&calls, who](bool ok, const std::string& id) { calls.push_back(std::string(who) + (ok ? " true " : " false ") + id); };
    };
    Session().SetHalvoUserId("session-id");
    // Login twice before a result: only the second callback, once per result.
    Sdk().Hms().SetDefault("init", NativeAnswer::Silent());
    Adapter().Login({first, callback("first")});
    Adapter().Login({second, callback("second")});
    Bus().Fire(Signals::OnHalvoLoginSignal{true, "another-id"});
    EXPECT_EQ(calls, (Events{"second true session-id"}));
    // A later REST login (also a failed one) reaches the same callback.
    Bus().Fire(Signals::OnHalvoLoginSignal{false, ""});
    EXPECT_EQ(calls.back(), "second false session-id");
    // Its owner gone, the callback is dropped, never called.
    Engine::DestroyImmediate(second);
    Bus().Fire(Signals::OnHalvoLoginSignal{true, ""});
    EXPECT_EQ(calls.size(), 2u);

    // Archive calls pass the text unchanged and end with their signals.
    bool uploaded = false;
    Adapter().UploadArchive("", {first, [&](bool ok) { uploaded = ok; }});
    const auto uploads = bridge.CallsTo(HalvoApi::kJavaClass, "uploadArchive");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].args, Engine::Json::array({""}));
    Frames(2);
    EXPECT_TRUE(uploaded);
    std::string content = "unset";
    sdk->Halvo().Script("downloadArchive", NativeAnswer::Success("the save"));
    Adapter().DownloadArchive({first, [&](bool ok, const std::string& text) { content = ok ? text : "failed"; }});
    Frames(2);
    EXPECT_EQ(content, "the save");
    // A native exception fails the call at once.
    sdk->Halvo().Script("uploadArchive", NativeAnswer::Throws("no sdk"));
    uploaded = true;
    Adapter().UploadArchive("text", {first, [&](bool ok) { uploaded = ok; }});
    EXPECT_FALSE(uploaded);
    Engine::DestroyImmediate(first);
}

// The channel sign-in, over the simulated helpers; the publisher login answers as scripted.
class LoginChainTest : public ChannelLayerTest {
protected:
    void SetUp() override {
        ChannelLayerTest::SetUp();
        Adapter().Initialize();
        Sdk();
        owner = &Engine::GameObject::Create("LoginScreen");
        Session().SetHalvoUserId("kept-id");
    }
    void TearDown() override {
        if (owner) Engine::DestroyImmediate(*owner);
        ChannelLayerTest::TearDown();
    }
    void ScriptPublisherLogin(NativeAnswer answer = NativeAnswer::Success(Engine::Json::parse(kGoodLogin))) {
        sdk->Halvo().Script("login", std::move(answer));
    }
    void Login(int frames = 20) {
        Adapter().Login({*owner, [this](bool ok, const std::string& id) { results.push_back((ok ? "true " : "false ") + id); }});
        Frames(frames);
    }
    std::vector<std::string> HmsCalls() const { return CallsOf(HuaWei::HmsApi::kJavaClass); }

    Engine::GameObject* owner = nullptr;
    Events results;
};

TEST_F(LoginChainTest, EachStepOnceThenThePublisherSession) {
    ScriptPublisherLogin();
    Login();
    EXPECT_EQ(results, (Events{"true " + kUid}));
    EXPECT_EQ(HmsCalls(), (Events{"init", "signIn", "getUserPlayState", "getGamePlayer"}));
    const auto publisher = bridge.CallsTo(HalvoApi::kJavaClass, "login");
    ASSERT_EQ(publisher.size(), 1u);
    EXPECT_EQ(publisher[0].args, Engine::Json::array({std::string(64, 'a')}));  // the channel's token
    EXPECT_EQ(Session().StarToken(), "Bearer s-tok");
}

TEST_F(LoginChainTest, AFailureAtAnyStepEndsWithFalseAndTheKeptId) {
    struct Case {
        const char* name;
        const char* method;
        NativeAnswer answer;
        Events calls;
        bool publisher = false;  // the method is the publisher helper's
    };
    const Events allSteps = {"init", "signIn", "getUserPlayState", "getGamePlayer"};
    const std::string missingStar = R"({"uid":")" + kUid + R"(","refreshToken":"r","accessToken":"a"})";
    const std::vector<Case> cases = {
        {"init fails", "init", NativeAnswer::Failure(3), {"init"}},
        {"sign-in cancelled", "signIn", NativeAnswer::Failure(2012), {"init", "signIn"}},
        {"no player information", "getGamePlayer", NativeAnswer::Failure(7),
         {"init", "signIn", "getUserPlayState", "getGamePlayer"}},
        {"init throws", "init", NativeAnswer::Throws("no services"), {"init"}},
        {"sign-in throws", "signIn", NativeAnswer::Throws("no services"), {"init", "signIn"}},
        {"publisher login fails", "login", NativeAnswer::Failure(10020), allSteps, true},
        {"publisher login without a member", "login", NativeAnswer::Success(Engine::Json::parse(missingStar)), allSteps,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.ClearCalls();
        results.clear();
        (void)Session().SetStarToken("earlier-star");
        (c.publisher ? sdk->Halvo() : sdk->Hms()).Script(c.method, c.answer);
        Login();
        EXPECT_EQ(results, (Events{"false kept-id"}));
        EXPECT_EQ(HmsCalls(), c.calls);
        EXPECT_EQ(bridge.CallsTo(HalvoApi::kJavaClass, "login").size(), c.publisher ? 1u : 0u);
        EXPECT_EQ(Session().StarToken(), "Bearer earlier-star") << "nothing of a failed login is stored";
        // A retry starts again with "init" and succeeds.
        bridge.ClearCalls();
        ScriptPublisherLogin();
        Login();
        EXPECT_EQ(results.back(), "true " + kUid);
        EXPECT_EQ(HmsCalls().front(), "init");
        Session().SetHalvoUserId("kept-id");
    }
}

TEST_F(LoginChainTest, AMinorIsTurnedAwayBeforeThePlayerInformation) {
    sdk->SetMinor(true);
    Login();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "UnderAge"), 1);
    EXPECT_EQ(HmsCalls(), (Events{"init", "signIn", "getUserPlayState"}));
}

TEST_F(LoginChainTest, LateRepeatedAndMalformedAnswers) {
    // Late by frames: the chain waits.
    sdk->Hms().Script("init", NativeAnswer::Success().After(30));
    ScriptPublisherLogin(NativeAnswer::Success(Engine::Json::parse(kGoodLogin)).After(10));
    Login(20);
    EXPECT_TRUE(results.empty());
    Frames(40);
    EXPECT_EQ(results, (Events{"true " + kUid}));

    // Every answer twice: each step runs once, one publisher login, one callback.
    results.clear();
    bridge.ClearCalls();
    for (const char* method : {"init", "signIn", "getUserPlayState", "getGamePlayer"}) {
        NativeAnswer twice = method == std::string("getGamePlayer") ? NativeAnswer::Success(std::string(64, 'a')) : NativeAnswer::Success();
        sdk->Hms().Script(method, twice.Repeated(2));
    }
    ScriptPublisherLogin(NativeAnswer::Success(Engine::Json::parse(kGoodLogin)).Repeated(2));
    Login();
    EXPECT_EQ(results, (Events{"true " + kUid}));
    EXPECT_EQ(HmsCalls(), (Events{"init", "signIn", "getUserPlayState", "getGamePlayer"}));
    EXPECT_EQ(bridge.CallsTo(HalvoApi::kJavaClass, "login").size(), 1u);

    // A malformed answer is dropped with an error; the chain waits for its step.
    results.clear();
    LogCapture log;
    sdk->Hms().Script("signIn", NativeAnswer::Malformed(R"({"callbackType":"login","code":)"));
    Login();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(container->Resolve<ChannelHmsApi>().WaitingFor(), ChannelHmsApi::Step::SignIn);
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
    // An answer from that earlier try after a new Login began is ignored.
    ScriptPublisherLogin();
    Login();
    ToChannel(Msg("login", 10010, "\"\""));
    EXPECT_EQ(results, (Events{"true " + kUid}));
}

TEST_F(LoginChainTest, TheFloatingButtonFollowsPauseAndResume) {
    Engine::GameObject& object = Engine::GameObject::Create("FloatWindow");
    object.AddComponent<HuaWei::HmsFloatWindowController>();
    container->InjectGameObject(object);
    for (bool paused : {true, false, true, false}) App().SetPaused(paused);
    EXPECT_EQ(HmsCalls(), (Events{"hideFloatWindow", "showFloatWindow", "hideFloatWindow", "showFloatWindow"}));
    Engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace Brevant::Support::Channel
