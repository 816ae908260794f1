#pragma once

#include "definitions/condition/TkCommand.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Condition {

// Runs a commodity's command pack: unlock an item, acquire a count, mark a commodity
// purchased. Entries are independent: one refused entry does not stop the rest.
class TkCommandPackExecutor {
    ENGINE_TYPE(TkCommandPackExecutor)
    virtual ~TkCommandPackExecutor() = default;
    void Construct(TK::GameBase::IItemUpdater& updater) { itemUpdater = &updater; }

    // A missing pack does nothing.
    void Execute(const TkCommandPack* pack);

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

}  // namespace Brevant::Defined::Condition
