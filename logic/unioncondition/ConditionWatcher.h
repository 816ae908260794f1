#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "definitions/condition/ConditionEnums.h"
#include "logic/unioncondition/UnionConditionWatcher.h"

namespace Brevant::BusinessLogic::Condition {

// A list of union condition records combined with And or Or and watched; pooled. Like its
// watchers it does not latch: every sub-watcher callback re-tests the combination and calls
// the owner again while it holds. The owner disposes it when it wants no more calls.
class ConditionWatcher final : public TK::GameBase::ITKPooledObject, public Engine::IDisposable {
    ENGINE_TYPE(ConditionWatcher)
    using Callback = std::function<void()>;

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
        void Construct(Engine::Container& c) { container = &c; }
        // Pooled, injected and initialised; not watching yet. The records must outlive it.
        ConditionWatcher* Create(const std::vector<Defined::Condition::UnionConditionConfig>* records,
                                 TK::GameBase::LogicalRelation relation);

    private:
        Engine::Container* container = nullptr;
    };

    void Construct(UnionCondition::UnionConditionWatcherFactory& factory) { watcherFactory = &factory; }
    void Initialize(const std::vector<Defined::Condition::UnionConditionConfig>* records,
                    TK::GameBase::LogicalRelation rel) {
        unionConditions = records;
        relation = rel;
    }

    // One watcher per supported record, started in order, then one check; the callback may
    // run during this call (an And over no watchers holds at once).
    void BeginWatch(Callback callback);
    // Back to the pool, which disposes the watchers.
    void Dispose() override;
    void OnEnterPool() override;

private:
    void CheckCondition();

    TK::GameBase::PooledList<UnionCondition::UnionConditionWatcher*> watchers;
    Callback onConditionMetCallback;
    UnionCondition::UnionConditionWatcherFactory* watcherFactory = nullptr;
    const std::vector<Defined::Condition::UnionConditionConfig>* unionConditions = nullptr;
    TK::GameBase::LogicalRelation relation = TK::GameBase::LogicalRelation::And;
    // Changes each time the watcher goes back to its pool, so a walk started before can tell.
    std::uint32_t generation = 0;
};

}  // namespace Brevant::BusinessLogic::Condition
