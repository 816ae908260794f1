#pragma once

#include <cstdint>
#include <string>

#include "logic/reddot/IRedDotNode.h"
#include "platform/core/Event.h"
#include "platform/core/OrderedMap.h"
#include "platform/di/Factory.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::RedDot {

// A node of the red-dot tree. Saved by the facade under "RedDot_{id}": outValue, cache, id.
// Every set notifies and pushes downstream, also when nothing changed, so every change
// below reaches the root.
class RedDotNode : public IRedDotNode {
    ENGINE_TYPE(RedDotNode, IRedDotNode)
    using Setter = Storage::IKeyValueSetter<std::int32_t, bool>;
    // Makes injected nodes at run time: Create(id, downstream or null).
    using Factory = Engine::Factory<RedDotNode, std::int32_t, Setter*>;

    explicit RedDotNode(std::int32_t id = 0, Setter* downstream = nullptr) : downstream(downstream), id(id) {}
    RedDotNode(const RedDotNode&) = delete;
    RedDotNode& operator=(const RedDotNode&) = delete;

    // "[RedDotNode id=.., outValue=.., cache=[key:value][key:value]]".
    std::string ToString() const override;
    std::int32_t Id() const override { return id; }
    bool Get() const override { return outValue; }
    void SetDownstream(Setter* receiver) override { downstream = receiver; }

    // true: the key enters the entries; false: it leaves them. Then Set(entries not empty).
    void Set(const std::int32_t& key, const bool& value) override;
    // True when the key is a lit entry, else the default.
    bool Get(const std::int32_t& key, const bool& defaultValue) const override;
    Engine::EventHandlerId Subscribe(const std::int32_t& key, Callback callback) override;
    bool Unsubscribe(const std::int32_t& key, Engine::EventHandlerId subscription) override;
    void Set(bool lit) override;

    std::size_t EntryCount() const { return cache.Count(); }

    static void DescribeType(Engine::TypeBuilder<RedDotNode>& t) {
        t.Field("outValue", &RedDotNode::outValue)
            .Field("cache", &RedDotNode::cache)
            .Field("id", &RedDotNode::id);
    }

private:
    bool outValue = false;
    Engine::OrderedMap<std::int32_t, bool> cache;  // lit entries only
    Setter* downstream = nullptr;
    Engine::Event<std::int32_t, bool> onValueChanged;
    std::int32_t id = 0;
};

}  // namespace Brevant::BusinessLogic::RedDot
