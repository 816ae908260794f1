/*
 * Keeps a table from object names to components and answers lookups from it. RefreshDatas fills
 * the table from the object tree through AddData, and Store flattens it into the saved arrays;
 * LoadStored goes the other way, replaying the arrays through AddData. Lookups pass through
 * RawGet, and Find picks between the table and a path walk for the members being injected. The
 * entries in objects keep their insertion order while index maps a name to its position there, so
 * the two must be cleared and extended together. PrefabLoader is separate and swaps its children
 * for a copy of a template.
 */
#include "framework/uipackage/UIPackage.h"

#include "platform/content/TemplateLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/text/Text.h"

namespace UGUIExtend {

void UIPackage::DescribeType(Engine::TypeBuilder<UIPackage>& t) {
    t.Field("names", &UIPackage::names)
        .Field("components", &UIPackage::components)
        .Field("customComponents", &UIPackage::customComponents);
}

// An entry grows in steps. Adding a Button, a Text and another Button under one name gives first a
// single Button, then one slot per class, then a Button slot that holds an array of two.
void UIPackage::AddData(const std::string& name, Engine::Component* c) {
    if (!c) return;
    auto it = index.find(name);
    if (it == index.end()) {
        // The size is read before the append, so it is the new entry's position. A position stays
        // valid when objects reallocates, where a pointer would not.
        index.emplace(name, objects.size());
        Entry e;
        e.single = c;
        objects.emplace_back(name, std::move(e));
        return;
    }
    Entry& entry = objects[it->second].second;
    if (!entry.isMap) {
        Engine::Component* first = entry.single.Get();
        if (!first) return;  // a name whose first part is gone takes no more
        entry.isMap = true;
        Slot slot;
        slot.one = first;
        entry.byType.emplace_back(&first->GetType(), std::move(slot));
        entry.single = nullptr;
    }
    const Engine::TypeInfo* type = &c->GetType();
    // Slots are matched by exact class, so a subclass of Button gets a slot of its own.
    for (auto& [t, slot] : entry.byType) {
        if (t != type) continue;
        if (slot.isArray) {
            slot.many.emplace_back(c);
        } else if (Engine::Component* one = slot.one.Get()) {
            slot.many = {one, c};
            slot.one = nullptr;
            slot.isArray = true;
        }
        return;
    }
    Slot slot;
    slot.one = c;
    entry.byType.emplace_back(type, std::move(slot));
}

void UIPackage::RefreshDatas() {
    objects.clear();
    index.clear();
    std::unordered_set<const Engine::Component*> custom;
    // Custom parts go in ahead of the walk, so they come first under their names; the set stops
    // the walk from adding the same button or text again.
    for (const auto& ref : customComponents) {
        if (Engine::Component* c = ref.Get()) {
            custom.insert(c);
            AddData(c->GetGameObject().GetName(), c);
        }
    }
    AddDataFromChildren(GetGameObject(), custom);
    Store();
}

// Buttons are added before texts, whatever their order on the object, so an untyped lookup on an
// object with both gives the button. The casts let subclasses in too.
void UIPackage::AddDataFromChildren(Engine::GameObject& go, const std::unordered_set<const Engine::Component*>& custom) {
    const std::string& name = go.GetName();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        auto* button = dynamic_cast<Engine::Button*>(&go.GetComponentAt(i));
        if (button && !custom.contains(button)) AddData(name, button);
    }
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        auto* text = dynamic_cast<Engine::Text*>(&go.GetComponentAt(i));
        if (text && !custom.contains(text)) AddData(name, text);
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        Engine::GameObject& child = go.GetChild(i);
        if (UIPackage* nested = child.GetComponent<UIPackage>()) {
            AddData(child.GetName(), nested);  // a nested package keeps its own parts
            continue;
        }
        AddDataFromChildren(child, custom);
    }
}

// Writes parts grouped by class within each name: Button, Text, Button is stored as Button,
// Button, Text. Replaying that through AddData restores the same class order and the same order
// within each class. Parts that are gone are skipped.
void UIPackage::Store() {
    names.clear();
    components.clear();
    for (const auto& [name, entry] : objects) {
        if (!entry.isMap) {
            if (entry.single.Get()) {
                names.push_back(name);
                components.push_back(entry.single);
            }
            continue;
        }
        for (const auto& [type, slot] : entry.byType) {
            if (!slot.isArray) {
                if (slot.one.Get()) {
                    names.push_back(name);
                    components.push_back(slot.one);
                }
                continue;
            }
            for (const auto& c : slot.many) {
                if (!c.Get()) continue;
                names.push_back(name);
                components.push_back(c);
            }
        }
    }
}

void UIPackage::LoadStored() {
    objects.clear();
    index.clear();
    const std::size_t n = std::min(names.size(), components.size());
    if (names.size() != components.size()) {
        TK::TKLog::LogWarning(this, "[UIPackage]{0}: {1} names for {2} parts; the extra ones are left out",
                              GetGameObject().GetName(), names.size(), components.size());
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = names[i];
        Engine::Component* c = components[i].Get();
        if (!c) {
            // Keeps the rule that a name whose first part is empty takes no further parts.
            if (!index.contains(name)) {
                // The default Entry is not a map and has an empty single, the state in which
                // AddData turns down later parts of that name.
                index.emplace(name, objects.size());
                objects.emplace_back(name, Entry{});
            }
            continue;
        }
        AddData(name, c);
    }
}

