/*
 * Provides list walkers, a key-to-list dictionary, a lazily made singleton, integer vectors and a
 * reusable text builder. The walkers and the pooled list point at storage or items held elsewhere,
 * so lifetimes matter to their users. The vectors store plain 32-bit integers, with Int3 counting
 * thousandths of a world unit; sums and hash codes wrap, while the Long variants widen to 64 bits
 * first. Int2 and Int3 convert into each other over the XZ plane.
 */
#pragma once

// Small generic containers of the framework.

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/pools/Pools.h"

namespace TK::GameBase {

// Allocation-free walk over a list: Advance, then Current. Reading before the first
// advance or past the end is an index error (std::out_of_range), as the list's indexer.
template <class T>
struct ListFastEnumerator {
    // Not owned: the list must outlive the enumerator. A null list counts as empty in MoveNext.
    const std::vector<T>* values = nullptr;
    // Starts before the first item. Cast to size_t, -1 becomes a huge index, which is why at()
    // throws when Current is read too early.
    std::int32_t i = -1;

    ListFastEnumerator() = default;
    explicit ListFastEnumerator(const std::vector<T>& list) : values(&list) {}
    bool MoveNext() { return ++i < static_cast<std::int32_t>(values ? values->size() : 0); }
    const T& Current() const { return values->at(static_cast<std::size_t>(i)); }
};

// A pooled list of T2 whose items are handed out as T1 (pointers).
template <class T1, class T2>
class ListCollection {
public:
    ~ListCollection() { Dispose(); }

    // Must run before items are added, since Configs gives null until a list has been claimed.
    void Prepare(int capacity) { configs = ListPool<T2*>::Claim(capacity); }
    void Dispose() { configs.Release(); }

    int Count() const { return configs ? static_cast<int>(configs->size()) : 0; }
    std::vector<T2*>* Configs() const { return configs.get(); }
    // Null for an index out of range, before Prepare, or an element that is not a T1.
    T1* operator[](int i) const {
        if (i < 0 || i >= Count()) return nullptr;
        // The checked cast needs T2 to be polymorphic, and turns an element of another type into
        // null instead of a wrong pointer.
        return dynamic_cast<T1*>((*configs)[static_cast<std::size_t>(i)]);
    }

    struct FastEnumerator {
        const ListCollection* owner;
        std::int32_t i = -1;
        // Count is read again on each step, so items appended during the walk are visited too.
        // Slots that are not a T1 still count as steps, and Current gives null for them.
        bool MoveNext() { return ++i < owner->Count(); }
        T1* Current() const { return (*owner)[i]; }
    };
    FastEnumerator GetEnumerator() const { return FastEnumerator{this}; }

private:
    PooledList<T2*> configs;
};

}  // namespace TK::GameBase

namespace TK::DataStructures {

// One key to a list of values; the lists belong to the dictionary. Keys keep
// their first-insertion order when enumerated.
template <class TKey, class TValue>
class OneToListDictionary {
public:
    // A lookup of a new key stores an empty list under it.
    std::vector<TValue>& operator[](const TKey& key) {
        // The index maps a key to its position in entries_. A new key takes the current size as
        // its position just before its entry is appended, so the two containers must change
        // together. The returned reference is good only until another new key is added, as that
        // may move the entries.
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::vector<TValue>{});
        return entries_.back().second;
    }
    void Add(const TKey& key, TValue value) { (*this)[key].push_back(std::move(value)); }
    // Stores a copy of `values`; passing the key's own list keeps its content.
    void Set(const TKey& key, const std::vector<TValue>& values) {
        // The copy comes first because values may be a list inside this dictionary: in Set(2,
        // d[1]), adding key 2 can move the entries and leave values dangling.
        std::vector<TValue> copy(values);
        (*this)[key] = std::move(copy);
    }
    bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }
    void Clear() {
        index_.clear();
        entries_.clear();
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::size_t Count() const { return entries_.size(); }

private:
    std::unordered_map<TKey, std::size_t> index_;
    std::vector<std::pair<TKey, std::vector<TValue>>> entries_;
};

}  // namespace TK::DataStructures

