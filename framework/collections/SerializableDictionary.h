#pragma once

// A dictionary that authored assets store as two parallel lists, `keys` and `values`
// (pair i is keys[i], values[i]). The content reader fills the lists and calls
// OnAfterDeserialize; a writer calls OnBeforeSerialize first.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace TK::DataStructures {

template <class TKey, class TValue>
class SerializableDictionary {
    ENGINE_STRUCT(SerializableDictionary)

public:
    using Map = Engine::OrderedMap<TKey, TValue>;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Dictionary operations; enumeration follows insertion order.
    std::size_t Count() const { return dict_.Count(); }
    bool ContainsKey(const TKey& key) const { return dict_.ContainsKey(key); }
    const TValue* Find(const TKey& key) const { return dict_.Find(key); }
    TValue* Find(const TKey& key) { return dict_.Find(key); }
    bool TryGetValue(const TKey& key, TValue& out) const { return dict_.TryGetValue(key, out); }
    // False (nothing changed) when the key is present, as a dictionary's Add refuses it.
    bool TryAdd(TKey key, TValue value) { return dict_.TryAdd(std::move(key), std::move(value)); }
    TValue& operator[](const TKey& key) { return dict_[key]; }
    bool Remove(const TKey& key) { return dict_.Remove(key); }
    void Clear() { dict_.Clear(); }
    auto begin() const { return dict_.begin(); }
    auto end() const { return dict_.end(); }

    // Before writing: the lists become the entries in enumeration order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& entry : dict_) {
            keys.push_back(entry.Key());
            values.push_back(entry.Value());
        }
    }

    // After reading: the dictionary is rebuilt from the lists. Lists of different lengths or
    // a repeated key fail the load and leave the dictionary empty; the lists stay as read.
    [[nodiscard]] Engine::Status OnAfterDeserialize() {
        dict_.Clear();
        if (keys.size() != values.size()) {
            return Engine::Error(Engine::Format(
                "there are {0} keys and {1} values after deserialization. Make sure that both key and value "
                "types are serializable.",
                keys.size(), values.size()));
        }
        Map rebuilt;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!rebuilt.TryAdd(keys[i], values[i])) {
                return Engine::Error("An item with the same key has already been added. Key: " +
                                     Engine::FormatValue(keys[i]));
            }
        }
        dict_ = std::move(rebuilt);
        return {};
    }

    static void DescribeType(Engine::TypeBuilder<SerializableDictionary>& t) {
        t.Field("keys", &SerializableDictionary::keys).Field("values", &SerializableDictionary::values);
    }

private:
    Map dict_;
};

}  // namespace TK::DataStructures
