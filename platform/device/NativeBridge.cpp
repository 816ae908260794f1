/*
 * Routes calls from C++ to registered native classes, and carries messages, proxy invocations and
 * posted work the other way. Calls run at once on the caller's thread: the lookup and the call
 * record are done under the core's mutex, the body with it released. The other direction is queued
 * by due frame and arrives only when Pump is called. Handles, objects and receiver connections
 * hold the core weakly, so they may outlive the bridge; calls then give an Error.
 */
#include "platform/device/NativeBridge.h"

#include "platform/core/LogMessages.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/device/JavaProxy.h"
#include "platform/device/NativeCall.h"
#include "platform/device/NativeClass.h"

namespace Engine {

namespace detail {

// Everything the bridge knows, shared with the handles (weakly). One mutex guards it;
// stand-ins, receivers and proxies always run with it released, and nothing that may
// hold a JavaObject (whose release locks it) is destroyed while it is held.
struct NativeBridgeCore {
    explicit NativeBridgeCore(NativeBridge& bridge) : owner(bridge) {}

    // Holds names, not a receiver: the match is made at delivery, so a receiver added after the
    // send but before the due Pump still gets the text.
    struct Message {
        std::string object;
        std::string method;
        std::string text;
    };
    struct ProxyCall {
        std::shared_ptr<JavaProxy> proxy;
        std::string method;
        std::vector<JavaValue> args;
    };
    using Work = std::function<void()>;
    using Pending = std::variant<Message, ProxyCall, Work>;
    using ReceiverHandler = std::function<void(const std::string&)>;
    // AddReceiver keeps the pair of object and method unique, so Deliver can stop at the first
    // match.
    struct Receiver {
        std::string object;
        std::string method;
        std::shared_ptr<ReceiverHandler> handler;
    };

    NativeBridge& owner;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes;
    std::map<std::uint64_t, std::string> liveObjects;  // id -> class name
    // Starts at 1 because InstanceId answers 0 for a null object.
    std::uint64_t nextObjectId = 1;
    std::map<std::uint64_t, Receiver> receivers;
    std::uint64_t nextReceiverId = 1;
    // The sequence keeps keys unique, and items due in the same frame in the order they were
    // queued.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pending> queue;  // (due frame, sequence)
    std::uint64_t nextSequence = 0;
    std::uint64_t frame = 0;
    bool pumping = false;
    std::vector<NativeCallRecord> calls;
    std::uint64_t firstRecordSerial = 0;  // serial of calls[0]
    std::size_t droppedMessages = 0;

    // Under the lock. Returns the record's serial.
    std::uint64_t Record(NativeCallRecord record) {
        record.frame = frame;
        calls.push_back(std::move(record));
        return firstRecordSerial + calls.size() - 1;
    }
    void SetRecordError(std::uint64_t serial, const std::string& error) {
        std::lock_guard lock(mutex);
        if (serial < firstRecordSerial) return;  // cleared meanwhile
        calls[serial - firstRecordSerial].error = error;
    }

    void Enqueue(Pending item, int delayFrames) {
        std::lock_guard lock(mutex);
        // Frame + 1 is the next Pump. At frame 5, a delay of 0 is due at 6 and a delay of 2 at 8;
        // a negative delay counts as 0.
        const std::uint64_t delay = delayFrames > 0 ? static_cast<std::uint64_t>(delayFrames) : 0;
        queue.emplace(std::make_pair(frame + 1 + delay, nextSequence++), std::move(item));
    }

    // Under the lock.
    JavaObject MakeObject(std::shared_ptr<NativeBridgeCore> self, const std::string& className) {
        // The last copy of this handle must go with the lock released: its destructor calls
        // Release, which locks the same non-recursive mutex.
        auto handle = std::make_shared<JavaInstanceHandle>();
        handle->core = self;
        handle->className = className;
        handle->id = nextObjectId++;
        liveObjects.emplace(handle->id, className);
        return JavaObject(std::move(handle));
    }

