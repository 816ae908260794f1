#include "platform/device/NativeBridge.h"

#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/ApplicationQuit.h"
#include "platform/device/JavaProxy.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/device/NativeCall.h"
#include "platform/device/NativeClass.h"
#include "platform/device/ScriptedNativeClass.h"

namespace Engine {
namespace {

using Testing::LogCapture;

constexpr const char* kChannelInfo = "com.tovarek.brevant.helper.ChannelInfoGetter";
constexpr const char* kNotch = "com.rodezedaza.tknotchfit.TKNotchFit";
// Not registered as a class anywhere here: it names the interface that a proxy is built with and
// that setCallback asks for.
constexpr const char* kNotchCallback = "com.rodezedaza.tknotchfit.ITKNotchFitInitCallback";
constexpr const char* kHms = "com.tovarek.brevant.helper.HmsApi";
constexpr const char* kGdt = "com.tovarek.brevant.helper.GdtApi";

// A notch stand-in: a singleton object whose callback is kept for the test to fire.
struct NotchStandIn {
    std::shared_ptr<NativeClass> nativeClass;
    // Set by setCallback. This reference keeps the proxy alive once the game has dropped its own.
    std::shared_ptr<JavaProxy> callback;
    // Null until the first getInstance, then handed out again by later ones, which makes the
    // object a singleton.
    JavaObject instance;
    // Read through the reference on each getNotchHeight call, so a test may change it after
    // AddNotch.
    int notchHeight = 80;
};

// The lambdas keep a reference to `notch`, so it must stay in place for as long as the class can
// be called. Use it once per bridge: Add returns null for a second class of the same name, and the
// result is dereferenced straight away.
void AddNotch(NativeBridge& bridge, NotchStandIn& notch) {
    notch.nativeClass = bridge.Add<NativeClass>(kNotch);
    notch.nativeClass
        ->Static("getInstance",
                 [&notch](NativeCall& call) -> Result<JavaValue> {
                     if (notch.instance.IsNull()) {
                         // Made by the native side, so it leaves no New record; the first test's
                         // expected list shows getInstance alone.
                         ENGINE_TRY(notch.instance, call.NewObject());
                     }
                     return JavaValue(notch.instance);
                 })
        .Instance("isLowerToPie", [](NativeCall&) -> Result<JavaValue> { return JavaValue(true); })
        .Instance("getNotchHeight",
                  [&notch](NativeCall&) -> Result<JavaValue> { return JavaValue(notch.notchHeight); })
        .Instance("setCallback", [&notch](NativeCall& call) -> Result<JavaValue> {
            ENGINE_TRY(notch.callback, call.ProxyArg(0, kNotchCallback));
            // An empty value is the answer of a method that returns nothing; the caller uses the
            // untyped Call and checks just the status.
            return JavaValue();
        });
}

TEST(NativeBridge, StaticAndInstanceCallsAnswerTypedValuesAndAreRecorded) {
    NativeBridge bridge;
    bridge.Add<NativeClass>(kChannelInfo)
        ->Static("getChannelName",
                 [](NativeCall&) -> Result<JavaValue> { return JavaValue(std::string("HuaWei")); })
        .Static("getChannelId", [](NativeCall&) -> Result<JavaValue> { return JavaValue(16); });
    NotchStandIn notch;
    AddNotch(bridge, notch);

    JavaClass channel = bridge.Class(kChannelInfo);
    EXPECT_EQ(channel.CallStatic<std::string>("getChannelName").ValueOr(""), "HuaWei");
    EXPECT_EQ(channel.CallStatic<int>("getChannelId").ValueOr(0), 16);

    // The typed call yields a Result around the handle, so it has to be asserted before `object->`
    // is used below.
    Result<JavaObject> object = bridge.Class(kNotch).CallStatic<JavaObject>("getInstance");
    ASSERT_TRUE(object) << object.ErrorText();
    EXPECT_EQ(object->ClassName(), kNotch);
    EXPECT_EQ(object->Call<bool>("isLowerToPie").ValueOr(false), true);
    EXPECT_EQ(object->Call<int>("getNotchHeight").ValueOr(0), 80);
    auto proxy = std::make_shared<FunctionJavaProxy>(kNotchCallback);
    EXPECT_TRUE(object->Call("setCallback", proxy));
    EXPECT_EQ(notch.callback, proxy);

    // One row per expected record. The instance id is left out because it is known only at run
    // time; it is derived from `kind` in the loop.
    struct Expected {
        NativeCallRecord::Kind kind;
        const char* className;
        const char* method;
        Json args;
    };
    // In calling order. The last row shows how a proxy argument is recorded: as an object naming
    // its interface, since the proxy itself has no JSON form.
    const Expected expected[] = {
        {NativeCallRecord::Kind::Static, kChannelInfo, "getChannelName", Json::array()},
        {NativeCallRecord::Kind::Static, kChannelInfo, "getChannelId", Json::array()},
        {NativeCallRecord::Kind::Static, kNotch, "getInstance", Json::array()},
        {NativeCallRecord::Kind::Instance, kNotch, "isLowerToPie", Json::array()},
        {NativeCallRecord::Kind::Instance, kNotch, "getNotchHeight", Json::array()},
        {NativeCallRecord::Kind::Instance, kNotch, "setCallback",
         Json::array({Json{{"proxy", kNotchCallback}}})},
    };
    // Taken while `object` and notch.instance still hold the native object, so no Release record
    // follows the six calls.
    std::vector<NativeCallRecord> calls = bridge.Calls();
    // Must stop the test on a mismatch, because the loop indexes `expected` by the size of
    // `calls`.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].className, expected[i].className);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].args, expected[i].args);
        EXPECT_TRUE(calls[i].Ok());
        // All instance records must carry the id of the one singleton, and static ones 0.
        EXPECT_EQ(calls[i].instanceId,
                  expected[i].kind == NativeCallRecord::Kind::Instance ? object->InstanceId() : 0u);
    }
}

TEST(NativeBridge, ObjectsMadeByTheGameTakeInstanceCallsAndAreReleasedWithTheLastReference) {
    NativeBridge bridge;
    std::vector<std::uint64_t> released;
    auto gdt = bridge.Add<ScriptedNativeClass>(kGdt, "HalvoCallback", "OnHalvoCallback");
    gdt->Returns("init", {}, ScriptedNativeClass::MethodKind::Instance);
    // Runs when the last handle goes, which is at the end of the inner block, while `released` and
    // the bridge are still alive.
    gdt->OnRelease([&released](std::uint64_t id) { released.push_back(id); });

    std::uint64_t id = 0;
    {
        Result<JavaObject> ads = bridge.Class(kGdt).New();
        ASSERT_TRUE(ads) << ads.ErrorText();
        id = ads->InstanceId();
        // Copying a handle shares the native object, so the copy's destruction alone must not
        // release it.
        JavaObject copy = *ads;
        EXPECT_TRUE(copy.Call("init", "app-id"));
        EXPECT_TRUE(released.empty());
    }
    // Two handles went away but the id appears once: release follows the last reference, not each
    // handle.
    EXPECT_EQ(released, std::vector<std::uint64_t>{id});
    std::vector<NativeCallRecord> calls = bridge.CallsTo(kGdt);
    // New, then init, then Release. The copy adds no record of its own.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, NativeCallRecord::Kind::New);
    EXPECT_EQ(calls[1].args, Json::array({"app-id"}));
    EXPECT_EQ(calls[2].kind, NativeCallRecord::Kind::Release);
    EXPECT_EQ(calls[2].instanceId, id);
}

TEST(NativeBridge, FailedCallsAreClearErrorsLoggedAndRecordedNeverCrashes) {
    NativeBridge bridge;
    auto channel = bridge.Add<NativeClass>(kChannelInfo);
    // Each method sets up one way to fail: getChannelId answers text where an int is asked,
    // getChannelName returns an Error, and crash throws. ping works, so the null object case
    // cannot be failing over a missing method.
    channel
        ->Static("getChannelId",
                 [](NativeCall&) -> Result<JavaValue> { return JavaValue(std::string("16")); })
        .Static("getChannelName", [](NativeCall&) -> Result<JavaValue> { return Error("SecurityException"); })
        .Static("crash", [](NativeCall&) -> Result<JavaValue> { throw std::runtime_error("boom"); })
        .Instance("ping", [](NativeCall&) -> Result<JavaValue> { return JavaValue(); });
    Result<JavaObject> made = bridge.Class(kChannelInfo).New();
    ASSERT_TRUE(made);
    JavaObject object = *made;

    struct Case {
        const char* name;
        std::function<Status()> call;
        const char* errorPart;
    };
    // The calls are wrapped in lambdas so that they run inside the loop, under that case's
    // LogCapture. Typed calls and New return a Result, which their lambdas reduce to a Status.
    const Case cases[] = {
        {"unknown class", [&] { return bridge.Class("com.example.Missing").CallStatic("run"); },
         "is unknown"},
        {"unknown static method", [&] { return bridge.Class(kChannelInfo).CallStatic("nope"); },
         "no static method nope"},
        {"unknown instance method", [&] { return object.Call("nope"); }, "no instance method nope"},
        {"answer of another type",
         [&]() -> Status {
             auto r = bridge.Class(kChannelInfo).CallStatic<int>("getChannelId");
             return r ? Status() : r.GetError();
         },
         "returned string, expected int"},
        {"native exception", [&] { return bridge.Class(kChannelInfo).CallStatic("getChannelName"); },
         "SecurityException"},
        {"stand-in throws", [&] { return bridge.Class(kChannelInfo).CallStatic("crash"); }, "threw boom"},
        {"constructor arguments without a constructor",
         [&]() -> Status {
             auto r = bridge.Class(kChannelInfo).New(1);
             return r ? Status() : r.GetError();
         },
         "no constructor taking 1 arguments"},
        {"null object", [&] { return JavaObject().Call("ping"); }, "null native object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so a match comes from this call and not from an earlier one.
        LogCapture log;
        Status status = c.call();
        ASSERT_FALSE(status);
        EXPECT_NE(status.ErrorText().find(c.errorPart), std::string::npos) << status.ErrorText();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorPart));
    }
    // A call that found no class is still recorded under the name that was asked for.
    std::vector<NativeCallRecord> calls = bridge.CallsTo("com.example.Missing");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].error.find("is unknown"), std::string::npos);

    // Handles outliving their bridge fail cleanly too.
    JavaClass orphan("x");
    {
        NativeBridge shortLived;
        // Replaces the placeholder handle with one tied to a bridge that is destroyed at the
        // closing brace.
        orphan = shortLived.Class(kChannelInfo);
    }
    LogCapture log;
    EXPECT_FALSE(orphan.CallStatic("getChannelId"));
    // The class was not registered with shortLived either, so the text matters: a living bridge
    // would have answered "is unknown".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bridge is gone"));
}

