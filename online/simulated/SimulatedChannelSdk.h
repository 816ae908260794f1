#pragma once

// The native side of the channel on a desktop: stand-ins of the game's helper classes for the
// publisher SDK, the channel's services, the second ad network and sharing, registered on a
// native bridge. Used by the play command and the tests. They answer on later frames through
// the bridge, to the receivers' object names, as the helpers would; by default every call
// succeeds, and tests script each method (ScriptedNativeClass: a failure code, silence, frames
// late, repeated, malformed text, a native exception).
//
// - The channel helper: "init", "signIn", "getUserPlayState" (answered as "checkRealNameStatus"
//   to the publisher receiver: 10010 adult, or a failure code once SetMinor), "getGamePlayer"
//   (the simulated player's access token), the floating button, and the four ad calls over a
//   RewardedVideoSdk.
// - The publisher helper: "login"(token) asks the local service's development route for the
//   simulated player's session (loopback, the service's development key) and answers "login"
//   10010 with "uid", "refreshToken", "accessToken", "starToken"; without a key, or when the
//   service refuses, "login" with a failure code. Its other methods answer as scripted.
// - The share helper: both share calls answer "shareToSocialFinished" with the image id, or
//   "wechatClientInvalid" once SetWeChatInstalled(false).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/RewardedVideoSdk.h"
#include "platform/device/ScriptedNativeClass.h"

namespace Engine {
class NativeBridge;
class SecretStore;
}  // namespace Engine

namespace Brevant::Support::Simulated {

struct SimulatedChannelSettings {
    std::string AccountBase;        // the service's account origin and prefix
    std::filesystem::path CaFile;   // its certificate authority
    std::string DevelopmentKey;     // empty: the publisher login fails
    std::string PlayerToken;        // the simulated player's access token (64 lower hex)
};

class SimulatedChannelSdk {
public:
    static constexpr int kFailureCode = 10011;
    static constexpr const char* kPlayerTokenKey = "SimulatedChannelPlayer";

    SimulatedChannelSdk(Engine::NativeBridge& bridge, SimulatedChannelSettings settings);
    ~SimulatedChannelSdk();
    SimulatedChannelSdk(const SimulatedChannelSdk&) = delete;
    SimulatedChannelSdk& operator=(const SimulatedChannelSdk&) = delete;

    // The install's simulated player: its token, made on first use and kept in the secret store.
    static std::string PlayerToken(Engine::SecretStore& secrets);

    Engine::ScriptedNativeClass& Halvo() { return *halvo_; }
    Engine::ScriptedNativeClass& Hms() { return *hms_; }
    Engine::ScriptedNativeClass& Gdt() { return *gdt_; }
    Engine::ScriptedNativeClass& Share() { return *share_; }
    Engine::RewardedVideoSdk& Ads();

    void SetMinor(bool minor);
    void SetWeChatInstalled(bool installed);
    // Publisher logins asked of the local service.
    int ServiceLogins() const;

private:
    struct State;
    Engine::NativeBridge& bridge_;
    std::shared_ptr<State> state_;
    std::shared_ptr<Engine::ScriptedNativeClass> halvo_, hms_, gdt_, share_;
    std::vector<std::string> registered_;  // what this one added (another may hold a name)
};

}  // namespace Brevant::Support::Simulated
