#pragma once

// Static per-type pools for short-lived objects, lists and arrays. Every element
// type has its own storage, made on first use and kept for the whole process.

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace TK::GameBase {

// A pooled class is told when it goes back to its pool, so that the next
// claimant gets a blank object.
class ITKPooledObject {
public:
    virtual ~ITKPooledObject() = default;
    virtual void OnEnterPool() = 0;
};

namespace Detail {
// Reports misuse that must not hand an object out twice; asserts in debug builds.
void ReportDoubleRelease(const char* what);
}  // namespace Detail

template <class T>
class ListPool;

// A list claimed from ListPool<T>. Move-only; gives itself back when it goes out
// of scope, so a list is released exactly once.
template <class T>
class PooledList {
public:
    PooledList() = default;
    PooledList(PooledList&& other) noexcept : list_(std::move(other.list_)) {}
    PooledList& operator=(PooledList&& other) noexcept {
        if (this != &other) {
            Release();
            list_ = std::move(other.list_);
        }
        return *this;
    }
    ~PooledList() { Release(); }

    explicit operator bool() const { return list_ != nullptr; }
    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_.get(); }
    std::vector<T>* get() const { return list_.get(); }

    // Empties the list and hands it back; this handle reads as null afterwards.
    void Release();

private:
    friend class ListPool<T>;
    explicit PooledList(std::unique_ptr<std::vector<T>> list) : list_(std::move(list)) {}
    std::unique_ptr<std::vector<T>> list_;
};

// Empties a list and keeps its storage.
template <class T>
void ClearFast(std::vector<T>& list) {
    list.clear();  // std::vector::clear keeps its capacity in every case
}

template <class T>
class ListPool {
public:
    static constexpr int MaxCapacitySearchLength = 8;
    static constexpr int LargeThreshold = 5000;
    static constexpr int MaxLargePoolSize = 8;

    static PooledList<T> Claim() {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        if (s.pool.empty()) return PooledList<T>(std::make_unique<std::vector<T>>());
        auto list = std::move(s.pool.back());
        s.pool.pop_back();
        return PooledList<T>(std::move(list));
    }

    // An empty list from the last few released whose capacity fits best (never one 16
    // times larger than asked), or a new list with that capacity.
    static PooledList<T> Claim(int capacity) {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        return PooledList<T>(ClaimLocked(s, capacity));
    }

    static void Release(PooledList<T>& list) { list.Release(); }

    // Leaves at least `count` lists of capacity `size` in the stores.
    static void Warmup(int count, int size) {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        std::vector<std::unique_ptr<std::vector<T>>> claimed;
        for (int i = 0; i < count; ++i) claimed.push_back(ClaimLocked(s, size));
        for (auto& l : claimed) ReleaseLocked(s, std::move(l));
    }

    static void Clear() {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        s.pool.clear();
    }
    static int GetSize() { return static_cast<int>(GetStore().pool.size()); }
    static int GetLargeSize() { return static_cast<int>(GetStore().largePool.size()); }

private:
    friend class PooledList<T>;
    struct Store {
        std::recursive_mutex mutex;
        std::vector<std::unique_ptr<std::vector<T>>> pool;       // end = most recently released
        std::vector<std::unique_ptr<std::vector<T>>> largePool;  // oldest first
    };
    static Store& GetStore() {
        static Store store;
        return store;
    }

    // Returns the index of the best candidate among the last 8 entries, or -1.
    static int Search(const std::vector<std::unique_ptr<std::vector<T>>>& store, int capacity) {
        int best = -1;
        std::size_t bestCapacity = 0;
        const auto limit = static_cast<std::size_t>(std::max(capacity, 0)) * 16;
        int looked = 0;
        for (int i = static_cast<int>(store.size()) - 1; i >= 0 && looked < MaxCapacitySearchLength; --i, ++looked) {
            const std::size_t cap = store[i]->capacity();
            if (cap < limit && (best < 0 || cap > bestCapacity)) {
                best = i;
                bestCapacity = cap;
                if (bestCapacity >= static_cast<std::size_t>(capacity)) break;
            }
        }
        return best;
    }

