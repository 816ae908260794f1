#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/condition/TkConditionChecker.h"
#include "platform/reflection/Type.h"

namespace Brevant::Business::Condition {

class TkConditionCheckerFactory;

// Gives the player every config that unlocks by condition (ITkConditional) as soon as its
// condition is met. Run once per login on the game scene, after the first-login commands.
class TkUnlockConditionWatcher {
    ENGINE_TYPE(TkUnlockConditionWatcher)
    virtual ~TkUnlockConditionWatcher();

    void Construct(TK::GameBase::IItemUpdater& itemUpdater,
                   Config::Helper::ConfigCollectionFactory& configFactory,
                   TkConditionCheckerFactory& checkerFactory);

    // Every conditional config not owned, in ascending id order, gets a checker whose Context
    // is the config; one met grants the item with count 1 (also when it was obtained
    // meanwhile). The checkers of an earlier Run are disposed first, so a second login in
    // one run neither watches twice nor grants twice.
    void Run();

    // Checkers still waiting.
    std::size_t WatchedCount() const { return checkers.size(); }

private:
    void OnConditionMet(TkConditionChecker& checker);
    void DisposeCheckers();

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    TkConditionCheckerFactory* checkerFactory = nullptr;
    std::unordered_map<const TkConditionChecker*, std::shared_ptr<TkConditionChecker>> checkers;
};

}  // namespace Brevant::Business::Condition
