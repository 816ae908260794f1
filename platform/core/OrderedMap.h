#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine {

// One key and its value inside an OrderedMap. The key cannot be changed in place.
//   for (auto& [key, value] : map) ...   or   entry.Key(), entry.Value()
template <class K, class V>
class OrderedMapEntry {
public:
    OrderedMapEntry(K key, V value) : key_(std::move(key)), value_(std::move(value)) {}

    const K& Key() const { return key_; }
    V& Value() { return value_; }
    const V& Value() const { return value_; }

    template <std::size_t I>
    decltype(auto) get() const {
        if constexpr (I == 0)
            return (key_);
        else
            return (value_);
    }
    template <std::size_t I>
    decltype(auto) get() {
        if constexpr (I == 0)
            return static_cast<const K&>(key_);
        else
            return (value_);
    }

private:
    K key_;
    V value_;
};

// A hash map that enumerates in insertion order, as the game's dictionaries do: removing a key keeps
// the others' order, setting an existing key keeps its place, re-adding a removed key appends it.
// Entries live in one vector (removed ones leave a hole, compacted once holes outnumber entries);
// an open-addressing table of entry indices finds keys without storing them twice.
//
// Inserting or removing invalidates iterators and references (RemoveIf is the way to remove while
// walking). Not thread-safe.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    using Entry = OrderedMapEntry<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [k, v] : items) Set(k, v);
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    bool ContainsKey(const K& key) const { return FindSlot(key, Hash{}(key)) != kNone; }

    V* Find(const K& key) {
        const std::uint32_t i = FindSlot(key, Hash{}(key));
        return i == kNone ? nullptr : &entries_[index_[i] - kFirstEntry]->Value();
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (!v) return false;
        out = *v;
        return true;
    }
    // The stored value or `fallback`; nothing is stored.
    V GetValueOr(const K& key, V fallback) const {
        const V* v = Find(key);
        return v ? *v : std::move(fallback);
    }

    // Adds when absent; false (nothing changed) when the key is present.
    bool TryAdd(K key, V value) {
        const std::size_t h = Hash{}(key);
        if (FindSlot(key, h) != kNone) return false;
        Append(std::move(key), std::move(value), h);
        return true;
    }
    // Adds, or replaces the value in place.
    V& Set(K key, V value) {
        const std::size_t h = Hash{}(key);
        const std::uint32_t i = FindSlot(key, h);
        if (i != kNone) return entries_[index_[i] - kFirstEntry]->Value() = std::move(value);
        return Append(std::move(key), std::move(value), h);
    }
    // The value, default-made and appended when absent.
    V& operator[](const K& key) {
        const std::size_t h = Hash{}(key);
        const std::uint32_t i = FindSlot(key, h);
        if (i != kNone) return entries_[index_[i] - kFirstEntry]->Value();
        return Append(K(key), V(), h);
    }

    bool Remove(const K& key) {
        const std::uint32_t i = FindSlot(key, Hash{}(key));
        if (i == kNone) return false;
        RemoveAtSlot(i);
        return true;
    }
    // Removes every entry the predicate accepts (called as pred(key, value)); returns how many.
    template <class Pred>
    std::size_t RemoveIf(Pred pred) {
        std::size_t removed = 0;
        for (auto& e : entries_) {
            if (e && pred(e->Key(), e->Value())) {
                e.reset();
                --count_, ++holes_, ++removed;
            }
        }
        if (removed) Compact();
        return removed;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        count_ = holes_ = 0;
    }

    template <class EntryT, class Slots>
    class Iter {
    public:
        Iter(Slots* slots, std::size_t i) : slots_(slots), i_(i) { Skip(); }
        EntryT& operator*() const { return *(*slots_)[i_]; }
        EntryT* operator->() const { return &*(*slots_)[i_]; }
        Iter& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (i_ < slots_->size() && !(*slots_)[i_]) ++i_;
        }
        Slots* slots_;
        std::size_t i_;
    };
    using Slots = std::vector<std::optional<Entry>>;
    using iterator = Iter<Entry, Slots>;
    using const_iterator = Iter<const Entry, const Slots>;

    iterator begin() { return iterator(&entries_, 0); }
    iterator end() { return iterator(&entries_, entries_.size()); }
    const_iterator begin() const { return const_iterator(&entries_, 0); }
    const_iterator end() const { return const_iterator(&entries_, entries_.size()); }

