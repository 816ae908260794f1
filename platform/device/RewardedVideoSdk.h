#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class NativeBridge;

enum class AdEventType { Loaded, LoadFailed, Shown, ShowFailed, Rewarded, Closed };

const char* AdEventTypeName(AdEventType type);

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    std::string unitId;
    int code = 0;           // LoadFailed, ShowFailed
    bool rewarded = false;  // Closed: whether the reward was earned
};

// How the next Load answers.
struct AdLoadScript {
    enum class Kind { Fill, NoFill, Error };
    Kind kind = Kind::Fill;
    int code = 0;
    int delayFrames = 0;  // answers on the frame after the call, plus this many

    static AdLoadScript Fill(int delayFrames = 0) { return {Kind::Fill, 0, delayFrames}; }
    static AdLoadScript NoFill(int delayFrames = 0);
    static AdLoadScript Error(int code, int delayFrames = 0) { return {Kind::Error, code, delayFrames}; }
};

// How the next Show of a loaded ad plays.
struct AdShowScript {
    enum class Kind { Complete, CloseWithoutReward, Error };
    Kind kind = Kind::Complete;
    int code = 0;
    int delayFrames = 0;  // before Shown (or ShowFailed), after the call's frame
    int watchFrames = 1;  // from Shown to Rewarded (or to Closed without reward)

    static AdShowScript Complete(int delayFrames = 0, int watchFrames = 1) {
        return {Kind::Complete, 0, delayFrames, watchFrames};
    }
    static AdShowScript CloseWithoutReward(int delayFrames = 0, int watchFrames = 1) {
        return {Kind::CloseWithoutReward, 0, delayFrames, watchFrames};
    }
    static AdShowScript Error(int code, int delayFrames = 0) { return {Kind::Error, code, delayFrames, 0}; }
};

// Stand-in of a rewarded-video ad network's SDK. Load and Show answer only through the
// listener, on later frames (the bridge's Pump), as scripted: the next queued script of
// its kind, else the default (fill; complete with reward). A complete play answers
// Shown, Rewarded (watchFrames later), Closed with the reward (one frame after that); a
// play closed early answers Shown, Closed without reward; a failed one ShowFailed.
// Showing with no loaded ad fails with kCodeNotReady; loading before Initialize with
// kCodeNotInitialized. A loaded ad is used up by its Show. Events for a stand-in that is
// gone are dropped. Main thread only.
class RewardedVideoSdk {
public:
    static constexpr int kCodeNoFill = 204;
    static constexpr int kCodeNotReady = 409;
    static constexpr int kCodeNotInitialized = 412;

    using Listener = std::function<void(const AdEvent&)>;

    RewardedVideoSdk(std::string network, NativeBridge& bridge);
    ~RewardedVideoSdk();
    RewardedVideoSdk(const RewardedVideoSdk&) = delete;
    RewardedVideoSdk& operator=(const RewardedVideoSdk&) = delete;

    const std::string& Network() const;

    void Initialize(std::string appId);
    void SetListener(Listener listener);
    void Load(std::string_view unitId);
    void Show(std::string_view unitId);
    // Whether a loaded ad waits for the unit (after its Loaded event was delivered).
    bool IsReady(std::string_view unitId) const;

    void ScriptLoad(AdLoadScript script);
    void ScriptShow(AdShowScript script);
    void SetDefaultLoad(AdLoadScript script);
    void SetDefaultShow(AdShowScript script);

    // "initialize:<app id>", "load:<unit>", "show:<unit>", in calling order.
    const std::vector<std::string>& Calls() const;

private:
    struct State;
    void Emit(AdEvent event, int delayFrames);

    std::shared_ptr<State> state_;
    NativeBridge& bridge_;
};

}  // namespace Engine
