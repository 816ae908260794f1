#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/content/ContentDocument.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentValueReader.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

class AssetDatabase;
class Scene;

// Makes the objects of a parsed template or scene, asleep (nothing is woken: the objects
// sit under an inactive parent, or are inactive roots), in two passes: first every object
// and component (nested template instances are copies of their prototypes), then every
// field, so that paths can refer to any object of the file. Problems are collected as
// ContentErrors (one per bad component, field or path) and the rest is still built.
//
// Paths: in a template they start below the root ("Panel/Button"; "" is the root); in a
// scene they start with a root's name ("Canvas/Panel"). ":Class" (or ":Class[n]") picks a
// component of the object.
class ContentBuilder : private ContentReferences {
public:
    ContentBuilder(std::string file, AssetDatabase* database, std::vector<ContentError>& errors);
    ~ContentBuilder() override;

    // The template's root, under `holder` (which must be inactive in the hierarchy).
    GameObject* BuildTemplate(const NodeSpec& root, GameObject& holder);

    struct SceneRoot {
        GameObject* object;
        bool active;  // the authored flag; the root is left inactive
    };
    // The scene's roots, in order, as inactive roots of `scene`.
    std::vector<SceneRoot> BuildScene(const std::vector<NodeSpec>& roots, Scene& scene);

    // The holds on templates and assets the fields refer to.
    std::vector<AssetHold> TakeHolds();

private:
    struct Fill {
        Ref<Component> component;
        const JsonValue* fields;
        std::string objectPath;
    };
    struct Modify {
        Ref<GameObject> instance;
        const ModificationSpec* spec;
        std::string objectPath;
    };

    GameObject* BuildNode(const NodeSpec& spec, GameObject* parent, Scene* scene,
                          const std::string& parentPath, bool* rootActive);
    void AddComponents(GameObject& go, const NodeSpec& spec, const std::string& path);
    void FillFields();
    void FillComponent(Component& component, const JsonValue& fields, const std::string& objectPath);
    void Report(const std::string& objectPath, std::string component, std::string field, std::string message);
    Result<GameObject*> Prototype(std::string_view key);

    Result<Object*> FindByPath(std::string_view path, const TypeInfo& wanted) override;
    Result<Object*> FindTemplate(std::string_view key, const TypeInfo& wanted) override;
    Result<Object*> FindAsset(std::string_view key, const TypeInfo& wanted) override;
    Result<Object*> Acquired(std::string_view key, const TypeInfo& type);

    std::string file_;
    AssetDatabase* database_;
    std::vector<ContentError>& errors_;
    ContentValueReader reader_;
    Ref<GameObject> templateRoot_;
    std::vector<Ref<GameObject>> sceneRoots_;
    std::vector<Fill> fills_;
    std::vector<Modify> modifications_;
    std::map<std::string, AssetHold> holds_;
};

// Replaces the process-wide instantiate hook while alive and puts the previous one back:
// copies made while content is built are not injected one by one (a scene is injected as a
// whole by its context; a prototype never).
class ScopedInstantiateHook {
public:
    explicit ScopedInstantiateHook(std::function<void(GameObject&)> hook);
    ~ScopedInstantiateHook();
    ScopedInstantiateHook(const ScopedInstantiateHook&) = delete;
    ScopedInstantiateHook& operator=(const ScopedInstantiateHook&) = delete;

private:
    std::function<void(GameObject&)> previous_;
};

}  // namespace Engine
