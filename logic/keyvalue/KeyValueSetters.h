#pragma once

#include <algorithm>
#include <vector>

#include "logic/keyvalue/ValueContracts.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Storage {

// Hands every set to each of its setters, in the order they were added. The setters are not
// owned and must outlive it.
template <class K, class V>
class KeyValueSetters final : public IKeyValueSetter<K, V> {
    ENGINE_TYPE(KeyValueSetters, IKeyValueSetter<K, V>)

    // A setter added twice is kept once.
    void Add(IKeyValueSetter<K, V>& setter) {
        if (std::find(setters.begin(), setters.end(), &setter) == setters.end()) setters.push_back(&setter);
    }
    void Set(const K& key, const V& value) override {
        for (IKeyValueSetter<K, V>* setter : setters) setter->Set(key, value);
    }
    std::size_t Count() const { return setters.size(); }

private:
    std::vector<IKeyValueSetter<K, V>*> setters;
};

}  // namespace Brevant::BusinessLogic::Storage