namespace TK {

template <class T1, class T2, class T3>
class Tuple {
public:
    Tuple() = default;
    Tuple(T1 a, T2 b, T3 c) : Value1(std::move(a)), Value2(std::move(b)), Value3(std::move(c)) {}
    T1 Value1{};
    T2 Value2{};
    T3 Value3{};
    bool operator==(const Tuple& o) const { return Value1 == o.Value1 && Value2 == o.Value2 && Value3 == o.Value3; }
    std::size_t GetHashCode() const {
        // XOR ignores order, so with equal types (1, 2, 3) and (3, 2, 1) share a hash code;
        // operator== tells them apart.
        return std::hash<T1>{}(Value1) ^ std::hash<T2>{}(Value2) ^ std::hash<T3>{}(Value3);
    }
};

// A lazily made process-wide instance; every read takes the type's lock.
template <class T>
class Singleton {
public:
    // The lock covers only the lookup and creation, not later use of the object. The pointer stays
    // valid until SetInstance replaces the instance.
    static T* Instance() {
        std::lock_guard lock(Mutex());
        if (!Slot()) Slot() = std::make_unique<T>();
        return Slot().get();
    }
    // Replaces the instance; null lets the next read make a new one.
    static void SetInstance(std::unique_ptr<T> instance) {
        std::lock_guard lock(Mutex());
        Slot() = std::move(instance);
    }

private:
    // T's constructor and destructor run while this lock is held. Being recursive, it lets code in
    // them take the lock again on the same thread without deadlock.
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
    // A function-local static gives each T its own slot, built on first use and so independent of
    // static initialization order.
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace TK

namespace TK::GameBase {

// 32-bit arithmetic that wraps around like the game's hash codes expect.
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined, so the product is taken in unsigned arithmetic, modulo 2^32,
    // and cast back. WrapMul(65536, 65536) is 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    // Same detour through unsigned: 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Int2 names Int3 in its conversions, whose bodies have to wait until Int3 is complete.
struct Int3;

struct Int2 {
    std::int32_t x = 0, y = 0;
    constexpr Int2() = default;
    constexpr Int2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr Int2 operator+(Int2 o) const { return {WrapAdd(x, o.x), WrapAdd(y, o.y)}; }
    constexpr Int2 operator-(Int2 o) const { return {WrapAdd(x, -o.x), WrapAdd(y, -o.y)}; }
    constexpr bool operator==(const Int2&) const = default;
    // Widening comes before the multiplication: 50000 squared is 2500000000, already too large for
    // 32 bits.
    constexpr std::int64_t sqrMagnitudeLong() const { return std::int64_t(x) * x + std::int64_t(y) * y; }
    static constexpr std::int64_t DotLong(Int2 a, Int2 b) { return std::int64_t(a.x) * b.x + std::int64_t(a.y) * b.y; }
    static constexpr Int2 Min(Int2 a, Int2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Int2 Max(Int2 a, Int2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // r quarter turns counter-clockwise.
    static constexpr Int2 Rotate(Int2 v, int r) {
        // The remainder keeps the sign of r in C++, so 4 is added to bring it into 0..3. For r =
        // -1 this gives 3, which turns (1, 0) into (0, -1), one step clockwise.
        switch (((r % 4) + 4) % 4) {
            case 1: return {-v.y, v.x};
            case 2: return {-v.x, -v.y};
            case 3: return {v.y, -v.x};
            default: return v;
        }
    }
    static Int2 FromInt3XZ(const Int3& o);
    Int3 ToInt3XZ() const;
    // Each component has its own multiplier, so (1, 2) and (2, 1) get different codes.
    constexpr std::int32_t GetHashCode() const { return WrapAdd(WrapMul(x, 49157), WrapMul(y, 98317)); }
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

struct Int3 {
    static constexpr std::int32_t Precision = 1000;
    static constexpr float FloatPrecision = 1000.0f;
    static constexpr float PrecisionFactor = 0.001f;

    std::int32_t x = 0, y = 0, z = 0;
    constexpr Int3() = default;
    constexpr Int3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    // From world units: thousandths, rounded to nearest even.
    static Int3 FromFloat(float fx, float fy, float fz) {
        // Going through 64 bits keeps the conversion defined when the result exceeds 32 bits:
        // 3000000 units are 3000000000 thousandths, which wraps to -1294967296.
        auto conv = [](float v) { return static_cast<std::int32_t>(static_cast<std::int64_t>(std::nearbyint(v * FloatPrecision))); };
        return {conv(fx), conv(fy), conv(fz)};
    }
    void ToFloat(float& fx, float& fy, float& fz) const {
        fx = x * PrecisionFactor, fy = y * PrecisionFactor, fz = z * PrecisionFactor;
    }
    constexpr Int3 operator+(Int3 o) const { return {WrapAdd(x, o.x), WrapAdd(y, o.y), WrapAdd(z, o.z)}; }
    constexpr Int3 operator-(Int3 o) const { return {WrapAdd(x, -o.x), WrapAdd(y, -o.y), WrapAdd(z, -o.z)}; }
    constexpr Int3 operator-() const { return {-x, -y, -z}; }
    // An int factor selects this exact, wrapping form; a floating-point factor selects the
    // rounding one below.
    constexpr Int3 operator*(std::int32_t k) const { return {WrapMul(x, k), WrapMul(y, k), WrapMul(z, k)}; }
    Int3 operator*(double k) const {
        // Halves round away from zero, unlike FromFloat: 5 * 0.5 is 2.5 and becomes 3, and -5
        // becomes -3.
        return {std::int32_t(std::round(x * k)), std::int32_t(std::round(y * k)), std::int32_t(std::round(z * k))};
    }
    // k must not be zero. The division is done in float, so components beyond 2^24 may lose low
    // digits before rounding.
    Int3 operator/(float k) const {
        return {std::int32_t(std::round(x / k)), std::int32_t(std::round(y / k)), std::int32_t(std::round(z / k))};
    }
    constexpr bool operator==(const Int3&) const = default;
    // Any index other than 0 and 1 reaches z; there is no range check.
    std::int32_t& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    // Wraps in 32 bits: (50000, 0, 0) with itself gives -1794967296, where DotLong gives
    // 2500000000.
    static constexpr std::int32_t Dot(Int3 a, Int3 b) {
        return WrapAdd(WrapAdd(WrapMul(a.x, b.x), WrapMul(a.y, b.y)), WrapMul(a.z, b.z));
    }
    static constexpr std::int64_t DotLong(Int3 a, Int3 b) {
        return std::int64_t(a.x) * b.x + std::int64_t(a.y) * b.y + std::int64_t(a.z) * b.z;
    }
    // In radians. Both vectors must have a length, since a zero vector makes this 0/0 and the
    // result NaN.
    static float Angle(Int3 a, Int3 b) {
        return float(std::acos(double(DotLong(a, b)) / (a.magnitude() * b.magnitude())));
    }
    // Lengths are in thousandths, except worldMagnitude: (3000, 4000, 0) has magnitude 5000 and
    // worldMagnitude 5.
    double magnitude() const { return std::sqrt(double(sqrMagnitudeLong())); }
    float sqrMagnitude() const { return float(sqrMagnitudeLong()); }
    constexpr std::int64_t sqrMagnitudeLong() const { return DotLong(*this, *this); }
    std::int32_t costMagnitude() const { return std::int32_t(std::nearbyint(magnitude())); }
    float worldMagnitude() const { return float(magnitude() * PrecisionFactor); }
    // A quarter turn in the XZ plane that leaves y alone: (1, 0, 0) becomes (0, 0, -1). It is
    // perpendicular to the input only when y is 0.
    constexpr Int3 Normal2D() const { return {z, y, -x}; }
    constexpr std::int32_t GetHashCode() const {
        return WrapMul(x, 73856093) ^ WrapMul(y, 19349663) ^ WrapMul(z, 83492791);
    }
    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

// Drops the height, so a round trip through Int2 comes back with y = 0.
inline Int2 Int2::FromInt3XZ(const Int3& o) { return {o.x, o.z}; }
inline Int3 Int2::ToInt3XZ() const { return {x, 0, y}; }

// A reusable text builder that caches its last text until the next change.
class StringFast {
public:
    explicit StringFast(std::size_t initialCapacity = 32) { m_buffer.reserve(initialCapacity); }
    StringFast& Clear() { return Touch([&] { m_buffer.clear(); }); }
    StringFast& Append(std::string_view text) { return Touch([&] { m_buffer.append(text); }); }
    // The temporary string lives until the full expression ends, after its characters have been
    // copied.
    StringFast& Append(std::int64_t value) { return Append(std::string_view(std::to_string(value))); }
    StringFast& Append(double value);
    template <class... Ts>
    StringFast& Set(const Ts&... values) {
        // Clearing comes first, so no argument may view this builder's own text. The values are
        // then appended left to right. Integers must be std::int64_t, because a plain int fits the
        // integer and double overloads equally well and does not compile.
        Clear();
        (Append(values), ...);
        return *this;
    }
    StringFast& Replace(std::string_view oldText, std::string_view newText);
    bool IsEmpty() const { return m_buffer.empty(); }
    // Whether `control` differs from the value given last time; remembers it.
    bool IsModified(std::int64_t control) {
        // The flag makes the first call report a change even when control is 0, the stored
        // default. Editing or clearing the text does not reset it.
        const bool changed = !m_hasControl || control != m_valueControlInt;
        m_hasControl = true;
        m_valueControlInt = control;
        return changed;
    }
    // Returns the live buffer, so the text behind the reference changes with the next edit; copy
    // it to keep it.
    const std::string& ToString() const { return m_buffer; }

private:
    template <class F>
    StringFast& Touch(F&& f) {
        // Runs the edit at once and returns the builder, which is what lets calls be chained.
        f();
        return *this;
    }
    std::string m_buffer;
    bool m_hasControl = false;
    std::int64_t m_valueControlInt = 0;
};

}  // namespace TK::GameBase