    // Calls a body with the lock released and turns whatever goes wrong into one Error, written to
    // the call's record, the log and the result. If the body of a.b throws an exception with the
    // text x, all three say "a.b failed: threw x".
    Result<JavaValue> Run(const NativeClass::Method& body, NativeCall& call, std::uint64_t serial,
                          std::string_view what) {
        Result<JavaValue> result = JavaValue();
        try {
            result = body(call);
        } catch (const std::exception& e) {
            result = Error(fmt::format("threw {}", e.what()));
        } catch (...) {
            result = Error("threw an unknown exception");
        }
        if (!result) {
            std::string message = fmt::format("{} failed: {}", what, result.GetError().Message());
            SetRecordError(serial, message);
            LogError("[NativeBridge]" + message);
            return Error(std::move(message));
        }
        return result;
    }

    // Ends a call whose body is not run. Must be called without the lock, since SetRecordError
    // takes it.
    Error Refuse(std::uint64_t serial, std::string message) {
        SetRecordError(serial, message);
        LogError("[NativeBridge]" + message);
        return Error(std::move(message));
    }

    Result<JavaValue> CallStatic(const std::string& className, std::string_view method,
                                 std::vector<JavaValue> args) {
        NativeClass::Method body;
        std::shared_ptr<NativeClass> keep;
        std::uint64_t serial;
        {
            // The record is made before the lookup, so a refused call shows up in Calls too. Class
            // and body are copied out under the lock: the body may then unregister its own class
            // or call the bridge again without a deadlock or a dangling function.
            std::lock_guard lock(mutex);
            serial = Record({NativeCallRecord::Kind::Static,
                             className,
                             std::string(method),
                             0,
                             JavaValuesToJson(args),
                             0,
                             {}});
            auto it = classes.find(className);
            if (it != classes.end()) {
                keep = it->second;
                if (const auto* found = keep->FindStatic(method)) body = *found;
            }
        }
        if (!keep)
            return Refuse(serial, fmt::format("native class {} is unknown (calling {})", className, method));
        // Also catches a method registered with an empty function.
        if (!body)
            return Refuse(serial, fmt::format("native class {} has no static method {}", className, method));
        NativeCall call(owner, className, method, 0, args);
        return Run(body, call, serial, fmt::format("{}.{}", className, method));
    }

    Result<JavaValue> CallInstance(const JavaInstanceHandle& target, std::string_view method,
                                   std::vector<JavaValue> args) {
        NativeClass::Method body;
        std::shared_ptr<NativeClass> keep;
        bool live = false;
        std::uint64_t serial;
        {
            // Same scheme as CallStatic. The class is looked up by name at each call, so an object
            // whose class was unregistered stays alive, but calls on it are refused.
            std::lock_guard lock(mutex);
            serial = Record({NativeCallRecord::Kind::Instance,
                             target.className,
                             std::string(method),
                             target.id,
                             JavaValuesToJson(args),
                             0,
                             {}});
            live = liveObjects.count(target.id) != 0;
            auto it = classes.find(target.className);
            if (it != classes.end()) {
                keep = it->second;
                if (const auto* found = keep->FindInstance(method)) body = *found;
            }
        }
        if (!keep) {
            return Refuse(serial,
                          fmt::format("native class {} is unknown (calling {})", target.className, method));
        }
        if (!live)
            return Refuse(serial,
                          fmt::format("native object #{} of {} is gone", target.id, target.className));
        if (!body) {
            return Refuse(serial,
                          fmt::format("native class {} has no instance method {}", target.className, method));
        }
        NativeCall call(owner, target.className, method, target.id, args);
        return Run(body, call, serial, fmt::format("{}.{}", target.className, method));
    }