private:
    // index_ cells: 0 empty, 1 deleted, otherwise entry position + kFirstEntry.
    static constexpr std::uint32_t kEmpty = 0, kDeleted = 1, kFirstEntry = 2;
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint32_t Mask() const { return static_cast<std::uint32_t>(index_.size() - 1); }
    // The first cell to probe. Hashes of integers are the integers themselves, and ids come in
    // runs (102001001, 102001002 ...) that would pile up into long probe chains; mixing the
    // bits spreads the runs over the table.
    static std::uint32_t Start(std::size_t h) {
        std::uint64_t x = static_cast<std::uint64_t>(h);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::uint32_t>(x);
    }

    std::uint32_t FindSlot(const K& key, std::size_t h) const {
        if (index_.empty()) return kNone;
        for (std::uint32_t i = Start(h) & Mask();; i = (i + 1) & Mask()) {
            const std::uint32_t cell = index_[i];
            if (cell == kEmpty) return kNone;
            if (cell != kDeleted && Eq{}(entries_[cell - kFirstEntry]->Key(), key)) return i;
        }
    }

    void Place(std::uint32_t entry, std::size_t h) {
        std::uint32_t i = Start(h) & Mask();
        while (index_[i] >= kFirstEntry) i = (i + 1) & Mask();
        if (index_[i] == kDeleted) --deletedCells_;
        index_[i] = entry + kFirstEntry;
    }

    V& Append(K key, V value, std::size_t h) {
        // Keep the table at most half full, counting deleted cells, so probes stay short.
        if ((count_ + 1 + deletedCells_) * 2 > index_.size()) {
            if (holes_ > count_) DropHoles();
            Rehash((count_ + 1) * 4);
        }
        entries_.emplace_back(std::in_place, std::move(key), std::move(value));
        ++count_;
        Place(static_cast<std::uint32_t>(entries_.size() - 1), h);
        return entries_.back()->Value();
    }

    void RemoveAtSlot(std::uint32_t slot) {
        entries_[index_[slot] - kFirstEntry].reset();
        index_[slot] = kDeleted;
        ++deletedCells_;
        --count_, ++holes_;
        if (holes_ > 16 && holes_ > count_) Compact();
    }

    void Compact() {
        DropHoles();
        Rehash(index_.size());
    }

    // Closes the gaps left by removed entries, keeping the order; the index needs a rehash after.
    void DropHoles() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < entries_.size(); ++r) {
            if (!entries_[r]) continue;
            if (w != r) {
                entries_[w].emplace(std::move(*entries_[r]));
                entries_[r].reset();
            }
            ++w;
        }
        entries_.resize(w);
        holes_ = 0;
    }

    void Rehash(std::size_t minCells) {
        std::size_t cells = 16;
        while (cells < minCells || cells < entries_.size() * 2 + 2) cells *= 2;
        index_.assign(cells, kEmpty);
        deletedCells_ = 0;
        for (std::size_t e = 0; e < entries_.size(); ++e)
            if (entries_[e]) Place(static_cast<std::uint32_t>(e), Hash{}(entries_[e]->Key()));
    }

    Slots entries_;
    std::vector<std::uint32_t> index_;
    std::size_t count_ = 0;         // live entries
    std::size_t holes_ = 0;         // removed entries still in entries_
    std::size_t deletedCells_ = 0;  // deleted markers in index_
};

}  // namespace Engine

template <class K, class V>
struct std::tuple_size<Engine::OrderedMapEntry<K, V>> : std::integral_constant<std::size_t, 2> {};
template <class K, class V>
struct std::tuple_element<0, Engine::OrderedMapEntry<K, V>> {
    using type = const K;
};
template <class K, class V>
struct std::tuple_element<1, Engine::OrderedMapEntry<K, V>> {
    using type = V;
};
