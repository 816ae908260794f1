/*
 * Gives objects a text tag and finds objects by it. Enabled Tag components sit in a static list in
 * enable order, and both searches walk that list. Reading or comparing a tag goes to the object's
 * own component instead, so it works on inactive objects too.
 */
#include "platform/world/Tag.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Tag);

namespace {
std::vector<Ref<Tag>>& Enabled() {
    static std::vector<Ref<Tag>> tags;
    return tags;
}
const std::string& Untagged() {
    // Static storage lets GetTag return a reference even for an object without a component.
    static const std::string untagged(Tag::kUntagged);
    return untagged;
}
}  // namespace

void Tag::DescribeType(TypeBuilder<Tag>& t) {
    t.Field("tag", &Tag::tag);
}

void Tag::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Tag>& r) { return !r.Get(); });
    list.emplace_back(this);
}

void Tag::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Tag>& r) { return !r.Get() || r == this; });
}

const std::string& GetTag(const GameObject& go) {
    const Tag* t = go.GetComponent<Tag>();
    return t && !t->tag.empty() ? t->tag : Untagged();
}

void SetTag(GameObject& go, std::string_view tag) {
    Tag* t = go.GetComponent<Tag>();
    if (tag.empty()) tag = Tag::kUntagged;
    if (!t) {
        // Clearing adds no component; an existing one stays and holds "Untagged".
        if (tag == Tag::kUntagged) return;
        t = &go.AddComponent<Tag>();
    }
    t->tag = std::string(tag);
}

bool CompareTag(const GameObject& go, std::string_view tag) {
    return GetTag(go) == tag;
}

bool CompareTag(const Component& component, std::string_view tag) {
    return CompareTag(component.GetGameObject(), tag);
}

GameObject* FindWithTag(std::string_view tag) {
    for (const Ref<Tag>& ref : Enabled()) {
        const Tag* t = ref.Get();
        // Only objects with a Tag component can match, so searching for "Untagged" misses objects
        // that never had one.
        if (t && t->IsActiveAndEnabled() && t->tag == tag) return &t->GetGameObject();
    }
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const Ref<Tag>& ref : Enabled()) {
        const Tag* t = ref.Get();
        if (t && t->IsActiveAndEnabled() && t->tag == tag) out.push_back(&t->GetGameObject());
    }
    return out;
}

}  // namespace Engine