TEST(NativeBridge, CallbacksArriveOnLaterFramesInOrderOneAtATimeNeverInsideTheCall) {
    NativeBridge bridge;
    auto hms = bridge.Add<ScriptedNativeClass>(kHms, "HmsCallback", "OnHmsCallback");
    // Maps each method to the callbackType of its answer. The two differ on purpose for signIn and
    // getGamePlayer, which arrive as "login" and "getPlayerInfo".
    hms->Answers("init", "init").Answers("signIn", "login").Answers("getGamePlayer", "getPlayerInfo");
    // Queued at frame count 0 with a delay of 2, so it is due at pump 0 + 1 + 2 = 3 although it is
    // called first.
    hms->Script("getGamePlayer", NativeAnswer::Success("token-1").After(2));
    hms->Script("signIn", NativeAnswer::Failure(10011, "cancelled"));

    std::vector<std::string> got;
    bool inHandler = false;
    JavaClass api = bridge.Class(kHms);
    NativeReceiverConnection receiver =
        bridge.AddCallbackReceiver("HmsCallback", "OnHmsCallback", [&](const NativeCallback& callback) {
            EXPECT_FALSE(inHandler) << "deliveries nest";
            inHandler = true;
            // Yields type@frame:code:data, such as "login@1:10011:cancelled". FrameCount already
            // includes the running Pump, so the first delivery reads 1.
            got.push_back(fmt::format("{}@{}:{}:{}", *callback.callbackType, bridge.FrameCount(),
                                      *callback.code, callback.DataText()));
            // An answer to a call made during delivery comes on the next frame at the earliest.
            if (*callback.callbackType == "init") {
                // Every init answer asks for another, so one more is queued on each pump. The one
                // queued during pump 4 is due at 5 and is not delivered here.
                EXPECT_TRUE(api.CallStatic("init"));
            }
            inHandler = false;
        });
    ASSERT_TRUE(receiver.IsConnected());

    EXPECT_TRUE(api.CallStatic("getGamePlayer"));  // due on frame 3
    EXPECT_TRUE(api.CallStatic("init"));           // frame 1
    EXPECT_TRUE(api.CallStatic("signIn"));         // frame 1, after init
    EXPECT_TRUE(got.empty()) << "delivered inside the call";

    // Four pumps deliver six items: two at pump 1, one at pump 2, two at pump 3 and one at pump 4.
    for (int frame = 0; frame < 4; ++frame) bridge.Pump();
    const std::vector<std::string> expected = {
        "init@1:10010:",
        "login@1:10011:cancelled",  // frame 1, in calling order
        "init@2:10010:",            // the call made while delivering frame 1
        "getPlayerInfo@3:10010:token-1",
        "init@3:10010:",  // queued before the frame-2 call
        "init@4:10010:",
    };
    EXPECT_EQ(got, expected);
}

