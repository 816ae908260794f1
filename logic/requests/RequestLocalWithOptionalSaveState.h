#pragma once

#include <string>

#include "logic/keyvalue/ValueContracts.h"
#include "platform/app/Prefs.h"
#include "platform/core/Event.h"

namespace Brevant::BusinessLogic::Request {

// The optional-save switch. It lives in the engine's preferences, not in the archive, under
// the key it is made with: the integer 1 = saving on, anything else = off, absent = on. The
// debug console sets it.
class RequestLocalWithOptionalSaveState final : public Storage::IGetValue<bool>,
                                                public Storage::ISetValue<bool> {
    ENGINE_TYPE(RequestLocalWithOptionalSaveState, Storage::IGetValue<bool>, Storage::ISetValue<bool>)

    // The shared preferences unless a store is bound.
    void Construct(std::string key, Engine::Prefs* prefs);

    bool Get() const override;
    Engine::EventHandlerId Subscribe(Callback callback) override;
    bool Unsubscribe(Engine::EventHandlerId subscription) override;
    // Stores 1 or 0, then tells the subscribers the value read back.
    void Set(const bool& value) override;

    const std::string& Key() const { return key_; }

private:
    std::string key_;
    Engine::Prefs* prefs_ = nullptr;
    Engine::Event<bool> onStateChanged;
};

}  // namespace Brevant::BusinessLogic::Request
