/*
 * Keeps a set of lit keys and derives one lit flag from it. The keyed Set edits the entries, then
 * the one-argument Set stores the flag, tells the subscribers and pushes it downstream under this
 * node's id, so that a child is a single entry in its parent.
 */
#include "logic/reddot/RedDotNode.h"

#include <utility>

#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::RedDot {

std::string RedDotNode::ToString() const {
    std::string entries;
    for (const auto& entry : cache) Engine::AppendFormat(entries, "[{0}:{1}]", entry.Key(), entry.Value());
    return Engine::Format("[RedDotNode id={0}, outValue={1}, cache={2}]", id, outValue, entries);
}

void RedDotNode::Set(const std::int32_t& key, const bool& value) {
    if (value) {
        cache.Set(key, true);
    } else {
        cache.Remove(key);
    }
    Set(!cache.Empty());
}

bool RedDotNode::Get(const std::int32_t& key, const bool& defaultValue) const {
    // Entries only ever hold true, so presence alone is the answer.
    return cache.ContainsKey(key) ? true : defaultValue;
}

Engine::EventHandlerId RedDotNode::Subscribe(const std::int32_t& /*key*/, Callback callback) {
    if (!callback) return {};
    return onValueChanged.Add(std::move(callback));
}

bool RedDotNode::Unsubscribe(const std::int32_t& /*key*/, Engine::EventHandlerId subscription) {
    return onValueChanged.Remove(subscription);
}

void RedDotNode::Set(bool lit) {
    // Stored before the event, so a callback that calls Get() reads the new value.
    outValue = lit;
    onValueChanged.Invoke(id, lit);
    if (downstream) downstream->Set(id, lit);
}

}  // namespace Brevant::BusinessLogic::RedDot
