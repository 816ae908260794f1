#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/device/JavaClass.h"
#include "platform/device/JavaValue.h"
#include "platform/device/NativeCallback.h"
#include "platform/io/Json.h"

namespace Engine {

class NativeClass;
class JavaProxy;

// One call that reached the bridge, kept for assertions (never logged: arguments
// carry tokens and save texts).
struct NativeCallRecord {
    enum class Kind { Static, Instance, New, Release };
    Kind kind = Kind::Static;
    std::string className;
    std::string method;            // empty for New and Release
    std::uint64_t instanceId = 0;  // 0 for Static
    Json args = Json::array();     // JavaValueToJson of each argument
    std::uint64_t frame = 0;       // the bridge's frame count when the call was made
    std::string error;             // empty when the call succeeded
    bool Ok() const { return error.empty(); }
};

// Removes a receiver when destroyed (or Reset); outliving the bridge is fine.
class [[nodiscard]] NativeReceiverConnection {
public:
    NativeReceiverConnection() = default;
    NativeReceiverConnection(NativeReceiverConnection&& other) noexcept;
    NativeReceiverConnection& operator=(NativeReceiverConnection&& other) noexcept;
    NativeReceiverConnection(const NativeReceiverConnection&) = delete;
    NativeReceiverConnection& operator=(const NativeReceiverConnection&) = delete;
    ~NativeReceiverConnection() { Reset(); }

    void Reset();
    bool IsConnected() const { return id_ != 0; }

private:
    friend class NativeBridge;
    NativeReceiverConnection(std::weak_ptr<detail::NativeBridgeCore> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    std::weak_ptr<detail::NativeBridgeCore> core_;
    std::uint64_t id_ = 0;
};

// The bridge between the game and the native (Android) side. On Linux the native side
// is made of desktop stand-ins (NativeClass) registered by name; every call is recorded.
//
// Delivery rules (native side -> game):
// - Messages (SendMessage: a text for a named receiver object and method), proxy
//   invocations (InvokeProxy) and posted work (Post) may come from any thread. They
//   are queued and delivered on the main thread by Pump, which the frame loop calls
//   once a frame; never inside the call that caused them.
// - Something queued during frame N (before or during its Pump) is delivered at the
//   earliest by the Pump of frame N + 1; with `delayFrames` = d, by the Pump of frame
//   N + 1 + d. Items due at the same Pump are delivered in the order they were queued,
//   one at a time: each handler returns before the next item is delivered.
// - A message for a receiver that is not registered when it is delivered is dropped
//   with a warning. A handler that throws is logged; the rest are still delivered.
//   Message texts are never logged.
// - Pump from inside a delivery does nothing.
//
// Calls (game -> native side): synchronous, on any thread (the game calls on the main
// thread). An unknown class or method, a null or released object, a refused argument, an
// answer of another type than asked, a stand-in that fails or throws and a handle that
// outlived its bridge are Errors naming class and method (logged as "[NativeBridge]...",
// with no argument values) and are recorded too; never crashes.
//
// Each owning subsystem writes the desktop stand-ins of its native classes (NativeClass, or
// ScriptedNativeClass for helpers that answer through JSON callbacks). Tests make their own
// bridge (ScopedCurrent for code that makes handles without one) and step Pump or the frame.
class NativeBridge {
public:
    NativeBridge();
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // The bridge that handles made without one use: the installed one, else the
    // process-wide instance that the frame loop pumps.
    static NativeBridge& Current();
    static NativeBridge& ProcessDefault();
    // Makes `bridge` Current while alive (tests of code that makes its own handles).
    class ScopedCurrent {
    public:
        explicit ScopedCurrent(NativeBridge& bridge);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    private:
        NativeBridge* previous_;
    };

    // --- the native side ---------------------------------------------------------------

    // A second class of the same name is refused.
    Status RegisterClass(std::shared_ptr<NativeClass> nativeClass);
    // Registers and returns a stand-in built in place: `bridge.Add<NativeClass>("com.x.Y")`.
    template <class C, class... A>
    std::shared_ptr<C> Add(A&&... args) {
        auto nativeClass = std::make_shared<C>(std::forward<A>(args)...);
        Status status = RegisterClass(nativeClass);
        return status ? nativeClass : nullptr;
    }
    void UnregisterClass(std::string_view className);
    bool HasClass(std::string_view className) const;

    // A native object made by the native side itself (a "getInstance" answer).
    Result<JavaObject> CreateObject(std::string_view className);

    // Thread-safe: queue a text for `objectName`'s `methodName`.
    void SendMessage(std::string_view objectName, std::string_view methodName, std::string text,
                     int delayFrames = 0);
    // Thread-safe: queue an invocation of a proxy's method.
    void InvokeProxy(std::shared_ptr<JavaProxy> proxy, std::string_view method, std::vector<JavaValue> args,
                     int delayFrames = 0);
    // Thread-safe: queue work for the main thread (stand-ins of SDKs that answer later).
    void Post(std::function<void()> work, int delayFrames = 0);

    // --- the game side ----------------------------------------------------------------

    JavaClass Class(std::string className) { return JavaClass(*this, std::move(className)); }

    // Receives the messages for (objectName, methodName). A second receiver for the same
    // pair is refused with an error (the connection comes back unconnected). Main thread.
    // A component registers in OnEnable with a handler that captures its Ref, and keeps
    // the connection.
    NativeReceiverConnection AddReceiver(std::string objectName, std::string methodName,
                                         std::function<void(const std::string& text)> handler);
    // The same, with the text parsed as a JSON callback; a text that does not parse is
    // dropped with an error naming the receiver (not the text).
    NativeReceiverConnection AddCallbackReceiver(
        std::string objectName, std::string methodName, std::function<void(const NativeCallback&)> handler,
        NativeCallback::Fields fields = NativeCallback::Fields::TypeCodeData);

    // Whether (objectName, methodName) has a receiver now (what a native side that waits for the
    // game's object asks before it sends).
    bool HasReceiver(std::string_view objectName, std::string_view methodName) const;

    // Once a frame, on the main thread. Returns how many items were delivered.
    std::size_t Pump();
    // Pumps that have begun.
    std::uint64_t FrameCount() const;
    std::size_t PendingCount() const;

    // --- records ------------------------------------------------------------------------

    std::vector<NativeCallRecord> Calls() const;
    // Only the calls of one method (or every call of the class when `method` is empty).
    std::vector<NativeCallRecord> CallsTo(std::string_view className, std::string_view method = {}) const;
    void ClearCalls();
    // Messages dropped because no receiver was registered.
    std::size_t DroppedMessageCount() const;

private:
    friend class JavaClass;
    friend class NativeReceiverConnection;
    std::shared_ptr<detail::NativeBridgeCore> core_;
};

}  // namespace Engine