TEST(NativeBridge, MalformedAndUndeliverableMessagesAreReportedWithoutTheirText) {
    NativeBridge bridge;
    auto halvo = bridge.Add<ScriptedNativeClass>("com.tovarek.brevant.helper.HalvoApi", "HalvoCallback",
                                                 "OnHalvoCallback");
    // The text is cut off inside a string, so it cannot parse. It holds the same "secret-tok"
    // marker as the message sent below, which lets one search of the log cover both.
    halvo->Answers(
        "login", "login",
        NativeAnswer::Malformed(R"({"callbackType":"login","code":10010,"data":{"accessToken":"secret-tok)"));
    int delivered = 0;
    NativeReceiverConnection receiver = bridge.AddCallbackReceiver(
        "HalvoCallback", "OnHalvoCallback", [&](const NativeCallback&) { ++delivered; });

    LogCapture log;
    EXPECT_TRUE(bridge.Class("com.tovarek.brevant.helper.HalvoApi").CallStatic("login"));
    bridge.SendMessage("NoSuchObject", "OnMessage", "secret-tok");
    bridge.Pump();

    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed callback for HalvoCallback.OnHalvoCallback"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No receiver NoSuchObject.OnMessage"));
    // The malformed text had a receiver and is not counted; the 1 is the message to NoSuchObject.
    EXPECT_EQ(bridge.DroppedMessageCount(), 1u);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.message.find("secret-tok"), std::string::npos) << line.message;

    // Removing the receiver stops delivery; a second receiver for the same name is refused.
    NativeReceiverConnection duplicate =
        bridge.AddReceiver("HalvoCallback", "OnHalvoCallback", [](const std::string&) {});
    // The first receiver still holds the pair, so the refused one comes back unconnected.
    EXPECT_FALSE(duplicate.IsConnected());
    receiver.Reset();
    bridge.SendMessage("HalvoCallback", "OnHalvoCallback", "{}");
    bridge.Pump();
    // The refused duplicate did not take over when the first receiver left, so this message finds
    // nobody and the count goes from 1 to 2.
    EXPECT_EQ(bridge.DroppedMessageCount(), 2u);
}

