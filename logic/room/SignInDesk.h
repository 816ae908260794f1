#pragma once

// The cat's daily sign-in, saved under "SignInDesk": the last successful sign-in (milliseconds
// since 1970-01-01 UTC; 0 = never) and every local calendar day signed in ("yyyy-MM-dd", once
// each, in sign-in order; the new-year blessing counts them).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/persistence/PersistableObject.h"

namespace TK::Date {
class IDateTime;
}

namespace Brevant::BusinessLogic::InteractiveRoom {

class SignInDesk : public TK::Interface::PersistableObject {
    ENGINE_TYPE(SignInDesk, TK::Interface::PersistableObject)
public:
    void Construct(TK::Date::IDateTime& dateTime) { dateTime_ = &dateTime; }

    // False, nothing changed, when the last sign-in fell on today's local calendar day. A day
    // already listed (the clock was set back) is not listed twice, but the sign-in succeeds.
    bool TryToSignIn();
    const std::vector<std::string>& SignInDates() const { return signInDates; }
    std::int64_t LastSignInUnixTime() const { return lastSignInUnixTime; }

    static void DescribeType(Engine::TypeBuilder<SignInDesk>& t) {
        t.Field("lastSignInUnixTime", &SignInDesk::lastSignInUnixTime).Field("signInDates", &SignInDesk::signInDates);
    }

private:
    std::int64_t lastSignInUnixTime = 0;
    std::vector<std::string> signInDates;
    TK::Date::IDateTime* dateTime_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::InteractiveRoom
