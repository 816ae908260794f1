#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/logging/TKLog.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"

namespace UGUIExtend {

// Marks a member for UIPackage::InjectAll. An empty name means the member's own name.
struct UIAttribute {
    std::string name;
    int index = -1;            // -1: the first match; otherwise the match at that position
    bool warn = true;          // log when nothing is found
    bool findByName = false;   // look the name up as an object path under the package
    bool findInactive = false;
};

class UIPackage;

// What InjectAll fills and binds on a target of class T, declared by T itself:
//   static void DescribeUI(UGUIExtend::UIBinder<MyScreen>& b) {
//       b.Field("closeButton", &MyScreen::closeButton, {.name = "Close"});
//       b.Method("OnClose", &MyScreen::OnClose, {.name = "Close"});
//   }
// Fields are Engine::Ref<Component class> or std::vector of them; methods take nothing (a click
// handler on the button found). A member that finds nothing logs "<package>/<name> No Find!".
template <class T>
class UIBinder {
public:
    UIBinder(UIPackage& package, T& target) : package_(package), target_(target) {}

    template <class C>
    UIBinder& Field(std::string_view memberName, Engine::Ref<C> T::*member, UIAttribute marker = {});
    template <class C>
    UIBinder& Field(std::string_view memberName, std::vector<Engine::Ref<C>> T::*member, UIAttribute marker = {});
    UIBinder& Method(std::string_view memberName, void (T::*method)(), UIAttribute marker = {});

private:
    UIPackage& package_;
    T& target_;
};

// The named parts of one template: its buttons, texts and listed extra components, by object name.
// The table is built by RefreshDatas (an editor step), stored as two parallel arrays with the
// template, and rebuilt from them when a copy wakes.
class UIPackage : public Engine::Component {
    ENGINE_TYPE(UIPackage, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIPackage>& t);

    // Stored with the template; pair i belongs together.
    std::vector<std::string> names;
    std::vector<Engine::Ref<Engine::Component>> components;
    // Set in the editor: extra parts registered under their objects' names.
    std::vector<Engine::Ref<Engine::Component>> customComponents;

    // A single entry answers whatever type is asked; a type only matters when several components
    // share a name (then it must be their exact class). Null type: the first one added.
    Engine::Component* Get(std::string_view name, const Engine::TypeInfo* type = nullptr) const;
    std::vector<Engine::Component*> GetAll(std::string_view name, const Engine::TypeInfo* type = nullptr) const;
    template <class C>
    C* Get(std::string_view name) const {
        return dynamic_cast<C*>(Get(name, &Engine::TypeOf<C>()));
    }
    template <class C>
    std::vector<C*> GetAll(std::string_view name) const {
        std::vector<C*> out;
        for (Engine::Component* c : GetAll(name, &Engine::TypeOf<C>())) {
            if (auto* typed = dynamic_cast<C*>(c)) out.push_back(typed);
        }
        return out;
    }
    Engine::Component* operator[](std::string_view name) const { return Get(name); }

    // "a/b/c" below the package; the found object's component of the type (or a subclass).
    Engine::Component* FindByPath(std::string_view path, const Engine::TypeInfo& type, bool includeInactive) const;
    template <class C>
    C* FindByPath(std::string_view path, bool includeInactive = false) const {
        return dynamic_cast<C*>(FindByPath(path, Engine::TypeOf<C>(), includeInactive));
    }

    // Rebuilds the table from the object tree and stores it in the arrays.
    void RefreshDatas();
    // Rebuilds the table from the stored arrays (done when the component wakes).
    void LoadStored();
    // Flattens the table into the stored arrays.
    void Store();

    // Fills the fields and binds the methods the target's own class declares in DescribeUI.
    template <class T>
    void InjectAll(T& target) {
        if constexpr (requires(UIBinder<T>& b) { { &T::DescribeUI } -> std::same_as<void (*)(UIBinder<T>&)>; }) {
            UIBinder<T> binder(*this, target);
            T::DescribeUI(binder);
        }
    }

