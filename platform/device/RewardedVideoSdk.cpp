#include "platform/device/RewardedVideoSdk.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/device/NativeBridge.h"

namespace Engine {

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "Loaded";
        case AdEventType::LoadFailed:
            return "LoadFailed";
        case AdEventType::Shown:
            return "Shown";
        case AdEventType::ShowFailed:
            return "ShowFailed";
        case AdEventType::Rewarded:
            return "Rewarded";
        case AdEventType::Closed:
            return "Closed";
    }
    return "?";
}

AdLoadScript AdLoadScript::NoFill(int delayFrames) {
    return {Kind::NoFill, RewardedVideoSdk::kCodeNoFill, delayFrames};
}

struct RewardedVideoSdk::State {
    std::string network;
    std::string appId;
    bool initialized = false;
    Listener listener;
    std::multiset<std::string, std::less<>> ready;  // one entry per loaded, unused ad
    std::deque<AdLoadScript> loadScripts;
    std::deque<AdShowScript> showScripts;
    AdLoadScript defaultLoad = AdLoadScript::Fill();
    AdShowScript defaultShow = AdShowScript::Complete();
    std::vector<std::string> calls;
};

RewardedVideoSdk::RewardedVideoSdk(std::string network, NativeBridge& bridge)
    : state_(std::make_shared<State>()), bridge_(bridge) {
    state_->network = std::move(network);
}

RewardedVideoSdk::~RewardedVideoSdk() = default;

const std::string& RewardedVideoSdk::Network() const {
    return state_->network;
}

void RewardedVideoSdk::Initialize(std::string appId) {
    state_->calls.push_back("initialize:" + appId);
    state_->appId = std::move(appId);
    state_->initialized = true;
}

void RewardedVideoSdk::SetListener(Listener listener) {
    state_->listener = std::move(listener);
}

void RewardedVideoSdk::Emit(AdEvent event, int delayFrames) {
    std::weak_ptr<State> weak = state_;
    bridge_.Post(
        [weak, event = std::move(event)] {
            auto state = weak.lock();
            if (!state) return;
            if (event.type == AdEventType::Loaded) state->ready.insert(event.unitId);
            if (Listener listener = state->listener)
                listener(event);  // a copy: the listener may replace itself
        },
        delayFrames);
}

void RewardedVideoSdk::Load(std::string_view unitId) {
    state_->calls.push_back(fmt::format("load:{}", unitId));
    AdLoadScript script = state_->defaultLoad;
    if (!state_->loadScripts.empty()) {
        script = state_->loadScripts.front();
        state_->loadScripts.pop_front();
    }
    AdEvent event;
    event.unitId = std::string(unitId);
    if (!state_->initialized) {
        event.type = AdEventType::LoadFailed;
        event.code = kCodeNotInitialized;
    } else if (script.kind == AdLoadScript::Kind::Fill) {
        event.type = AdEventType::Loaded;
    } else {
        event.type = AdEventType::LoadFailed;
        event.code = script.kind == AdLoadScript::Kind::NoFill ? kCodeNoFill : script.code;
    }
    Emit(std::move(event), script.delayFrames);
}

void RewardedVideoSdk::Show(std::string_view unitId) {
    state_->calls.push_back(fmt::format("show:{}", unitId));
    AdEvent event;
    event.unitId = std::string(unitId);
    auto loaded = state_->ready.find(unitId);
    if (loaded == state_->ready.end()) {
        event.type = AdEventType::ShowFailed;
        event.code = kCodeNotReady;
        Emit(std::move(event), 0);
        return;
    }
    state_->ready.erase(loaded);
    AdShowScript script = state_->defaultShow;
    if (!state_->showScripts.empty()) {
        script = state_->showScripts.front();
        state_->showScripts.pop_front();
    }
    const int shownAt = script.delayFrames;
    const int watched = shownAt + (script.watchFrames > 0 ? script.watchFrames : 0);
    switch (script.kind) {
        case AdShowScript::Kind::Error:
            event.type = AdEventType::ShowFailed;
            event.code = script.code;
            Emit(std::move(event), shownAt);
            return;
        case AdShowScript::Kind::CloseWithoutReward:
            event.type = AdEventType::Shown;
            Emit(event, shownAt);
            event.type = AdEventType::Closed;
            Emit(std::move(event), watched);
            return;
        case AdShowScript::Kind::Complete:
            event.type = AdEventType::Shown;
            Emit(event, shownAt);
            event.type = AdEventType::Rewarded;
            Emit(event, watched);
            event.type = AdEventType::Closed;
            event.rewarded = true;
            Emit(std::move(event), watched + 1);
            return;
    }
}

bool RewardedVideoSdk::IsReady(std::string_view unitId) const {
    return state_->ready.find(unitId) != state_->ready.end();
}

void RewardedVideoSdk::ScriptLoad(AdLoadScript script) {
    state_->loadScripts.push_back(script);
}

void RewardedVideoSdk::ScriptShow(AdShowScript script) {
    state_->showScripts.push_back(script);
}

void RewardedVideoSdk::SetDefaultLoad(AdLoadScript script) {
    state_->defaultLoad = script;
}

void RewardedVideoSdk::SetDefaultShow(AdShowScript script) {
    state_->defaultShow = script;
}

const std::vector<std::string>& RewardedVideoSdk::Calls() const {
    return state_->calls;
}

}  // namespace Engine
