#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/device/JavaValue.h"

namespace Engine {

class NativeCall;

// The desktop stand-in of one native class: its static and instance methods as
// callables. A method returns what the native method would (void methods: a
// default JavaValue) or an Error, which reaches the caller like a native exception.
// Answers that the real class sends later go through NativeCall::Bridge().
//
// Set the methods up before registering the class with the bridge, or later on the
// main thread while no call is running.
class NativeClass {
public:
    using Method = std::function<Result<JavaValue>(NativeCall& call)>;

    explicit NativeClass(std::string className) : name_(std::move(className)) {}
    virtual ~NativeClass() = default;
    NativeClass(const NativeClass&) = delete;
    NativeClass& operator=(const NativeClass&) = delete;

    const std::string& Name() const { return name_; }

    // Adds or replaces a method.
    NativeClass& Static(std::string method, Method body);
    NativeClass& Instance(std::string method, Method body);
    // Runs when the game makes an object of the class (JavaClass::New); an Error refuses it.
    // Without one, the class can be made with no arguments only.
    NativeClass& Constructor(Method body);
    // Told when the last reference to an object of the class goes.
    NativeClass& OnRelease(std::function<void(std::uint64_t instanceId)> listener);

    const Method* FindStatic(std::string_view method) const;
    const Method* FindInstance(std::string_view method) const;
    const Method* GetConstructor() const { return constructor_ ? &constructor_ : nullptr; }
    const std::function<void(std::uint64_t)>& ReleaseListener() const { return onRelease_; }

private:
    std::string name_;
    std::map<std::string, Method, std::less<>> statics_;
    std::map<std::string, Method, std::less<>> instances_;
    Method constructor_;
    std::function<void(std::uint64_t)> onRelease_;
};

}  // namespace Engine