TEST(NativeBridge, ParsesCallbackTexts) {
    struct Case {
        const char* text;
        NativeCallback::Fields fields;
        bool ok;
        const char* type;  // nullptr: no type
        int code;
    };
    using F = NativeCallback::Fields;
    // The rows fix the accepted shape. The callbackType and data keys may be null but not absent;
    // code must be a number, and may be missing only in the TypeData form. The root must be an
    // object. In rows with ok false, type and code are not compared.
    const Case cases[] = {
        {R"({"callbackType":"init","code":10010,"data":""})", F::TypeCodeData, true, "init", 10010},
        {R"({"callbackType":null,"code":1,"data":{}})", F::TypeCodeData, true, nullptr, 1},
        {R"({"callbackType":"x","code":10010,"data":null})", F::TypeCodeData, true, "x", 10010},
        {R"({"callbackType":"shareToSocialFinished","data":"12"})", F::TypeData, true,
         "shareToSocialFinished", 0},
        {R"({"code":10010,"data":""})", F::TypeCodeData, false, nullptr, 0},
        {R"({"callbackType":"x","data":""})", F::TypeCodeData, false, nullptr, 0},
        {R"({"callbackType":"x","code":"10010","data":""})", F::TypeCodeData, false, nullptr, 0},
        {R"({"callbackType":"x","code":10010})", F::TypeCodeData, false, nullptr, 0},
        {R"({"callbackType":7,"code":10010,"data":""})", F::TypeCodeData, false, nullptr, 0},
        {R"(["init",10010,""])", F::TypeCodeData, false, nullptr, 0},
        {"not json", F::TypeCodeData, false, nullptr, 0},
        {"", F::TypeCodeData, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Result<NativeCallback> parsed = NativeCallback::Parse(c.text, c.fields);
        ASSERT_EQ(parsed.Ok(), c.ok) << parsed.ErrorText();
        // A failed Result has no value, so the checks below must be skipped.
        if (!c.ok) continue;
        EXPECT_EQ(parsed->callbackType.has_value(), c.type != nullptr);
        if (c.type) {
            EXPECT_EQ(*parsed->callbackType, c.type);
        }
        if (c.fields == F::TypeCodeData) {
            // A missing code becomes -1, which no row expects, so it cannot pass as a match. The
            // TypeData row is left out because its 0 is just a filler.
            EXPECT_EQ(parsed->code.value_or(-1), c.code);
        }
    }
    // Round trip: what Make writes, Parse must read back, including an object as data and text
    // outside ASCII.
    Result<std::string> made = NativeCallback::Make("login", 10010, Json{{"uid", "玩家"}});
    ASSERT_TRUE(made);
    Result<NativeCallback> back = NativeCallback::Parse(*made);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Succeeded());
    EXPECT_EQ(back->data.GetString("uid").ValueOr(""), "玩家");
}

