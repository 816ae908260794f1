#include "logic/room/SignInDesk.h"

#include <algorithm>

#include "framework/helpers/IDateTime.h"
#include "logic/clock/DateTimeExtensions.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(SignInDesk);
ENGINE_INJECTABLE(SignInDesk);

using DateTimeUtils::DateTimeExtensions;

bool SignInDesk::TryToSignIn() {
    const std::int64_t now = DateTimeExtensions::ToUnixTimeMilliseconds(dateTime_->Now());
    if (lastSignInUnixTime != 0 && DateTimeExtensions::IsSameDay(lastSignInUnixTime, now)) return false;
    lastSignInUnixTime = now;
    std::string today = dateTime_->Today().ToString("yyyy-MM-dd");
    if (std::find(signInDates.begin(), signInDates.end(), today) == signInDates.end())
        signInDates.push_back(std::move(today));
    return true;
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom
