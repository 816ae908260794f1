#pragma once

// One selected item of a list, with select and unselect callbacks: the dress-up screens bind one
// per kind in their container. Selecting the selected item again clears the selection instead.
//
// The callbacks are per-object events (platform/core/Event.h): a row adds its own method and
// removes it by the same pair, or keeps the token of a lambda. The selector holds the item by
// pointer; the item (a config record) outlives it. Main thread only.

#include <utility>

#include "platform/core/Event.h"

namespace Brevant::UI::Shop {

template <class T>
class ListSelector {
public:
    using SelectEvent = Engine::Event<const T*>;
    using UnSelectEvent = Engine::Event<>;

    const T* SelectedItem() const { return selectedItem_; }

    // The selected item (or nothing) clears the selection; another is stored and announced.
    void Select(const T* item) {
        if (item == selectedItem_) {
            UnSelect();
            return;
        }
        selectedItem_ = item;
        actOnSelect_.Invoke(item);
    }
    void UnSelect() {
        selectedItem_ = nullptr;
        actOnUnSelect_.Invoke();
    }

    template <class... A>
    Engine::EventHandlerId AddSelectListener(A&&... handler) {
        return actOnSelect_.Add(std::forward<A>(handler)...);
    }
    template <class... A>
    bool RemoveSelectListener(A&&... handler) {
        return actOnSelect_.Remove(std::forward<A>(handler)...);
    }
    template <class... A>
    Engine::EventHandlerId AddUnSelectListener(A&&... handler) {
        return actOnUnSelect_.Add(std::forward<A>(handler)...);
    }
    template <class... A>
    bool RemoveUnSelectListener(A&&... handler) {
        return actOnUnSelect_.Remove(std::forward<A>(handler)...);
    }

private:
    const T* selectedItem_ = nullptr;
    SelectEvent actOnSelect_;
    UnSelectEvent actOnUnSelect_;
};

}  // namespace Brevant::UI::Shop