    Result<JavaObject> New(const std::shared_ptr<NativeBridgeCore>& self, const std::string& className,
                           std::vector<JavaValue> args) {
        NativeClass::Method constructor;
        std::shared_ptr<NativeClass> keep;
        std::uint64_t serial;
        {
            std::lock_guard lock(mutex);
            // The instance id is 0 for now, since no object exists yet; it is filled in below once
            // one does.
            serial = Record({NativeCallRecord::Kind::New, className, {}, 0, JavaValuesToJson(args), 0, {}});
            auto it = classes.find(className);
            if (it != classes.end()) {
                keep = it->second;
                if (const auto* found = keep->GetConstructor()) constructor = *found;
            }
        }
        if (!keep)
            return Refuse(serial, fmt::format("native class {} is unknown (making an object)", className));
        // A class without a constructor can still be made with no arguments; with 2 arguments it
        // is refused before any object is made.
        if (!constructor && !args.empty()) {
            return Refuse(serial, fmt::format("native class {} has no constructor taking {} arguments",
                                              className, args.size()));
        }
        JavaObject object;
        {
            std::lock_guard lock(mutex);
            // Made before the constructor runs, so that the constructor's call carries the
            // instance id.
            object = MakeObject(self, className);
            // ClearCalls may have run since the lock was last held, and the record may be gone.
            if (serial >= firstRecordSerial)
                calls[serial - firstRecordSerial].instanceId = object.InstanceId();
        }
        if (constructor) {
            NativeCall call(owner, className, {}, object.InstanceId(), args);
            // What the constructor returns is ignored unless it is an Error.
            Result<JavaValue> made = Run(constructor, call, serial, fmt::format("new {}", className));
            if (!made) return made.GetError();  // `object` goes, and with it the half-made native object
        }
        return object;
    }

    // Runs from the destructor of the last handle, on whichever thread drops it. The id leaves
    // liveObjects before the listener is called. If the class has been unregistered meanwhile, the
    // release is still recorded and only the listener is skipped.
    void Release(const std::string& className, std::uint64_t id) {
        std::function<void(std::uint64_t)> listener;
        {
            std::lock_guard lock(mutex);
            if (liveObjects.erase(id) == 0) return;
            Record({NativeCallRecord::Kind::Release, className, {}, id, Json::array(), 0, {}});
            auto it = classes.find(className);
            if (it != classes.end()) listener = it->second->ReleaseListener();
        }
        if (listener) listener(id);
    }

    // Runs one item that Pump took off the queue, with the lock released while handlers, proxies
    // and posted work run. Their failures and exceptions are logged and go no further, so the
    // items after it are still delivered.
    void Deliver(Pending& item) {
        if (auto* message = std::get_if<Message>(&item)) {
            // A shared copy, so the handler may reset its own connection while it runs; the
            // function lives at least until this copy goes.
            std::shared_ptr<ReceiverHandler> handler;
            {
                std::lock_guard lock(mutex);
                for (const auto& [id, receiver] : receivers) {
                    if (receiver.object == message->object && receiver.method == message->method) {
                        handler = receiver.handler;
                        break;
                    }
                }
                if (!handler) ++droppedMessages;
            }
            if (!handler) {
                LogWarning(fmt::format("[NativeBridge]No receiver {}.{}; a native message was dropped.",
                                       message->object, message->method));
                return;
            }
            Guarded(fmt::format("Receiver {}.{}", message->object, message->method),
                    [&] { (*handler)(message->text); });
        } else if (auto* proxyCall = std::get_if<ProxyCall>(&item)) {
            const std::string what =
                fmt::format("Proxy {}.{}", proxyCall->proxy->InterfaceName(), proxyCall->method);
            Guarded(what, [&] {
                Status status = proxyCall->proxy->Invoke(proxyCall->method, proxyCall->args);
                if (!status)
                    LogError(fmt::format("[NativeBridge]{} failed: {}", what, status.GetError().Message()));
            });
        } else if (auto* work = std::get_if<Work>(&item)) {
            Guarded("Posted native work", [&] { (*work)(); });
        }
    }

    template <class F>
    static void Guarded(const std::string& what, F&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            LogException(fmt::format("[NativeBridge]{} threw: {}", what, e.what()));
        } catch (...) {
            LogException(fmt::format("[NativeBridge]{} threw an unknown exception", what));
        }
    }
};

JavaInstanceHandle::~JavaInstanceHandle() {
    if (auto alive = core.lock()) alive->Release(className, id);
}

// Reached from typed calls after the call itself succeeded: if a.b answers with a string and an
// int was asked for, this logs "a.b returned string, expected int". The call's record keeps no
// error for it.
Error JavaTypeMismatch(std::string_view className, std::string_view method, const JavaValue& got,
                       std::string_view expected) {
    std::string message =
        fmt::format("{}.{} returned {}, expected {}", className, method, JavaValueTypeName(got), expected);
    LogError("[NativeBridge]" + message);
    return Error(std::move(message));
}

}  // namespace detail

