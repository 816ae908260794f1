/*
 * Watches a list of condition records through one sub-watcher per supported record and reports to
 * a single callback. A sub-watcher's call leads back into CheckCondition, which combines the flags
 * of the whole list before it calls the owner. The generation counter ties those calls and the
 * start loop to one use of the pooled object, so nothing left over from an earlier use acts on a
 * later one.
 */
#include "logic/unioncondition/ConditionWatcher.h"

#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Condition {

using TK::GameBase::LogicalRelation;
using UnionCondition::UnionConditionWatcher;

ConditionWatcher* ConditionWatcher::Factory::Create(
    const std::vector<Defined::Condition::UnionConditionConfig>* records, LogicalRelation relation) {
    auto* watcher = TK::GameBase::ObjectPool<ConditionWatcher>::Claim();
    container->Inject(*watcher);
    watcher->Initialize(records, relation);
    return watcher;
}

void ConditionWatcher::BeginWatch(Callback callback) {
    onConditionMetCallback = std::move(callback);
    const std::uint32_t started = generation;
    const std::size_t count = unionConditions ? unionConditions->size() : 0;
    if (!watchers) watchers = TK::GameBase::ListPool<UnionConditionWatcher*>::Claim(static_cast<int>(count));
    // All are created before any starts. With two records under And that both hold, the first
    // start still sees the second flag as false; the second start calls the owner, and the closing
    // check calls it again: two calls.
    for (std::size_t i = 0; i < count; ++i) {
        if (UnionConditionWatcher* w = watcherFactory->Create((*unionConditions)[i])) watchers->push_back(w);
    }
    for (std::size_t i = 0; watchers && i < watchers->size(); ++i) {
        (*watchers)[i]->BeginWatch([this, started] {
            if (generation == started) CheckCondition();
        });
        if (generation != started) return;  // given back by a callback
    }
    CheckCondition();
}

// Reads stored flags, not the game state, so And is also met by conditions that held at different
// times.
void ConditionWatcher::CheckCondition() {
    if (!watchers) return;
    bool holds;
    if (relation == LogicalRelation::Or) {
        holds = false;
        for (UnionConditionWatcher* w : *watchers) {
            if (w->IsConditionMet()) {
                holds = true;
                break;
            }
        }
    } else {
        holds = true;
        for (UnionConditionWatcher* w : *watchers) holds = holds && w->IsConditionMet();
    }
    if (holds && onConditionMetCallback) {
        Callback callback = onConditionMetCallback;  // the owner may give this watcher back inside
        callback();
    }
}

void ConditionWatcher::Dispose() {
    ConditionWatcher* self = this;
    TK::GameBase::ObjectPool<ConditionWatcher>::Release(self);
}

void ConditionWatcher::OnEnterPool() {
    // Raised before the sub-watchers are disposed, so a callback bound to the old number already
    // does nothing.
    ++generation;
    if (watchers) {
        auto list = std::move(watchers);
        for (UnionConditionWatcher* w : *list) w->Dispose();
        list.Release();
    }
    onConditionMetCallback = nullptr;
    unionConditions = nullptr;
}

}  // namespace Brevant::BusinessLogic::Condition