TEST(NativeBridge, ProxyInvokedFromAnotherThreadRunsOnTheMainThreadAtTheNextPump) {
    NativeBridge bridge;
    NotchStandIn notch;
    AddNotch(bridge, notch);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    auto proxy = std::make_shared<FunctionJavaProxy>(kNotchCallback);
    // No handler is added for "onMissing", which is invoked below to reach the error path.
    proxy->On("onNotchInit",
              [&](std::span<const JavaValue>) { ranOn.push_back(std::this_thread::get_id()); });

    Result<JavaObject> object = bridge.Class(kNotch).CallStatic<JavaObject>("getInstance");
    ASSERT_TRUE(object);
    ASSERT_TRUE(object->Call("setCallback", proxy));
    std::weak_ptr<JavaProxy> weakProxy = proxy;
    proxy.reset();  // the native side's reference keeps it

    // Copies the shared_ptr on this thread before the new one starts, so the thread does not touch
    // `notch`.
    std::thread nativeThread([&bridge, callback = notch.callback] {
        bridge.InvokeProxy(callback, "onNotchInit", {});
        bridge.InvokeProxy(callback, "onMissing", {});
    });
    // Joining first means both invocations are queued before Pump runs, which fixes the count of
    // 2.
    nativeThread.join();
    notch.callback.reset();  // the pending invocation keeps it alive until delivered
    EXPECT_TRUE(ranOn.empty());
    EXPECT_FALSE(weakProxy.expired());

    LogCapture log;
    // The invocation of the unknown method counts as delivered too, although it only logs an
    // error.
    EXPECT_EQ(bridge.Pump(), 2u);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{mainThread});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no method onMissing"));
}