namespace {

// Null makes Current fall back to ProcessDefault. Atomic, so that threads may read it while a
// ScopedCurrent swaps it.
std::atomic<NativeBridge*> g_current{nullptr};

Error BridgeGone(std::string_view what) {
    std::string message = fmt::format("the native bridge is gone (calling {})", what);
    LogError("[NativeBridge]" + message);
    return Error(std::move(message));
}

}  // namespace

// --- values -----------------------------------------------------------------------------

std::string_view JavaValueTypeName(const JavaValue& value) {
    // The indices follow the order of the alternatives in JavaValue, so a change there must be
    // matched here. A null JavaObject answers "null", just like no value.
    switch (value.index()) {
        case 0:
            return "null";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "string";
        case 4:
            return std::get<JavaObject>(value).IsNull() ? "null" : "object";
        default:
            return "proxy";
    }
}

Json JavaValueToJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, JavaObject>) {
                if (v.IsNull()) return nullptr;
                return Json{{"object", v.ClassName()}, {"id", v.InstanceId()}};
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JavaProxy>>) {
                if (!v) return nullptr;
                return Json{{"proxy", v->InterfaceName()}};
            } else {
                return v;
            }
        },
        value);
}

Json JavaValuesToJson(std::span<const JavaValue> values) {
    // Starts as an array, so that a call without arguments records an empty list and not null.
    Json list = Json::array();
    for (const JavaValue& value : values) list.push_back(JavaValueToJson(value));
    return list;
}

const std::string& JavaObject::ClassName() const {
    // The return type is a reference, so the empty name must outlive the call.
    static const std::string empty;
    return handle_ ? handle_->className : empty;
}

Result<JavaValue> JavaObject::CallRaw(std::string_view method, std::vector<JavaValue> args) const {
    if (!handle_) {
        std::string message = fmt::format("call of {} on a null native object", method);
        LogError("[NativeBridge]" + message);
        return Error(std::move(message));
    }
    auto core = handle_->core.lock();
    if (!core) return BridgeGone(fmt::format("{}.{}", handle_->className, method));
    return core->CallInstance(*handle_, method, std::move(args));
}

// --- class handles ------------------------------------------------------------------------

JavaClass::JavaClass(std::string className) : JavaClass(NativeBridge::Current(), std::move(className)) {}

JavaClass::JavaClass(NativeBridge& bridge, std::string className)
    : core_(bridge.core_), name_(std::move(className)) {}

Result<JavaValue> JavaClass::CallStaticRaw(std::string_view method, std::vector<JavaValue> args) const {
    auto core = core_.lock();
    if (!core) return BridgeGone(fmt::format("{}.{}", name_, method));
    return core->CallStatic(name_, method, std::move(args));
}

Result<JavaObject> JavaClass::NewRaw(std::vector<JavaValue> args) const {
    auto core = core_.lock();
    if (!core) return BridgeGone(fmt::format("new {}", name_));
    return core->New(core, name_, std::move(args));
}

// --- receiver connections -------------------------------------------------------------------

NativeReceiverConnection::NativeReceiverConnection(NativeReceiverConnection&& other) noexcept
    : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}

