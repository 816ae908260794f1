/*
 * Lets headers name the device module's types in pointers, references and function declarations
 * without including their definitions.
 */
#pragma once

// Forward declarations of the device module (native bridge, device services, vendor stand-ins).

namespace Engine {

class IKeyValueStore;
class MemoryKeyValueStore;
class PrefsKeyValueStore;

class JavaObject;
class JavaClass;
class JavaProxy;
class FunctionJavaProxy;
class NativeBridge;
class NativeBridgePump;
class NativeCall;
class NativeClass;
class ScriptedNativeClass;
class NativeReceiverConnection;
struct NativeAnswer;
struct NativeCallRecord;
struct NativeCallback;
struct NativeRoute;

class DeviceId;
class SecretStore;
class ShareSheet;
class UrlOpener;
struct BrowserUrl;
struct UrlOpenerSettings;
class IClipboard;
class MemoryClipboard;

struct AnalyticsEvent;
class AnalyticsRecorder;
class LabelEventAnalytics;
class DesignEventAnalytics;
// An enum class without a stated underlying type uses int, so it can be declared ahead; a
// definition with another type would not compile beside this line.
enum class ResourceFlow;
class RewardedVideoSdk;
struct AdEvent;
enum class AdEventType;
struct AdLoadScript;
struct AdShowScript;

}  // namespace Engine