TEST(NativeBridge, HandlesMadeWithoutABridgeUseTheCurrentOne) {
    NativeBridge bridge;
    bridge.Add<NativeClass>(kChannelInfo)->Static("getChannelId", [](NativeCall&) -> Result<JavaValue> {
        return JavaValue(8);
    });
    {
        NativeBridge::ScopedCurrent use(bridge);
        EXPECT_EQ(&NativeBridge::Current(), &bridge);
        EXPECT_EQ(JavaClass(kChannelInfo).CallStatic<int>("getChannelId").ValueOr(0), 8);
    }
    // Leaving the scope restores the previous state, in which no bridge was installed and Current
    // falls back to the process-wide one.
    EXPECT_EQ(&NativeBridge::Current(), &NativeBridge::ProcessDefault());
}

class NativeBridgeInTheFrameLoop : public Testing::EngineTest {};

TEST_F(NativeBridgeInTheFrameLoop, AnswersArriveEarlyInALaterFrameAndTheGameCanAskToQuit) {
    NativeBridge bridge;
    // Declared after the bridge so that the hook is removed before the bridge it pumps is
    // destroyed.
    NativeBridgePump pump(App().Loop(), bridge);
    auto share = bridge.Add<ScriptedNativeClass>("com.tovarek.brevant.share.ShareApi", "ShareCallback",
                                                 "OnShareCallBack");
    NativeRoute route;
    route.callbackType = "wechatClientInvalid";
    // Must agree with the form given to the receiver below; a receiver left at the default would
    // refuse a text without a code.
    route.form = NativeCallback::Fields::TypeData;
    share->Answers("shareImageToWechat", route);
    std::vector<std::int64_t> framesSeen;
    NativeReceiverConnection receiver = bridge.AddCallbackReceiver(
        "ShareCallback", "OnShareCallBack",
        [&](const NativeCallback& callback) {
            EXPECT_EQ(*callback.callbackType, "wechatClientInvalid");
            framesSeen.push_back(Clock().FrameCount());
            RequestApplicationQuit("no client");
        },
        NativeCallback::Fields::TypeData);

    // Pumps an empty queue once, so the call below falls between two frames of a running loop.
    Frame();
    EXPECT_TRUE(bridge.Class("com.tovarek.brevant.share.ShareApi")
                    .CallStatic("shareImageToWechat", "/tmp/shared.png", 42));
    EXPECT_FALSE(App().IsQuitRequested());
    Frame();
    // The count seen in the handler equals the one after Frame returns, so the answer came during
    // that frame, and exactly once.
    EXPECT_EQ(framesSeen, std::vector<std::int64_t>{Clock().FrameCount()});
    EXPECT_TRUE(App().IsQuitRequested());
}

}  // namespace
}  // namespace Engine