UIPackage::Found UIPackage::FromSlot(const Slot& slot) {
    Found f;
    if (slot.isArray) {
        f.many = &slot.many;
    } else {
        f.one = slot.one.Get();
    }
    return f;
}

// A name with one part returns it without looking at the type, so typed callers must still cast.
// An array result points into the table and is valid only until the table is rebuilt.
UIPackage::Found UIPackage::RawGet(std::string_view name, const Engine::TypeInfo* type) const {
    auto it = index.find(std::string(name));
    if (it == index.end()) return {};
    const Entry& entry = objects[it->second].second;
    if (!entry.isMap) return {entry.single.Get(), nullptr};
    if (!type) return entry.byType.empty() ? Found{} : FromSlot(entry.byType.front().second);
    for (const auto& [t, slot] : entry.byType) {
        if (t == type) return FromSlot(slot);
    }
    return {};
}

Engine::Component* UIPackage::Get(std::string_view name, const Engine::TypeInfo* type) const {
    const Found f = RawGet(name, type);
    if (f.many) {
        for (const auto& c : *f.many) {
            if (Engine::Component* live = c.Get()) return live;
        }
        return nullptr;
    }
    return f.one;
}

// Dead parts are left out, so positions close up: if the first of three items is gone, index 1
// gives the former third.
std::vector<Engine::Component*> UIPackage::GetAll(std::string_view name, const Engine::TypeInfo* type) const {
    const Found f = RawGet(name, type);
    std::vector<Engine::Component*> out;
    if (f.many) {
        for (const auto& c : *f.many) {
            if (Engine::Component* live = c.Get()) out.push_back(live);
        }
    } else if (f.one) {
        out.push_back(f.one);
    }
    return out;
}

Engine::Component* UIPackage::FindByPath(std::string_view path, const Engine::TypeInfo& type,
                                         bool /*includeInactive*/) const {
    // Our find-child-by-name sees inactive children too, so both lookups are the same walk.
    Engine::GameObject* at = &GetGameObject();
    std::size_t start = 0;
    // For "a/b" the first pass takes "a" and moves start to 2, and the second takes "b" and
    // breaks. The equality lets a path ending in a slash look up one last, empty segment.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        at = at->FindChild(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (!at) return nullptr;
    for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
        Engine::Component& c = at->GetComponentAt(i);
        if (c.GetType().IsA(type)) return &c;
    }
    return nullptr;
}

std::vector<Engine::Component*> UIPackage::Find(const UIAttribute& marker, std::string_view memberName,
                                                const Engine::TypeInfo& type, bool all) const {
    const std::string_view name = marker.name.empty() ? memberName : std::string_view(marker.name);
    std::vector<Engine::Component*> found;
    if (marker.findByName) {
        if (Engine::Component* c = FindByPath(name, type, marker.findInactive)) found.push_back(c);
    } else if (all) {
        found = GetAll(name, &type);
    } else if (Engine::Component* c = Get(name, &type)) {
        found.push_back(c);
    }
    // Three matches have positions 0 to 2, so index 3 counts as missing. The matches are still
    // returned, and the caller has to check its index against the size.
    const bool missing = found.empty() || (marker.index >= 0 && std::size_t(marker.index) >= found.size());
    if (missing && marker.warn) {
        // Names the part that was searched for, so the missing one can be found in the template.
        TK::TKLog::LogWarning(this, "{0}/{1} No Find!", GetGameObject().GetName(), std::string(name));
    }
    return found;
}

void PrefabLoader::DescribeType(Engine::TypeBuilder<PrefabLoader>& t) {
    t.Field("source", &PrefabLoader::source).Field("autoLoad", &PrefabLoader::autoLoad);
    t.Field("mChild", &PrefabLoader::mChild, Engine::FieldFlags::NotSaved);
}

void PrefabLoader::RemoveAllChildren(Engine::GameObject& parent) {
    // The test compares before it decrements, so a parent with no children skips the loop although
    // the counter is unsigned.
    for (std::size_t i = parent.ChildCount(); i-- > 0;) Engine::Destroy(parent.GetChild(i));
}

void PrefabLoader::Load() {
    const Engine::GameObject* prototype = source.Get();
    if (!prototype) return;
    // Must come before the copy is made, or the new copy would be destroyed with the old children.
    // The check for a source comes earlier still, so an empty source leaves the children alone.
    RemoveAllChildren(GetGameObject());
    Engine::GameObject* copy = Engine::InstantiateTemplate(*prototype, &GetGameObject());
    if (!copy) return;
    copy->SetName(prototype->GetName());
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    mChild = copy;
}

}  // namespace UGUIExtend

ENGINE_REGISTER_TYPE(UGUIExtend::UIPackage);
ENGINE_REGISTER_TYPE(UGUIExtend::PrefabLoader);