NativeReceiverConnection& NativeReceiverConnection::operator=(NativeReceiverConnection&& other) noexcept {
    if (this != &other) {
        // The receiver held so far is removed first; overwriting id_ alone would leave it
        // registered with no connection to remove it. The check above keeps a self-move from
        // dropping its own receiver.
        Reset();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void NativeReceiverConnection::Reset() {
    // Clearing both members first makes a second Reset do nothing. Messages already queued for the
    // receiver are not withdrawn; they are dropped at delivery unless another receiver has taken
    // the pair by then.
    const std::uint64_t id = std::exchange(id_, 0);
    auto core = core_.lock();
    core_.reset();
    if (id == 0 || !core) return;
    std::shared_ptr<detail::NativeBridgeCore::ReceiverHandler> handler;  // dies after the lock is released
    std::lock_guard lock(core->mutex);
    if (auto it = core->receivers.find(id); it != core->receivers.end()) {
        handler = std::move(it->second.handler);
        core->receivers.erase(it);
    }
}

// --- the bridge -------------------------------------------------------------------------------

NativeBridge::NativeBridge() : core_(std::make_shared<detail::NativeBridgeCore>(*this)) {}

NativeBridge::~NativeBridge() {
    // compare_exchange_strong overwrites its first argument on failure, hence the local. Only a
    // bridge that is still the current one clears g_current; another installed bridge stays in
    // place.
    NativeBridge* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

NativeBridge& NativeBridge::ProcessDefault() {
    static NativeBridge instance;
    return instance;
}

NativeBridge& NativeBridge::Current() {
    NativeBridge* installed = g_current.load();
    return installed ? *installed : ProcessDefault();
}

// Scopes must end in the reverse order of their start. With A installed and then B, the end of B
// brings back A, and the end of A what was there before it.
NativeBridge::ScopedCurrent::ScopedCurrent(NativeBridge& bridge) : previous_(g_current.exchange(&bridge)) {}

NativeBridge::ScopedCurrent::~ScopedCurrent() {
    g_current.store(previous_);
}

Status NativeBridge::RegisterClass(std::shared_ptr<NativeClass> nativeClass) {
    if (!nativeClass) return Error("no native class given");
    std::lock_guard lock(core_->mutex);
    // A duplicate name is refused and the first class keeps serving; to swap a class, unregister
    // the old one first.
    if (core_->classes.count(nativeClass->Name()) != 0) {
        std::string message = fmt::format("native class {} is already registered", nativeClass->Name());
        LogError("[NativeBridge]" + message);
        return Error(std::move(message));
    }
    const std::string name = nativeClass->Name();
    core_->classes.emplace(name, std::move(nativeClass));
    return {};
}

// Calls already running finish on their own copies of class and body, while later calls through
// old handles are refused as unknown. An unknown name does nothing.
void NativeBridge::UnregisterClass(std::string_view className) {
    std::shared_ptr<NativeClass> removed;  // destroyed after the lock is released
    std::lock_guard lock(core_->mutex);
    if (auto it = core_->classes.find(className); it != core_->classes.end()) {
        removed = std::move(it->second);
        core_->classes.erase(it);
    }
}

bool NativeBridge::HasClass(std::string_view className) const {
    std::lock_guard lock(core_->mutex);
    return core_->classes.find(className) != core_->classes.end();
}

// Makes an object without running a constructor or writing a New record, though its release is
// recorded like that of others. The Error is not logged here; a native method that passes it on
// has it logged by Run.
Result<JavaObject> NativeBridge::CreateObject(std::string_view className) {
    std::lock_guard lock(core_->mutex);
    if (core_->classes.find(className) == core_->classes.end()) {
        return Error(fmt::format("native class {} is unknown (making an object)", className));
    }
    return core_->MakeObject(core_, std::string(className));
}

void NativeBridge::SendMessage(std::string_view objectName, std::string_view methodName, std::string text,
                               int delayFrames) {
    core_->Enqueue(
        detail::NativeBridgeCore::Message{std::string(objectName), std::string(methodName), std::move(text)},
        delayFrames);
}

void NativeBridge::InvokeProxy(std::shared_ptr<JavaProxy> proxy, std::string_view method,
                               std::vector<JavaValue> args, int delayFrames) {
    if (!proxy) {
        LogError(fmt::format("[NativeBridge]Invocation of {} on a null proxy ignored.", method));
        return;
    }
    core_->Enqueue(
        detail::NativeBridgeCore::ProxyCall{std::move(proxy), std::string(method), std::move(args)},
        delayFrames);
}

void NativeBridge::Post(std::function<void()> work, int delayFrames) {
    // An empty function is dropped here, as calling it in Deliver would throw.
    if (!work) return;
    core_->Enqueue(std::move(work), delayFrames);
}

NativeReceiverConnection NativeBridge::AddReceiver(std::string objectName, std::string methodName,
                                                   std::function<void(const std::string& text)> handler) {
    if (!handler) return {};
    std::lock_guard lock(core_->mutex);
    for (const auto& [id, receiver] : core_->receivers) {
        if (receiver.object == objectName && receiver.method == methodName) {
            LogError(fmt::format("[NativeBridge]{}.{} already has a receiver; the second one is refused.",
                                 objectName, methodName));
            return {};
        }
    }
    const std::uint64_t id = core_->nextReceiverId++;
    core_->receivers.emplace(
        id, detail::NativeBridgeCore::Receiver{
                std::move(objectName), std::move(methodName),
                std::make_shared<detail::NativeBridgeCore::ReceiverHandler>(std::move(handler))});
    return NativeReceiverConnection(core_, id);
}

NativeReceiverConnection NativeBridge::AddCallbackReceiver(std::string objectName, std::string methodName,
                                                           std::function<void(const NativeCallback&)> handler,
                                                           NativeCallback::Fields fields) {
    if (!handler) return {};
    std::string name = objectName + "." + methodName;
    return AddReceiver(
        std::move(objectName), std::move(methodName),
        [handler = std::move(handler), name = std::move(name), fields](const std::string& text) {
            // A text that does not parse is logged with the receiver's name and does not reach the
            // handler.
            Result<NativeCallback> callback = NativeCallback::Parse(text, fields);
            if (!callback) {
                LogError(fmt::format("[NativeBridge]Malformed callback for {} dropped: {}", name,
                                     callback.GetError().Message()));
                return;
            }
            handler(*callback);
        });
}

// Starts the next frame and delivers what is due, in order of due frame and then of queueing.
// Items queued by a handler during delivery are due one frame later at the earliest, so a handler
// that posts itself again cannot keep one Pump going for ever.
std::size_t NativeBridge::Pump() {
    using Node = decltype(core_->queue)::node_type;
    // A handler may destroy the bridge: the pump finishes on state it keeps alive.
    const std::shared_ptr<detail::NativeBridgeCore> core = core_;
    std::vector<Node> due;  // destroyed after delivery, with the lock released
    {
        std::lock_guard lock(core->mutex);
        // A nested Pump does not advance the frame. Without this check, a handler that pumps would
        // have later items delivered before the rest of its own batch.
        if (core->pumping) {
            LogError("[NativeBridge]Pump called while delivering; ignored.");
            return 0;
        }
        core->pumping = true;
        ++core->frame;
        // The largest sequence puts the bound behind every key of this frame: at frame 6, (6, 9)
        // is taken and (7, 2) stays. Extracting hands over whole nodes, so no item is copied or
        // destroyed under the lock.
        const auto end = core->queue.upper_bound({core->frame, std::numeric_limits<std::uint64_t>::max()});
        while (core->queue.begin() != end) due.push_back(core->queue.extract(core->queue.begin()));
    }
    // Clears the flag however the function is left. Declared after `due`, so it runs before the
    // delivered items are destroyed.
    struct EndPump {
        detail::NativeBridgeCore& core;
        ~EndPump() {
            std::lock_guard lock(core.mutex);
            core.pumping = false;
        }
    } endPump{*core};
    for (Node& node : due) core->Deliver(node.mapped());
    return due.size();
}

std::uint64_t NativeBridge::FrameCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->frame;
}

std::size_t NativeBridge::PendingCount() const {
    // Items a running Pump has already taken are not counted, even if not yet delivered.
    std::lock_guard lock(core_->mutex);
    return core_->queue.size();
}

std::vector<NativeCallRecord> NativeBridge::Calls() const {
    std::lock_guard lock(core_->mutex);
    return core_->calls;
}

std::vector<NativeCallRecord> NativeBridge::CallsTo(std::string_view className,
                                                    std::string_view method) const {
    std::lock_guard lock(core_->mutex);
    std::vector<NativeCallRecord> matching;
    for (const NativeCallRecord& call : core_->calls) {
        // An empty method matches every record of the class, including those of New and Release,
        // whose own method is empty.
        if (call.className == className && (method.empty() || call.method == method))
            matching.push_back(call);
    }
    return matching;
}

void NativeBridge::ClearCalls() {
    std::lock_guard lock(core_->mutex);
    // Serials go on counting across a clear. With serials 0 to 2 on record, the next one made is
    // 3, and a late error for serial 1 finds 1 < 3 and is dropped instead of landing on a newer
    // call.
    core_->firstRecordSerial += core_->calls.size();
    core_->calls.clear();
}

bool NativeBridge::HasReceiver(std::string_view objectName, std::string_view methodName) const {
    std::lock_guard lock(core_->mutex);
    for (const auto& [id, receiver] : core_->receivers) {
        if (receiver.object == objectName && receiver.method == methodName) return true;
    }
    return false;
}

std::size_t NativeBridge::DroppedMessageCount() const {
    // Malformed callback texts are not in this count, since they did reach a receiver.
    std::lock_guard lock(core_->mutex);
    return core_->droppedMessages;
}

// --- calls as the stand-ins see them ------------------------------------------------------------

Error NativeCall::ArgError(std::size_t i, std::string_view expected) const {
    // Tells a missing argument from one of the wrong type. Asking for a string at 1 when one
    // argument was given yields "argument 1 (string) is missing: 1 given"; asking for it at 0 when
    // an int is there yields "argument 0 is int, expected string".
    if (i >= args_.size()) {
        return Error(fmt::format("argument {} ({}) is missing: {} given", i, expected, args_.size()));
    }
    return Error(fmt::format("argument {} is {}, expected {}", i, JavaValueTypeName(args_[i]), expected));
}

Result<std::string> NativeCall::StringArg(std::size_t i) const {
    // Types must match exactly, here and in the getters below: an int is not turned into text, nor
    // 1 into true.
    if (i < args_.size()) {
        if (const auto* text = std::get_if<std::string>(&args_[i])) return *text;
    }
    return ArgError(i, "string");
}

Result<int> NativeCall::IntArg(std::size_t i) const {
    if (i < args_.size()) {
        if (const auto* number = std::get_if<int>(&args_[i])) return *number;
    }
    return ArgError(i, "int");
}

Result<bool> NativeCall::BoolArg(std::size_t i) const {
    if (i < args_.size()) {
        if (const auto* flag = std::get_if<bool>(&args_[i])) return *flag;
    }
    return ArgError(i, "bool");
}

Result<JavaObject> NativeCall::ObjectArg(std::size_t i) const {
    if (i < args_.size()) {
        // A null JavaObject is accepted, so callers must check IsNull; a bare nullptr arrives as
        // no value and gives the Error.
        if (const auto* object = std::get_if<JavaObject>(&args_[i])) return *object;
    }
    return ArgError(i, "object");
}

Result<std::shared_ptr<JavaProxy>> NativeCall::ProxyArg(std::size_t i, std::string_view interfaceName) const {
    if (i < args_.size()) {
        // A null proxy counts as a wrong argument, so a proxy handed out here is not null.
        // Interface names are compared as text, and an empty interfaceName accepts any proxy.
        if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&args_[i]); proxy && *proxy) {
            if (interfaceName.empty() || (*proxy)->InterfaceName() == interfaceName) return *proxy;
            return Error(fmt::format("argument {} implements {}, expected {}", i, (*proxy)->InterfaceName(),
                                     interfaceName));
        }
    }
    return ArgError(i, interfaceName.empty() ? std::string_view("proxy") : interfaceName);
}

Status NativeCall::ExpectArgCount(std::size_t count) const {
    // The count must be exact. The message gets class and method in front when a native method
    // returns it through Run.
    if (args_.size() == count) return {};
    return Error(fmt::format("takes {} arguments, {} given", count, args_.size()));
}

Result<JavaObject> NativeCall::NewObject() const {
    // Makes another object of the class being called, with no constructor run, for methods that
    // hand out instances.
    return bridge_.CreateObject(className_);
}

}  // namespace Engine
