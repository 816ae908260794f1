#pragma once

// The moment this launch of the game started (the game clock's now at the first game-scene
// start of the run). Not saved: each launch records its own.

#include "framework/helpers/IDateTime.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

class StartDate {
    ENGINE_TYPE(StartDate)
    virtual ~StartDate() = default;
    void Construct(TK::Date::IDateTime& clock) { dateTime = &clock; }

    // The first call only.
    void InitializeIfNecessary();
    // Year 1 before the first call.
    Engine::DateTime Get() const { return startDateTime; }

private:
    TK::Date::IDateTime* dateTime = nullptr;
    Engine::DateTime startDateTime;
    bool hasInit = false;
};

}  // namespace Brevant::BusinessLogic::DateTimeUtils
