/*
 * Registers a simulated notch class on the native bridge, with handlers that answer from this
 * object's public fields. The handlers capture this object, so it must stay alive for as long as
 * calls can reach them. The fields are read at each call, so a test can change the notch after
 * Install.
 */
#include "framework/testing/SafeAreaNotchStandIn.h"

#include <string>

#include "framework/safearea/NotchFitPlatforms.h"
#include "platform/device/NativeCall.h"
#include "platform/device/NativeClass.h"

namespace TK::Testing {

namespace {
// Out of line: g++ 12 otherwise warns falsely about the answer's variant when inlined.
[[gnu::noinline]] Engine::Result<Engine::JavaValue> Answer(Engine::JavaValue value) { return value; }
}  // namespace

bool SafeAreaNotchStandIn::Install(Engine::NativeBridge& bridge) {
    using Engine::JavaValue;
    using Engine::NativeCall;
    using Engine::Result;
    auto nativeClass = bridge.Add<Engine::NativeClass>(std::string(NotchFit::kNotchBridgeClass));
    // Add yields nothing when the class cannot be added; no handler is attached then.
    if (!nativeClass) return false;
    nativeClass
        ->Static("getInstance",
                 [this](NativeCall& call) -> Result<JavaValue> {
                     // The Java object is made on the first getInstance call and kept, so later
                     // calls get the same instance.
                     if (instance_.IsNull()) {
                         Result<Engine::JavaObject> made = call.NewObject();
                         if (!made) return made.GetError();
                         instance_ = *made;
                     }
                     return Answer(JavaValue(instance_));
                 })
        .Instance("isLowerToPie", [this](NativeCall&) -> Result<JavaValue> { return Answer(JavaValue(lowerToPie)); })
        .Instance("isNotchReady", [this](NativeCall&) -> Result<JavaValue> { return Answer(JavaValue(notchReady)); })
        .Instance("getNotchHeight", [this](NativeCall&) -> Result<JavaValue> { return Answer(JavaValue(notchHeight)); })
        .Instance("setCallback", [this](NativeCall& call) -> Result<JavaValue> {
            Result<std::shared_ptr<Engine::JavaProxy>> proxy = call.ProxyArg(0, NotchFit::kNotchInitCallbackInterface);
            if (!proxy) return proxy.GetError();
            // The lock pairs with the one in Callback(), as a test may read the proxy from another
            // thread.
            std::lock_guard lock(mutex_);
            callback_ = *proxy;
            return Answer(JavaValue());
        });
    return true;
}

std::shared_ptr<Engine::JavaProxy> SafeAreaNotchStandIn::Callback() const {
    std::lock_guard lock(mutex_);
    // Returns a shared_ptr copy, so the proxy stays alive for the caller even if setCallback
    // replaces it.
    return callback_;
}

}  // namespace TK::Testing
