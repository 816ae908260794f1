#pragma once

#include <cstdint>
#include <string>

#include "framework/items/CommonBase.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The player's account as the rest of the game sees it (implemented by the account data).
class IUser {
    ENGINE_TYPE(IUser)
    virtual ~IUser() = default;
    // Names the user's archive; the payload of OnUserLoginSignal.
    virtual std::string Id() const = 0;
    virtual std::int32_t Age() const = 0;
    // A user id has been set in this run.
    virtual bool IsLogin() const = 0;
    virtual bool PrivacyAgreed() const = 0;
    virtual void AgreePrivacy() = 0;
};

}  // namespace Brevant::Defined::Interfaces

namespace TK::GameBase {

// A small user record; the running game takes the identity from IUser instead.
class User final : public CommonBase {
    ENGINE_TYPE(User, CommonBase)
    User() = default;
    explicit User(std::string uid) : _uid(std::move(uid)) {}

    const std::string& Id() const { return _uid; }
    bool IsDirty = false;
    std::string ToString() const { return "[User uid=" + _uid; }

    static void DescribeType(Engine::TypeBuilder<User>& t) { t.Field("_uid", &User::_uid); }

private:
    std::string _uid;
};

}  // namespace TK::GameBase