    static std::unique_ptr<std::vector<T>> TakeAt(std::vector<std::unique_ptr<std::vector<T>>>& store, int i) {
        auto taken = std::move(store[i]);
        store[i] = std::move(store.back());
        store.pop_back();
        return taken;
    }

    static std::unique_ptr<std::vector<T>> ClaimLocked(Store& s, int capacity) {
        int index = Search(s.pool, capacity);
        bool large = false;
        if (capacity > LargeThreshold) {
            int li = Search(s.largePool, capacity);
            if (li >= 0) index = li, large = true;
        }
        if (index < 0) {
            auto list = std::make_unique<std::vector<T>>();
            list->reserve(static_cast<std::size_t>(std::max(capacity, 0)));
            return list;
        }
        return TakeAt(large ? s.largePool : s.pool, index);
    }

    static void ReleaseLocked(Store& s, std::unique_ptr<std::vector<T>> list) {
        if (list->capacity() > static_cast<std::size_t>(LargeThreshold)) {
            s.largePool.push_back(std::move(list));
            if (s.largePool.size() > static_cast<std::size_t>(MaxLargePoolSize)) s.largePool.erase(s.largePool.begin());
        } else {
            s.pool.push_back(std::move(list));
        }
    }

    static void Give(std::unique_ptr<std::vector<T>> list) {
        ClearFast(*list);
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        ReleaseLocked(s, std::move(list));
    }
};

template <class T>
void PooledList<T>::Release() {
    if (list_) ListPool<T>::Give(std::move(list_));
}

// Objects of a class with a parameterless constructor. Claimed objects are owned by
// the claimant until released; the pool keeps only idle ones.
template <class T>
class ObjectPoolSimple {
public:
    static T* Claim() {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        if (s.pool.empty()) return new T();
        T* object = s.pool.back().release();
        s.pool.pop_back();
        // Keep the set's node for the next release, so warm pools do not allocate.
        if (auto node = s.idle.extract(object)) s.spareNodes.push_back(std::move(node));
        return object;
    }

    // Stores the object and clears the caller's variable. A second release of an idle
    // object is refused (it would be handed out twice).
    static bool Release(T*& object) {
        if (!object) return false;
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        bool inserted;
        if (!s.spareNodes.empty()) {
            auto node = std::move(s.spareNodes.back());
            s.spareNodes.pop_back();
            node.value() = object;
            auto result = s.idle.insert(std::move(node));
            inserted = result.inserted;
            if (!inserted) s.spareNodes.push_back(std::move(result.node));
        } else {
            inserted = s.idle.insert(object).second;
        }
        if (!inserted) {
            Detail::ReportDoubleRelease(typeid(T).name());
            object = nullptr;
            return false;
        }
        s.pool.emplace_back(object);
        object = nullptr;
        return true;
    }

    static void Clear() {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        s.idle.clear();
        s.spareNodes.clear();
        s.pool.clear();
    }
    static int GetSize() { return static_cast<int>(GetStore().pool.size()); }

private:
    struct Store {
        std::recursive_mutex mutex;
        std::vector<std::unique_ptr<T>> pool;
        std::unordered_set<const T*> idle;
        std::vector<typename std::unordered_set<const T*>::node_type> spareNodes;
    };
    static Store& GetStore() {
        static Store store;
        return store;
    }
};

// The same store, for classes that clear themselves when they enter the pool.
template <class T>
class ObjectPool {
public:
    static T* Claim() { return ObjectPoolSimple<T>::Claim(); }

    static void Release(T*& object) {
        T* kept = object;
        if (ObjectPoolSimple<T>::Release(object)) static_cast<ITKPooledObject*>(kept)->OnEnterPool();
    }

