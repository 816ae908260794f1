#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/device/JavaValue.h"

namespace Engine {

class NativeBridge;

// One call as a desktop native class sees it: which method, on which instance, with
// which arguments, and the bridge to answer through.
class NativeCall {
public:
    NativeCall(NativeBridge& bridge, std::string_view className, std::string_view method,
               std::uint64_t instanceId, std::span<const JavaValue> args)
        : bridge_(bridge), className_(className), method_(method), instanceId_(instanceId), args_(args) {}

    const std::string& ClassName() const { return className_; }
    // Empty for a constructor.
    const std::string& Method() const { return method_; }
    // 0 for a static call.
    std::uint64_t InstanceId() const { return instanceId_; }
    bool IsStatic() const { return instanceId_ == 0; }

    std::span<const JavaValue> Args() const { return args_; }
    std::size_t ArgCount() const { return args_.size(); }
    // Typed access to argument i; a missing argument or another type is an Error.
    Result<std::string> StringArg(std::size_t i) const;
    Result<int> IntArg(std::size_t i) const;
    Result<bool> BoolArg(std::size_t i) const;
    Result<JavaObject> ObjectArg(std::size_t i) const;
    // A proxy implementing `interfaceName` (empty: any interface).
    Result<std::shared_ptr<JavaProxy>> ProxyArg(std::size_t i, std::string_view interfaceName = {}) const;
    Status ExpectArgCount(std::size_t count) const;

    // To send answers (SendMessage, InvokeProxy, Post): also later, from any thread,
    // as long as the bridge lives.
    NativeBridge& Bridge() const { return bridge_; }
    // A new native object of this call's class (a "getInstance" answer).
    Result<JavaObject> NewObject() const;

private:
    Error ArgError(std::size_t i, std::string_view expected) const;

    NativeBridge& bridge_;
    std::string className_;
    std::string method_;
    std::uint64_t instanceId_;
    std::span<const JavaValue> args_;
};

}  // namespace Engine
