/*
 * Keeps a bool as an integer in a preference store and announces each Set. Construct must run
 * first, since Get and Set use the store it picks.
 */
#include "logic/requests/RequestLocalWithOptionalSaveState.h"

#include <utility>

#include "platform/app/Prefs.h"

namespace Brevant::BusinessLogic::Request {

void RequestLocalWithOptionalSaveState::Construct(std::string key, Engine::Prefs* prefs) {
    key_ = std::move(key);
    prefs_ = prefs ? prefs : &Engine::Prefs::Shared();
}

bool RequestLocalWithOptionalSaveState::Get() const {
    // HasKey separates a missing key, which counts as on, from a stored 0; a stored 2 is off.
    return !prefs_->HasKey(key_) || prefs_->GetInt(key_, 0) == 1;
}

Engine::EventHandlerId RequestLocalWithOptionalSaveState::Subscribe(Callback callback) {
    if (!callback) return {};
    return onStateChanged.Add(std::move(callback));
}

bool RequestLocalWithOptionalSaveState::Unsubscribe(Engine::EventHandlerId subscription) {
    return onStateChanged.Remove(subscription);
}

void RequestLocalWithOptionalSaveState::Set(const bool& value) {
    prefs_->SetInt(key_, value ? 1 : 0);
    // Fires even when the value is unchanged.
    onStateChanged.Invoke(Get());
}

}  // namespace Brevant::BusinessLogic::Request
