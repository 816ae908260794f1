#pragma once

// An observable map of small persistent values (stored flags by integer key, found clues by
// clue id). Only `map` is saved, through the persistence adaptor, under the readable name of
// the class with its arguments ("KeyValueMap<int, bool>").

#include <unordered_map>
#include <utility>

#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Storage {

template <class K, class V>
class KeyValueMap final : public IKeyValueMap<K, V> {
    ENGINE_TYPE(KeyValueMap, IKeyValueMap<K, V>)
    using Callback = typename IKeyValueGetter<K, V>::Callback;

    KeyValueMap() = default;
    KeyValueMap(const KeyValueMap&) = delete;
    KeyValueMap& operator=(const KeyValueMap&) = delete;

    V Get(const K& key, const V& defaultValue) const override { return map.GetValueOr(key, defaultValue); }

    // Stores the value, then tells the key's subscribers, also when the value did not change.
    void Set(const K& key, const V& value) override {
        map.Set(key, value);
        auto it = mDelegates.find(key);
        if (it != mDelegates.end()) it->second.Invoke(key, value);
    }

    Engine::EventHandlerId Subscribe(const K& key, Callback callback) override {
        if (!callback) return {};
        return mDelegates[key].Add(std::move(callback));
    }
    bool Unsubscribe(const K& key, Engine::EventHandlerId subscription) override {
        auto it = mDelegates.find(key);
        return it != mDelegates.end() && it->second.Remove(subscription);
    }

    const Engine::OrderedMap<K, V>& Values() const { return map; }

    static void DescribeType(Engine::TypeBuilder<KeyValueMap>& t) { t.Field("map", &KeyValueMap::map); }

private:
    Engine::OrderedMap<K, V> map;                           // saved
    std::unordered_map<K, Engine::Event<K, V>> mDelegates;  // per key; a node keeps its place
};

}  // namespace Brevant::BusinessLogic::Storage
