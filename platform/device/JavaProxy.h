#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/device/JavaValue.h"

namespace Engine {

// A C++ object standing for an implementation of a native interface (a callback
// object handed to the native side). The native side may invoke it from any thread;
// the bridge delivers every invocation on the main thread, at its next Pump, so
// Invoke always runs on the main thread. Invocations are one-way: what Invoke
// returns is only checked for an Error, which the bridge logs.
//
// Pass proxies as std::shared_ptr; a pending invocation keeps its proxy alive until
// it has been delivered (as a native reference would). A proxy that touches engine
// objects holds them by Ref.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // Fully qualified name of the native interface it implements.
    const std::string& InterfaceName() const { return interfaceName_; }

    // Main thread only. A method the interface does not have is an Error.
    virtual Status Invoke(std::string_view method, std::span<const JavaValue> args) = 0;

private:
    std::string interfaceName_;
};

// A proxy whose methods are callables: `proxy->On("onNotchInit", [ref](auto) { ... });`.
class FunctionJavaProxy final : public JavaProxy {
public:
    using Method = std::function<void(std::span<const JavaValue> args)>;

    using JavaProxy::JavaProxy;

    // Adds or replaces a method. Main thread only.
    FunctionJavaProxy& On(std::string method, Method body);

    Status Invoke(std::string_view method, std::span<const JavaValue> args) override;

private:
    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace Engine
