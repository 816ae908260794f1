#pragma once

// Stateless helpers over lists. A missing list (null pointer) reads as an empty one and
// the answers fall back to the element type's default; the few preconditions (indices in
// range, a non-empty list for RandomAndDelete) are argument errors when broken.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"

namespace TK::Extensions {

namespace Detail {
template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value ? ElementText(*value) : std::string("null");
    } else {
        return Engine::FormatValue(value);
    }
}
template <class T>
bool IsNothing(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}
}  // namespace Detail

struct ListExtensions {
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    template <class T, std::size_t N>
    static bool IsNullOrEmpty(const T (&)[N]) {
        return N == 0;
    }

    template <class T>
    static T First(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->front();
    }
    template <class T>
    static T First(const std::vector<T>& list) {
        return First(&list);
    }
    template <class T>
    static T LastOne(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->back();
    }
    template <class T>
    static T LastOne(const std::vector<T>& list) {
        return LastOne(&list);
    }

    // The element at a random index in [0, Count).
    template <class T>
    static T Random(const std::vector<T>* list) {
        if (IsNullOrEmpty(list)) return T{};
        return (*list)[static_cast<std::size_t>(Rng().Range(0, Count(*list)))];
    }
    template <class T>
    static T Random(const std::vector<T>& list) {
        return Random(&list);
    }

    // Takes a random element out of the list; an empty or missing list is an argument error.
    template <class T>
    static T RandomAndDelete(std::vector<T>* list) {
        if (IsNullOrEmpty(list)) throw std::invalid_argument("RandomAndDelete on an empty list");
        const auto i = static_cast<std::size_t>(Rng().Range(0, Count(*list)));
        T value = std::move((*list)[i]);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        return value;
    }
    template <class T>
    static T RandomAndDelete(std::vector<T>& list) {
        return RandomAndDelete(&list);
    }

    // n distinct positions in the order drawn, in a list from ListPool<T> the caller releases;
    // the whole list (in order) when it has fewer than n; nothing (null) for a missing or empty one.
    template <class T>
    static GameBase::PooledList<T> RandomPick(const std::vector<T>* list, std::int32_t n) {
        if (IsNullOrEmpty(list)) return {};
        GameBase::PooledList<T> result = GameBase::ListPool<T>::Claim(n);
        if (Count(*list) < n) {
            result->assign(list->begin(), list->end());
            return result;
        }
        GameBase::PooledList<T> working = GameBase::ListPool<T>::Claim(Count(*list));
        working->assign(list->begin(), list->end());
        for (std::int32_t k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(Rng().Range(0, Count(*working)));
            result->push_back((*working)[i]);
            working->erase(working->begin() + static_cast<std::ptrdiff_t>(i));
        }
        return result;
    }
    template <class T>
    static GameBase::PooledList<T> RandomPick(const std::vector<T>& list, std::int32_t n) {
        return RandomPick(&list, n);
    }

