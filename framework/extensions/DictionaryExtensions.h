#pragma once

// Helpers over dictionaries: std::map, std::unordered_map and Engine::OrderedMap alike.
// A missing dictionary (null pointer) reads as an empty one.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/OrderedMap.h"

namespace TK::Extensions {

struct DictionaryExtensions {
    // The stored value, else the default; nothing is stored.
    template <class D, class K, class V>
    static auto GetValue(const D& dict, const K& key, V defaultValue) {
        using Value = typename ValueOf<D>::type;
        if (const Value* found = Find(dict, key)) return *found;
        return Value(std::move(defaultValue));
    }
    // Adds only when the key is absent.
    template <class D, class K, class V>
    static void SafeAdd(D& dict, const K& key, V&& value) {
        if (!Find(dict, key)) Insert(dict, key, std::forward<V>(value));
    }
    // Replaces any existing entry of the key.
    template <class D, class K, class V>
    static void ForceAdd(D& dict, const K& key, V&& value) {
        Erase(dict, key);
        Insert(dict, key, std::forward<V>(value));
    }
    // Stores the default when absent; returns the stored value.
    template <class D, class K, class V>
    static auto& GetOrAddValue(D& dict, const K& key, V&& defaultValue) {
        if (!Find(dict, key)) Insert(dict, key, std::forward<V>(defaultValue));
        return *Find(dict, key);
    }
    // Every pair of every dictionary in order; a later value replaces an earlier one.
    template <class D>
    static D Merge(std::initializer_list<const D*> dicts) {
        D out;
        for (const D* d : dicts) {
            if (!d) continue;
            ForEach(*d, [&](const auto& k, const auto& v) { ForceAdd(out, k, v); });
        }
        return out;
    }
    // "{}" for a missing or empty dictionary, else "(k:v)," per entry in enumeration order.
    template <class D>
    static std::string DictToString(const D* dict) {
        if (!dict || Size(*dict) == 0) return "{}";
        std::string out;
        ForEach(*dict, [&](const auto& k, const auto& v) {
            out += "(" + Engine::FormatValue(k) + ":" + Engine::FormatValue(v) + "),";
        });
        return out;
    }
    template <class D>
    static std::string DictToString(const D& dict) {
        return DictToString(&dict);
    }

private:
    template <class D>
    struct ValueOf {
        using type = typename D::mapped_type;
    };
    template <class K, class V, class H, class E>
    struct ValueOf<Engine::OrderedMap<K, V, H, E>> {
        using type = V;
    };

    template <class D, class K>
    static auto Find(D& dict, const K& key) {
        if constexpr (requires { dict.Find(key); }) {
            return dict.Find(key);
        } else {
            auto it = dict.find(key);
            return it == dict.end() ? nullptr : &it->second;
        }
    }
    template <class D, class K, class V>
    static void Insert(D& dict, const K& key, V&& value) {
        if constexpr (requires { dict.Set(key, std::forward<V>(value)); }) {
            dict.Set(key, std::forward<V>(value));
        } else {
            dict.insert_or_assign(key, std::forward<V>(value));
        }
    }
    template <class D, class K>
    static void Erase(D& dict, const K& key) {
        if constexpr (requires { dict.Remove(key); }) {
            dict.Remove(key);
        } else {
            dict.erase(key);
        }
    }
    template <class D, class F>
    static void ForEach(const D& dict, F&& fn) {
        if constexpr (requires { dict.begin()->Key(); }) {
            for (const auto& e : dict) fn(e.Key(), e.Value());
        } else {
            for (const auto& [k, v] : dict) fn(k, v);
        }
    }
    template <class D>
    static std::size_t Size(const D& dict) {
        if constexpr (requires { dict.Count(); }) {
            return dict.Count();
        } else {
            return dict.size();
        }
    }
};

}  // namespace TK::Extensions
