#pragma once

// The request layer: every item change, the login and every save pass through it. The
// bound implementation runs synchronously, never calls onFail and calls onSucc before it
// returns (except where an operation says it does nothing at all).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/reflection/Type.h"

namespace TK::GameBase {
class ItemParams;
}

namespace TK::Interface {

using OnRequestSucc = std::function<void()>;
using OnRequestFail = std::function<void(std::int32_t code, const std::string& message)>;

class IRequest {
    ENGINE_TYPE(IRequest)
    virtual ~IRequest() = default;

    virtual bool HasItem(std::int32_t itemId) = 0;
    // Every entry (id, count) in list order; an empty list grants nothing.
    virtual void AcquireItems(const GameBase::ItemParams& items, OnRequestSucc onSucc = {},
                              OnRequestFail onFail = {}) = 0;
    // A new id becomes an item picked up with that count; an owned id has its count raised.
    virtual void AcquireItem(std::int32_t itemId, std::int32_t num, OnRequestSucc onSucc = {},
                             OnRequestFail onFail = {}) = 0;
    virtual void RemoveItems(const GameBase::ItemParams& items, OnRequestSucc onSucc = {},
                             OnRequestFail onFail = {}) = 0;
    virtual void RemoveItem(std::int32_t itemId, OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    // Load the user's archive when one exists, else create it (first login).
    virtual void FastLogin(const std::string& name, OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Register(const std::string& name, OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Login(const std::string& name, OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Logout(OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Save(OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void PurchaseItem(std::int32_t itemId, std::int32_t num, OnRequestSucc onSucc = {},
                              OnRequestFail onFail = {}) = 0;
    // Lowers an owned item's count and publishes kOnItemConsumed; an id not owned changes
    // nothing and publishes nothing.
    virtual void ConsumeItem(std::int32_t itemId, std::int32_t num, OnRequestSucc onSucc = {},
                             OnRequestFail onFail = {}) = 0;
    virtual void BonusItem(std::int32_t itemId, std::int32_t num, const std::string& scenario,
                           OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Reload(OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void Backup(const std::string& name, OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
    virtual void FlushToDisk(OnRequestSucc onSucc = {}, OnRequestFail onFail = {}) = 0;
};

}  // namespace TK::Interface
