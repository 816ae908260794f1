#pragma once

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::GameInit {

// Whether this login created the user's archive: true from construction until a login sets
// it. Not saved.
class GameFirstLoginState {
    ENGINE_TYPE(GameFirstLoginState)
    virtual ~GameFirstLoginState() = default;

    bool Get() const { return isFirstLogin; }
    void Set(bool value) { isFirstLogin = value; }

private:
    bool isFirstLogin = true;
};

}  // namespace Brevant::BusinessLogic::GameInit
