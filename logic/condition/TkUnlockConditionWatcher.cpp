/*
 * Turns met conditions into granted items. Run builds one checker per conditional config not yet
 * owned and keeps it in a map keyed by its address; when a checker reports, OnConditionMet removes
 * its entry and adds the item named by its Context.
 */
#include "logic/condition/TkUnlockConditionWatcher.h"

#include <utility>

#include "definitions/condition/Interfaces.h"
#include "logic/condition/TkConditionCheckerFactory.h"

namespace Brevant::Business::Condition {

// The callbacks hold a bare pointer to this watcher, so the checkers must stop watching before it
// goes.
TkUnlockConditionWatcher::~TkUnlockConditionWatcher() {
    DisposeCheckers();
}

void TkUnlockConditionWatcher::Construct(TK::GameBase::IItemUpdater& updater,
                                         Config::Helper::ConfigCollectionFactory& configs,
                                         TkConditionCheckerFactory& factory) {
    itemUpdater = &updater;
    configFactory = &configs;
    checkerFactory = &factory;
}

void TkUnlockConditionWatcher::DisposeCheckers() {
    // Emptied first, so nothing a Dispose sets off can change the map being walked.
    auto earlier = std::move(checkers);
    checkers.clear();
    for (auto& entry : earlier) entry.second->Dispose();
}

void TkUnlockConditionWatcher::Run() {
    DisposeCheckers();
    auto* all = configFactory->CreateConfigCollection<TK::GameBase::BaseConfig>();
    for (const TK::GameBase::BaseConfig* config : *all) {
        const auto* conditional = dynamic_cast<const Defined::Interfaces::ITkConditional*>(config);
        if (!conditional || itemUpdater->HasItem(config->Id)) continue;
        std::shared_ptr<TkConditionChecker> checker = checkerFactory->Create(
            conditional->GetTkCondition(), [this](TkConditionChecker& met) { OnConditionMet(met); });
        checker->Context = config;
        // Context and map entry must be in place before Run, which may report at once; without the
        // entry OnConditionMet would return and grant nothing. The local pointer keeps the checker
        // alive after that entry is erased.
        checkers.emplace(checker.get(), checker);
        checker->Run();
    }
    all->Dispose();
}

void TkUnlockConditionWatcher::OnConditionMet(TkConditionChecker& checker) {
    auto found = checkers.find(&checker);
    if (found == checkers.end()) return;  // disposed by a later Run
    std::shared_ptr<TkConditionChecker> kept = std::move(found->second);
    // Erased before AddItem, so a nested report during the grant finds the map consistent.
    checkers.erase(found);
    // any_cast needs exactly the pointer type stored in Run, const included, and throws on
    // another.
    const auto* config = std::any_cast<const TK::GameBase::BaseConfig*>(kept->Context);
    itemUpdater->AddItem(config->Id, 1);
}

}  // namespace Brevant::Business::Condition
