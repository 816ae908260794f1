#pragma once

#include <memory>
#include <string>

#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::RemoteRequest {

// Told of login and real-name results. The client holds a listener only through its lifetime
// token, so a listener that is gone is simply not called.
class IUserApiListener {
    ENGINE_TYPE(IUserApiListener)
    virtual ~IUserApiListener() = default;
    virtual void OnUserLogin(const std::string& userId) = 0;
    virtual void OnRealNameAuth() = 0;
    virtual void OnRealNameAuth3rdParty() = 0;

    // Expires when the listener is destroyed.
    std::weak_ptr<const void> LifetimeToken() const { return alive_; }

protected:
    IUserApiListener() = default;
    IUserApiListener(const IUserApiListener&) = delete;
    IUserApiListener& operator=(const IUserApiListener&) = delete;

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The phone-number account of the publisher's account service.
class IUserApi {
    ENGINE_TYPE(IUserApi)
    virtual ~IUserApi() = default;
    // One listener at a time; the last one set wins.
    virtual void AddListener(IUserApiListener& listener) = 0;
    virtual Engine::Promise<std::string> RegisterByPhone(const std::string& phoneNumber, const std::string& password,
                                                         const std::string& verifyCode) = 0;
    virtual Engine::Promise<std::string> LoginByPhone(const std::string& phoneNumber, const std::string& password) = 0;
    virtual Engine::Promise<std::string> LoginByRefreshToken() = 0;
    virtual Engine::Promise<void> ResetPassword(const std::string& phoneNumber, const std::string& newPassword,
                                                const std::string& verifyCode) = 0;
    virtual Engine::Promise<void> PhoneVerify(const std::string& phoneNumber) = 0;
    virtual Engine::Promise<bool> QueryBlockStatus() = 0;
    virtual Engine::Promise<bool> Unregister() = 0;
};

}  // namespace Brevant::Support::RemoteRequest
