#include "platform/device/ScriptedNativeClass.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/NativeCall.h"

namespace Engine {

NativeAnswer NativeAnswer::Success(Json data) {
    NativeAnswer answer;
    answer.data = std::move(data);
    return answer;
}

NativeAnswer NativeAnswer::Failure(std::int32_t code, Json data) {
    NativeAnswer answer;
    answer.code = code;
    answer.data = std::move(data);
    return answer;
}

NativeAnswer NativeAnswer::Malformed(std::string text) {
    NativeAnswer answer;
    answer.kind = Kind::RawText;
    answer.text = std::move(text);
    return answer;
}

NativeAnswer NativeAnswer::Silent() {
    NativeAnswer answer;
    answer.kind = Kind::None;
    return answer;
}

NativeAnswer NativeAnswer::Throws(std::string message) {
    NativeAnswer answer;
    answer.kind = Kind::Exception;
    answer.text = std::move(message);
    return answer;
}

ScriptedNativeClass::ScriptedNativeClass(std::string className, std::string receiverObject,
                                         std::string receiverMethod)
    : NativeClass(std::move(className)),
      receiverObject_(std::move(receiverObject)),
      receiverMethod_(std::move(receiverMethod)) {}

ScriptedNativeClass& ScriptedNativeClass::Answers(std::string method, NativeRoute route,
                                                  NativeAnswer defaultAnswer, MethodKind kind) {
    {
        std::lock_guard lock(mutex_);
        entries_.insert_or_assign(method, Entry{std::move(route), std::move(defaultAnswer), {}, {}});
    }
    auto body = [this](NativeCall& call) { return Run(call); };
    if (kind == MethodKind::Static) {
        Static(std::move(method), body);
    } else {
        Instance(std::move(method), body);
    }
    return *this;
}

ScriptedNativeClass& ScriptedNativeClass::Returns(std::string method, JavaValue value, MethodKind kind) {
    return Answers(std::move(method), NativeRoute{}, NativeAnswer::Silent().Returning(std::move(value)),
                   kind);
}

ScriptedNativeClass& ScriptedNativeClass::Fallback(std::string_view method, Method body) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(method);
    if (it == entries_.end()) {
        LogError(
            fmt::format("[NativeBridge]{}.{} is not a scripted method; fallback ignored.", Name(), method));
        return *this;
    }
    it->second.fallback = std::move(body);
    return *this;
}

void ScriptedNativeClass::Script(std::string_view method, NativeAnswer answer) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(method);
    if (it == entries_.end()) {
        LogError(
            fmt::format("[NativeBridge]{}.{} is not a scripted method; script ignored.", Name(), method));
        return;
    }
    it->second.script.push_back(std::move(answer));
}

void ScriptedNativeClass::SetDefault(std::string_view method, NativeAnswer answer) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(method);
    if (it == entries_.end()) {
        LogError(
            fmt::format("[NativeBridge]{}.{} is not a scripted method; default ignored.", Name(), method));
        return;
    }
    it->second.defaultAnswer = std::move(answer);
}

Result<JavaValue> ScriptedNativeClass::Run(NativeCall& call) {
    NativeAnswer answer;
    NativeRoute route;
    Method fallback;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(call.Method());
        if (it == entries_.end()) return Error("not scripted");
        Entry& entry = it->second;
        if (!entry.script.empty()) {
            answer = std::move(entry.script.front());
            entry.script.pop_front();
        } else if (entry.fallback) {
            fallback = entry.fallback;
        } else {
            answer = entry.defaultAnswer;
        }
        route = entry.route;
    }
    if (fallback) return fallback(call);
    if (answer.kind == NativeAnswer::Kind::Exception) return Error(answer.text);
    const std::string& object = route.object.empty() ? receiverObject_ : route.object;
    const std::string& method = route.method.empty() ? receiverMethod_ : route.method;
    if (answer.kind == NativeAnswer::Kind::RawText) {
        for (int i = 0; i < answer.times; ++i) call.Bridge().SendMessage(object, method, answer.text, answer.delayFrames);
    } else if (answer.kind == NativeAnswer::Kind::Callback) {
        Result<std::string> text = route.form == NativeCallback::Fields::TypeCodeData
                                       ? NativeCallback::Make(route.callbackType, answer.code, answer.data)
                                       : NativeCallback::Make(route.callbackType, answer.data);
        if (!text) return text.GetError();
        for (int i = 0; i < answer.times; ++i) call.Bridge().SendMessage(object, method, *text, answer.delayFrames);
    }
    return answer.returnValue;
}

}  // namespace Engine
