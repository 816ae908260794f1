#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/device/JavaValue.h"
#include "platform/device/NativeCallback.h"
#include "platform/device/NativeClass.h"
#include "platform/io/Json.h"

namespace Engine {

// What a scripted native method does when it is called.
struct NativeAnswer {
    enum class Kind {
        Callback,   // sends {"callbackType", "code", "data"} (or without code, per route)
        RawText,    // sends `text` as it is (malformed answers)
        None,       // returns without ever answering
        Exception,  // the call itself fails with `text`, as a native exception would
    };
    Kind kind = Kind::Callback;
    std::int32_t code = NativeCallback::kSuccessCode;
    Json data = "";
    std::string text;
    int delayFrames = 0;    // answers come on the frame after the call, plus this many
    int times = 1;          // how often the answer is sent (a repeated answer: 2)
    JavaValue returnValue;  // what the call returns (void methods: nothing)

    static NativeAnswer Success(Json data = "");
    static NativeAnswer Failure(std::int32_t code, Json data = "");
    static NativeAnswer Malformed(std::string text);
    static NativeAnswer Silent();
    static NativeAnswer Throws(std::string message);
    NativeAnswer& After(int frames) {
        delayFrames = frames;
        return *this;
    }
    NativeAnswer& Repeated(int count) {
        times = count;
        return *this;
    }
    NativeAnswer& Returning(JavaValue value) {
        returnValue = std::move(value);
        return *this;
    }
};

// Where a method's answers go.
struct NativeRoute {
    std::string callbackType;
    std::string object;  // empty: the class's receiver
    std::string method;  // empty: the class's receiver method
    NativeCallback::Fields form = NativeCallback::Fields::TypeCodeData;
};

// A desktop helper class of the kind that answers through JSON callback strings,
// scriptable per method: each call takes the next scripted answer of its method, or
// the method's default when none is left.
//
//   auto hms = bridge.Add<ScriptedNativeClass>("com.tovarek.brevant.helper.HmsApi", "HmsCallback",
//   "OnHmsCallback"); hms->Answers("init", "init");                                    // success, next frame
//   hms->Script("signIn", NativeAnswer::Failure(10011).After(3));    // fails, 4 frames later
class ScriptedNativeClass : public NativeClass {
public:
    ScriptedNativeClass(std::string className, std::string receiverObject, std::string receiverMethod);

    enum class MethodKind { Static, Instance };

    ScriptedNativeClass& Answers(std::string method, NativeRoute route,
                                 NativeAnswer defaultAnswer = NativeAnswer::Success(),
                                 MethodKind kind = MethodKind::Static);
    ScriptedNativeClass& Answers(std::string method, std::string callbackType,
                                 NativeAnswer defaultAnswer = NativeAnswer::Success()) {
        NativeRoute route;
        route.callbackType = std::move(callbackType);
        return Answers(std::move(method), std::move(route), std::move(defaultAnswer));
    }
    // A method that only returns (`value`, nothing for void), never answering.
    ScriptedNativeClass& Returns(std::string method, JavaValue value = {},
                                 MethodKind kind = MethodKind::Static);

    // What a method does when no script is queued, in place of its default answer (a stand-in
    // that works for real: asks a local service, then answers through the bridge).
    ScriptedNativeClass& Fallback(std::string_view method, Method body);

    // The next call of `method` answers `answer` (queued after earlier scripts).
    void Script(std::string_view method, NativeAnswer answer);
    void SetDefault(std::string_view method, NativeAnswer answer);

private:
    struct Entry {
        NativeRoute route;
        NativeAnswer defaultAnswer;
        std::deque<NativeAnswer> script;
        Method fallback;
    };
    Result<JavaValue> Run(NativeCall& call);

    std::string receiverObject_;
    std::string receiverMethod_;
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Engine