    static void Clear() { ObjectPoolSimple<T>::Clear(); }
    static int GetSize() { return ObjectPoolSimple<T>::GetSize(); }
};

// How a pooled class returns itself from Dispose: the caller's variable keeps its value.
template <class T>
void ReleaseToPool(T* object) {
    ObjectPool<T>::Release(object);
}

}  // namespace TK::GameBase

namespace TK {

// A fixed-length array claimed from ArrayPool<T>.
template <class T>
class PooledArray {
public:
    PooledArray() = default;
    explicit PooledArray(int length) : data_(new T[static_cast<std::size_t>(length)]()), length_(length) {}
    PooledArray(PooledArray&& o) noexcept
        : data_(std::move(o.data_)), length_(std::exchange(o.length_, 0)), created_(std::exchange(o.created_, false)) {}
    PooledArray& operator=(PooledArray&& o) noexcept {
        data_ = std::move(o.data_);
        length_ = std::exchange(o.length_, 0);
        created_ = std::exchange(o.created_, false);
        return *this;
    }
    int Length() const { return length_; }
    T& operator[](int i) { return data_[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return data_[static_cast<std::size_t>(i)]; }
    T* Data() const { return data_.get(); }
    bool IsNull() const { return !created_; }

private:
    template <class U>
    friend class ArrayPool;
    std::unique_ptr<T[]> data_;
    int length_ = 0;
    bool created_ = false;  // a zero-length array is still an array
};

template <class T>
class ArrayPool {
public:
    static constexpr int MaximumExactArrayLength = 256;

    // At least `minimumLength` elements, always a power of two (or length 0).
    static PooledArray<T> Claim(int minimumLength) {
        if (minimumLength <= 0) return ClaimWithExactLength(0);
        int bucket = 0;
        while (bucket <= 29 && (1 << bucket) < minimumLength) ++bucket;
        if (bucket > 29) throw std::invalid_argument("Too high minimum length");
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        auto& stack = s.buckets[bucket];
        if (!stack.empty()) {
            PooledArray<T> a = std::move(stack.back());
            stack.pop_back();
            return a;
        }
        return Make(1 << bucket);
    }

    static PooledArray<T> ClaimWithExactLength(int length) {
        if (length < 0) throw std::invalid_argument("Negative array length");
        if (length >= 1 && (length & (length - 1)) == 0) return Claim(length);
        if (length > MaximumExactArrayLength) return Make(length);
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        auto& stack = s.exact[static_cast<std::size_t>(length)];
        if (!stack.empty()) {
            PooledArray<T> a = std::move(stack.back());
            stack.pop_back();
            return a;
        }
        return Make(length);
    }

    // Stores the array and empties the caller's handle; a length that is not a power of two
    // needs `allowNonPowerOfTwo` and is kept only up to 256 elements.
    static void Release(PooledArray<T>& array, bool allowNonPowerOfTwo = false) {
        if (array.IsNull()) return;
        const int length = array.Length();
        const bool pow2 = length >= 1 && (length & (length - 1)) == 0;
        if (!pow2 && length != 0 && !allowNonPowerOfTwo) throw std::invalid_argument("Length is not a power of 2");
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        if (pow2) {
            int b = 0;
            while ((1 << b) < length) ++b;
            s.buckets[b].push_back(std::move(array));
        } else if (length <= MaximumExactArrayLength) {
            s.exact[static_cast<std::size_t>(length)].push_back(std::move(array));
        }
        array = PooledArray<T>();
    }

private:
    struct Store {
        std::recursive_mutex mutex;
        std::vector<PooledArray<T>> buckets[31];
        std::vector<PooledArray<T>> exact[MaximumExactArrayLength + 1];
    };
    static Store& GetStore() {
        static Store store;
        return store;
    }
    static PooledArray<T> Make(int length) {
        PooledArray<T> a(length);
        a.created_ = true;
        return a;
    }
};

}  // namespace TK