    void ChangeGameObjectName() {}

    // The lookup a marked member makes; logs "<package>/<name> No Find!" when it finds nothing
    // and the marker asks for warnings.
    std::vector<Engine::Component*> Find(const UIAttribute& marker, std::string_view memberName,
                                         const Engine::TypeInfo& type, bool all) const;

protected:
    void Awake() override { LoadStored(); }

private:
    struct Slot {
        Engine::Ref<Engine::Component> one;
        std::vector<Engine::Ref<Engine::Component>> many;
        bool isArray = false;
    };
    struct Entry {
        bool isMap = false;
        Engine::Ref<Engine::Component> single;
        std::vector<std::pair<const Engine::TypeInfo*, Slot>> byType;  // insertion order
    };
    struct Found {
        Engine::Component* one = nullptr;
        const std::vector<Engine::Ref<Engine::Component>>* many = nullptr;
    };

    void AddData(const std::string& name, Engine::Component* c);
    void AddDataFromChildren(Engine::GameObject& go, const std::unordered_set<const Engine::Component*>& custom);
    Found RawGet(std::string_view name, const Engine::TypeInfo* type) const;
    static Found FromSlot(const Slot& slot);

    std::vector<std::pair<std::string, Entry>> objects;
    std::unordered_map<std::string, std::size_t> index;
};

template <class T>
template <class C>
UIBinder<T>& UIBinder<T>::Field(std::string_view memberName, Engine::Ref<C> T::*member, UIAttribute marker) {
    auto found = package_.Find(marker, memberName, Engine::TypeOf<C>(), marker.index >= 0);
    const std::size_t at = marker.index >= 0 ? std::size_t(marker.index) : 0;
    C* typed = at < found.size() ? dynamic_cast<C*>(found[at]) : nullptr;
    target_.*member = typed;
    return *this;
}

template <class T>
template <class C>
UIBinder<T>& UIBinder<T>::Field(std::string_view memberName, std::vector<Engine::Ref<C>> T::*member,
                                UIAttribute marker) {
    std::vector<Engine::Ref<C>> out;
    for (Engine::Component* c : package_.Find(marker, memberName, Engine::TypeOf<C>(), true)) {
        if (C* typed = dynamic_cast<C*>(c)) out.emplace_back(typed);
    }
    if (!out.empty()) target_.*member = std::move(out);
    return *this;
}

template <class T>
UIBinder<T>& UIBinder<T>::Method(std::string_view memberName, void (T::*method)(), UIAttribute marker) {
    auto found = package_.Find(marker, memberName, Engine::TypeOf<Engine::Button>(), false);
    auto* button = found.empty() ? nullptr : dynamic_cast<Engine::Button*>(found[0]);
    if (!button) return *this;
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        Engine::Ref<T> ref(&target_);
        button->onClick.AddListener([ref, method] {
            if (T* t = ref.Get()) (t->*method)();
        });
    } else {
        T* target = &target_;
        button->onClick.AddListener([target, method] { (target->*method)(); });
    }
    return *this;
}

// Makes a fresh copy of a template under itself when it wakes, replacing its children. The copy
// goes through InstantiateTemplate (so the container sees it) and is named exactly like the
// template; the old children are destroyed at the end of the frame.
class PrefabLoader : public Engine::Component {
    ENGINE_TYPE(PrefabLoader, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<PrefabLoader>& t);

    Engine::Ref<Engine::GameObject> source;
    bool autoLoad = true;
    Engine::Ref<Engine::GameObject> mChild;

    // Without a source nothing happens and the children stay.
    void Load();
    // Destroys every child, the last first, at the end of the frame.
    static void RemoveAllChildren(Engine::GameObject& parent);

protected:
    void Awake() override {
        if (autoLoad) Load();
    }
};

}  // namespace UGUIExtend
