#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace Engine {

class GameObject;

// The tag of a game object ("GameController", "Music", "Player", ...), held as a small
// component so that Instantiate copies it with the object. Objects without one are "Untagged".
// Found by tag: objects active in the hierarchy, in the order their tag was enabled.
class Tag : public Component {
    ENGINE_TYPE(Tag, Component)

public:
    static void DescribeType(TypeBuilder<Tag>& t);

    static constexpr std::string_view kUntagged = "Untagged";

    const std::string& Value() const { return tag; }

    std::string tag{kUntagged};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The object's tag ("Untagged" when none was set).
const std::string& GetTag(const GameObject& go);
// Sets (or, with "Untagged" or empty, clears) the object's tag.
void SetTag(GameObject& go, std::string_view tag);
bool CompareTag(const GameObject& go, std::string_view tag);
bool CompareTag(const Component& component, std::string_view tag);
// The first object active in the hierarchy with the tag; null when none.
GameObject* FindWithTag(std::string_view tag);
// Every object active in the hierarchy with the tag.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace Engine