    // In place, the game's own shuffle (see Engine::Random::Shuffle).
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        Rng().Shuffle(list);
        return list;
    }

    // Both indices must be in range (std::out_of_range otherwise).
    template <class T>
    static void Swap(std::vector<T>& list, std::int32_t index1, std::int32_t index2) {
        if (index1 < 0 || index2 < 0) throw std::out_of_range("Swap: negative index");
        using std::swap;
        swap(list.at(static_cast<std::size_t>(index1)), list.at(static_cast<std::size_t>(index2)));
    }

    template <class T, class U>
    static bool AddNoDuplicate(std::vector<T>& list, U&& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return false;
        list.push_back(std::forward<U>(value));
        return true;
    }
    template <class T, class U>
    static void AddNullSkipped(std::vector<T>& list, U&& value) {
        if (!Detail::IsNothing(value)) list.push_back(std::forward<U>(value));
    }

    template <class T>
    static void RemoveLast(std::vector<T>* list) {
        if (!IsNullOrEmpty(list)) list->pop_back();
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        RemoveLast(&list);
    }
    // Swaps the element with the last and removes the last (the order changes); an index
    // outside [0, Count) changes nothing.
    template <class T>
    static void FastRemoveAt(std::vector<T>* list, std::int32_t index) {
        if (IsNullOrEmpty(list) || index < 0 || index >= Count(*list)) return;
        auto i = static_cast<std::size_t>(index);
        if (i + 1 != list->size()) (*list)[i] = std::move(list->back());
        list->pop_back();
    }
    template <class T>
    static void FastRemoveAt(std::vector<T>& list, std::int32_t index) {
        FastRemoveAt(&list, index);
    }
    template <class T>
    static void FastRemove(std::vector<T>* list, const T& item) {
        if (Detail::IsNothing(item) || IsNullOrEmpty(list)) return;
        auto it = std::find(list->begin(), list->end(), item);
        if (it != list->end()) FastRemoveAt(list, static_cast<std::int32_t>(it - list->begin()));
    }
    template <class T>
    static void FastRemove(std::vector<T>& list, const T& item) {
        FastRemove(&list, item);
    }

    // Inserts before the first element for which onCompare(target, element) is true;
    // appends when none is.
    template <class T, class F>
    static void InsertByCompare(std::vector<T>& list, T target, F&& onCompare) {
        auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return onCompare(target, e); });
        list.insert(it, std::move(target));
    }

    // A missing or empty source leaves `filtered` untouched; a missing predicate points
    // `filtered` at the source itself; otherwise the accepted elements are appended to the
    // list `filtered` points at.
    template <class T>
    static void Filter(std::vector<T>* list, std::vector<T>*& filtered,
                       const std::function<bool(const T&)>& predicate) {
        if (IsNullOrEmpty(list)) return;
        if (!predicate) {
            filtered = list;
            return;
        }
        if (!filtered) throw std::invalid_argument("Filter: no list to append to");
        Filter(*list, *filtered, predicate);
    }
    // Appends the accepted elements to `filtered`; the source may be `filtered` itself.
    template <class T, class Pred>
    static void Filter(const std::vector<T>& list, std::vector<T>& filtered, Pred&& predicate) {
        const std::size_t count = list.size();  // appending to the source must not walk what is appended
        for (std::size_t i = 0; i < count; ++i) {
            if (predicate(list[i])) {
                T copy = list[i];  // the append may move the source's storage
                filtered.push_back(std::move(copy));
            }
        }
    }

    template <class T, class Pred>
    static bool TrueForAny(const std::vector<T>* list, Pred&& predicate) {
        if (IsNullOrEmpty(list)) return false;
        return std::any_of(list->begin(), list->end(), predicate);
    }
    template <class T, class Pred>
    static bool TrueForAny(const std::vector<T>& list, Pred&& predicate) {
        return TrueForAny(&list, std::forward<Pred>(predicate));
    }

    // Each element by index from the last down; the callback may remove the element it got
    // (it receives a copy).
    template <class T, class F>
    static void ReverseForEach(std::vector<T>& list, F&& callback) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (i >= list.size()) continue;
            T element = list[i];
            callback(element);
        }
    }

    // Drops every element equal to the one right before it (adjacent repeats only).
    template <class T>
    static void RemoveDuplicates(std::vector<T>& list) {
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }

    // An array of exactly Count elements from ArrayPool<T>, filled in order.
    template <class T>
    static PooledArray<T> ToArrayFromPool(const std::vector<T>& list) {
        PooledArray<T> array = ArrayPool<T>::ClaimWithExactLength(Count(list));
        std::copy(list.begin(), list.end(), array.Data());
        return array;
    }
    // Empties the list, keeping its capacity.
    template <class T>
    static void ClearFast(std::vector<T>& list) {
        GameBase::ClearFast(list);
    }
    template <class T>
    static void ReleaseToPool(GameBase::PooledList<T>& list) {
        list.Release();
    }

    // "null", "[]", "[7]", or "[(2)7, 8, ]".
    template <class T>
    static std::string ListToString(const std::vector<T>* list) {
        if (!list) return "null";
        if (list->empty()) return "[]";
        if (list->size() == 1) {
            std::string one = "[";
            one += Detail::ElementText(list->front());
            return one += ']';
        }
        std::string out = "[(" + std::to_string(list->size()) + ")";
        for (const T& e : *list) out += Detail::ElementText(e) + ", ";
        return out + "]";
    }
    template <class T>
    static std::string ListToString(const std::vector<T>& list) {
        return ListToString(&list);
    }

private:
    static Engine::Random& Rng() { return Engine::Random::Global(); }
    template <class T>
    static std::int32_t Count(const std::vector<T>& list) {
        return static_cast<std::int32_t>(list.size());
    }
};

}  // namespace TK::Extensions

namespace TK {

// The second home of the two list helpers the pools use.
struct ListExtensions {
    template <class T>
    static void ClearFast(std::vector<T>& list) {
        GameBase::ClearFast(list);
    }
    template <class T>
    static PooledArray<T> ToArrayFromPool(const std::vector<T>& list) {
        return Extensions::ListExtensions::ToArrayFromPool(list);
    }
};

}  // namespace TK
