/*
 * Couples plain value records with the components that hold them. A record has a target, values
 * with defaults and a non-virtual Apply; the macro generates a container component with a vector
 * of one record type and an Apply that walks it. The containers share the virtual Apply of
 * UISettingContainer, so one reference type can hold any of them, and UISettingContainers builds
 * on that to group them.
 */
#pragma once

// Setting lists: a screen switches groups of objects, colours, sprites and canvas groups in one
// call. Each container applies its entries in list order; UISettingContainers applies its
// containers in list order, so a later one wins where two touch the same object.

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ValueTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
}  // namespace Engine

namespace Brevant::UI::Settings {

class IUISetting {
    ENGINE_TYPE(IUISetting)
    virtual ~IUISetting() = default;
    virtual void Apply() = 0;
};

// The entries are plain authored records; each container knows its own entry class.
struct UISetting {
    // Apply is not virtual: derived records hide it, and a call through UISetting does nothing.
    // Containers therefore store the concrete entry type, which also keeps the entries from being
    // sliced.
    ENGINE_STRUCT(UISetting)
    void Apply() {}
};

struct CanvasGroupSetting : UISetting {
    ENGINE_STRUCT(CanvasGroupSetting, UISetting)
    static void DescribeType(Engine::TypeBuilder<CanvasGroupSetting>& t);
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // The defaults are a state of their own, not "leave unchanged": an untouched entry makes its
    // group opaque, interactable and a target for raycasts.
    float alpha = 1;
    bool interactable = true;
    bool blockRaycast = true;
    void Apply();
};

struct GameObjectSetting : UISetting {
    ENGINE_STRUCT(GameObjectSetting, UISetting)
    static void DescribeType(Engine::TypeBuilder<GameObjectSetting>& t);
    Engine::Ref<Engine::GameObject> gameObject;
    // An entry with only its target set switches the object on; hiding it needs an explicit false.
    bool active = true;
    void Apply();
};

struct GraphicColorSetting : UISetting {
    ENGINE_STRUCT(GraphicColorSetting, UISetting)
    static void DescribeType(Engine::TypeBuilder<GraphicColorSetting>& t);
    Engine::Ref<Engine::Graphic> graphic;
    // A colour that is not authored sets the graphic to white; it does not keep the graphic's
    // current colour.
    Engine::Color color = Engine::Color::White();
    void Apply();
};

struct ImageColorSetting : UISetting {
    ENGINE_STRUCT(ImageColorSetting, UISetting)
    static void DescribeType(Engine::TypeBuilder<ImageColorSetting>& t);
    Engine::Ref<Engine::Image> image;
    Engine::Color color = Engine::Color::White();
    void Apply();
};

struct ImageSpriteSetting : UISetting {
    ENGINE_STRUCT(ImageSpriteSetting, UISetting)
    static void DescribeType(Engine::TypeBuilder<ImageSpriteSetting>& t);
    Engine::Ref<Engine::Image> image;
    std::string sprite;  // by asset key
    void Apply();
};

class UISettingContainer : public Engine::Component, public IUISetting {
    ENGINE_TYPE(UISettingContainer, Engine::Component, IUISetting)
public:
    // Empty and not pure, so the base stays a concrete type; a plain UISettingContainer changes
    // nothing.
    void Apply() override {}
};

// The field argument is the name the list is described under, while the C++ member is entries in
// each generated class. Entries are visited by reference, so nothing is copied, and an empty list
// does nothing. A new kind of setting needs a record with DescribeType and Apply, a line below,
// and an ENGINE_REGISTER_TYPE line in the .cpp.
#define BREVANT_SETTING_CONTAINER(Name, Entry, field)                              \
    class Name : public UISettingContainer {                                       \
        ENGINE_TYPE(Name, UISettingContainer)                                      \
    public:                                                                        \
        static void DescribeType(Engine::TypeBuilder<Name>& t) {                   \
            t.Field(field, &Name::entries);                                        \
        }                                                                          \
        std::vector<Entry> entries;                                                \
        void Apply() override {                                                    \
            for (Entry& entry : entries) entry.Apply();                            \
        }                                                                          \
    };

// The macro body ends with its own semicolon, so these lines carry none.
BREVANT_SETTING_CONTAINER(CanvasGroupSettingContainer, CanvasGroupSetting, "canvasGroupSettings")
BREVANT_SETTING_CONTAINER(GameObjectSettingContainer, GameObjectSetting, "gameObjectSettings")
BREVANT_SETTING_CONTAINER(GraphicColorSettingContainer, GraphicColorSetting, "graphicColorSettings")
BREVANT_SETTING_CONTAINER(ImageColorSettingContainer, ImageColorSetting, "imageColorSettings")
BREVANT_SETTING_CONTAINER(ImageSpriteSettingContainer, ImageSpriteSetting, "imageSpriteSettings")
#undef BREVANT_SETTING_CONTAINER

class UISettingContainers : public UISettingContainer {
    ENGINE_TYPE(UISettingContainers, UISettingContainer)
public:
    static void DescribeType(Engine::TypeBuilder<UISettingContainers>& t) {
        t.Field("uiSettingContainers", &UISettingContainers::uiSettingContainers);
    }
    // Holds references to containers that live as components of their own; the list does not
    // contain their entries.
    std::vector<Engine::Ref<UISettingContainer>> uiSettingContainers;
    void Apply() override;
};

}  // namespace Brevant::UI::Settings
