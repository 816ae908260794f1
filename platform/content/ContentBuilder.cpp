/*
 * Turns parsed node specs into game objects, for a template under a holder or for the roots of a
 * scene. It works in two passes: BuildNode creates the objects and components and queues their
 * field values and modifications, then FillFields writes them, so a reference can point to an
 * object that comes later in the content. Values are read with the builder itself resolving paths,
 * templates and assets. Problems are added to the error list and the rest of the content is still
 * built. Loaded assets stay held until TakeHolds hands them over.
 */
#include "platform/content/ContentBuilder.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/core/Format.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Joins a field and the position inside its value: "items" and "[2]" give "items[2]", while "size"
// and "x" give "size.x".
std::string FieldPath(const std::string& field, const std::string& below) {
    if (below.empty()) return field;
    return below.front() == '[' ? field + below : field + "." + below;
}

// Finds where a field lies in this object by walking its fields and comparing FieldInfo addresses.
// Returns null when the type does not list the field.
void* FieldAddress(const TypeInfo& type, void* object, const FieldInfo* field) {
    void* address = nullptr;
    type.ForEachField(object, [&](const FieldInfo& each, void* a) {
        if (&each == field) address = a;
    });
    return address;
}

// "Image" or "Image[2]".
bool ParseSelector(std::string_view selector, std::string_view& name, std::size_t& index) {
    index = 0;
    name = selector;
    const std::size_t open = selector.find('[');
    if (open == std::string_view::npos) return !name.empty();
    // The bracket must close at the end and hold at least one character. For "A[]" open is 1 and
    // the size 3, so 3 > 2 rejects it; "A[2]" gives 3 > 3 and passes.
    if (selector.back() != ']' || open + 2 > selector.size() - 1) return false;
    name = selector.substr(0, open);
    std::size_t n = 0;
    for (char c : selector.substr(open + 1, selector.size() - open - 2)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<std::size_t>(c - '0');
        // Stopping here keeps a long run of digits from overflowing n.
        if (n > 1000000) return false;
    }
    index = n;
    return !name.empty();
}

}  // namespace

ScopedInstantiateHook::ScopedInstantiateHook(std::function<void(GameObject&)> hook)
    : previous_(SetInstantiateHook(std::move(hook))) {}

// Puts back the hook that was in place before, so scopes can nest as long as they end in reverse
// order.
ScopedInstantiateHook::~ScopedInstantiateHook() {
    SetInstantiateHook(std::move(previous_));
}

ContentBuilder::ContentBuilder(std::string file, AssetDatabase* database, std::vector<ContentError>& errors)
    : file_(std::move(file)), database_(database), errors_(errors), reader_(*this) {}

ContentBuilder::~ContentBuilder() = default;

// Moves the holds to the caller, who then decides how long the loaded assets stay alive. A later
// lookup goes to the database again.
std::vector<AssetHold> ContentBuilder::TakeHolds() {
    std::vector<AssetHold> out;
    for (auto& [key, hold] : holds_) out.push_back(std::move(hold));
    holds_.clear();
    return out;
}

void ContentBuilder::Report(const std::string& objectPath, std::string component, std::string field,
                            std::string message) {
    errors_.push_back(
        ContentError{file_, objectPath, std::move(component), std::move(field), std::move(message)});
}

GameObject* ContentBuilder::BuildTemplate(const NodeSpec& root, GameObject& holder) {
    GameObject* go = BuildNode(root, &holder, nullptr, {}, nullptr);
    // Set before FillFields, because FindByPath resolves paths from this root while fields are
    // read.
    templateRoot_ = go;
    FillFields();
    return go;
}

// Builds all the roots before filling any field, so a reference may cross from one root to
// another. The roots are left inactive; the returned flag says which of them the content wants
// active. A root that fails is reported and left out.
std::vector<ContentBuilder::SceneRoot> ContentBuilder::BuildScene(const std::vector<NodeSpec>& roots,
                                                                  Scene& scene) {
    std::vector<SceneRoot> out;
    for (const NodeSpec& spec : roots) {
        bool active = true;
        if (GameObject* go = BuildNode(spec, nullptr, &scene, {}, &active)) {
            out.push_back(SceneRoot{go, active});
            sceneRoots_.emplace_back(go);
        }
    }
    FillFields();
    return out;
}

// Makes one object, either as a copy of a nested template or from scratch, then adds its
// components and recurses into its children. With a parent the object goes under it; without one
// it becomes a root of `scene`. Returns null only when the nested template cannot be loaded or
// copied, and the children in that spec are then not built either.
GameObject* ContentBuilder::BuildNode(const NodeSpec& spec, GameObject* parent, Scene* scene,
                                      const std::string& parentPath, bool* rootActive) {
    GameObject* go = nullptr;
    if (!spec.templateKey.empty()) {
        const std::string where = Join(parentPath, spec.name);
        auto prototype = Prototype(spec.templateKey);
        if (!prototype) {
            Report(where, {}, {},
                   "nested template \"" + spec.templateKey + "\": " + std::string(prototype.ErrorText()));
            return nullptr;
        }
        if (parent) {
            go = Instantiate(**prototype, parent, {.keepName = true});
            if (go && spec.hasActive) go->SetActive(spec.active);
        } else {
            // A scene root: the copy goes into `scene` and sleeps like the other roots.
            bool authored = true;
            SceneManager& scenes = SceneManager::Current();
            // With no parent to place the copy, `scene` is made the active scene around
            // Instantiate and the previous one is restored afterwards.
            Scene& previous = scenes.GetActiveScene();
            {
                // The hook reads the copy's own active flag before switching it off, so the state
                // authored in the template is not lost.
                ScopedInstantiateHook sleep([&authored](GameObject& copy) {
                    authored = copy.ActiveSelf();
                    copy.SetActive(false);
                });
                (void)scenes.SetActiveScene(*scene);
                go = Instantiate(**prototype, nullptr, {.keepName = true});
                (void)scenes.SetActiveScene(previous);
            }
            // An active state in the spec beats the template's: an active template with "inactive"
            // in the spec yields false.
            if (rootActive) *rootActive = spec.hasActive ? spec.active : authored;
        }
        if (!go) {
            Report(where, {}, {}, "nested template \"" + spec.templateKey + "\" could not be copied");
            return nullptr;
        }
        if (spec.hasName) go->SetName(spec.name);
    } else if (parent) {
        go = &GameObject::Create(spec.name, *parent);
        go->SetActive(spec.active);
    } else {
        go = &GameObject::Create(spec.name, *scene);
        go->SetActive(false);  // nothing on it yet: nothing is called
        if (rootActive) *rootActive = spec.active;
    }

    // Taken from the object and not the spec, since a nested copy without a name in the spec keeps
    // its template's name.
    const std::string path = Join(parentPath, go->GetName());
    AddComponents(*go, spec, path);
    for (const NodeSpec& child : spec.children) BuildNode(child, go, scene, path, nullptr);
    // Queued after the children, so when an outer and an inner node modify the same field, the
    // outer one is applied last and wins. The entry points into the spec, which must therefore
    // live until FillFields has run.
    for (const ModificationSpec& m : spec.modifications) modifications_.push_back(Modify{go, &m, path});
    return go;
}

void ContentBuilder::AddComponents(GameObject& go, const NodeSpec& spec, const std::string& path) {
    for (const ComponentSpec& c : spec.components) {
        if (!c.type) continue;  // reported when parsed
        Component* component = go.AddComponent(*c.type);
        if (!component) {
            Report(path, c.typeName, {}, "the component could not be made");
            continue;
        }
        component->SetEnabled(c.enabled);
        // Only queued here: the values may refer to objects that have not been built yet.
        if (c.fields) fills_.push_back(Fill{component, &*c.fields, path});
    }
}

// Writes the queued values, first those of components listed in the specs and then the
// modifications, which can thus override them. Objects that have gone since they were queued are
// skipped. Both queues end up empty.
void ContentBuilder::FillFields() {
    for (const Fill& fill : fills_) {
        if (Component* c = fill.component.Get()) FillComponent(*c, *fill.fields, fill.objectPath);
    }
    fills_.clear();
    for (const Modify& m : modifications_) {
        GameObject* instance = m.instance.Get();
        if (!instance) continue;
        const std::string& target = m.spec->target;
        const std::size_t colon = target.find(':');
        // "Panel/Icon:Image[1]" splits into the path "Panel/Icon" and the selector "Image[1]". An
        // empty path or "." means the instance itself.
        const std::string objectPath = target.substr(0, colon);
        GameObject* go =
            objectPath.empty() || objectPath == "." ? instance : instance->FindByPath(objectPath);
        const std::string where = objectPath.empty() ? m.objectPath : m.objectPath + "/" + objectPath;
        if (!go) {
            Report(m.objectPath, {}, {},
                   "modification: no object at path \"" + objectPath + "\" in the instance");
            continue;
        }
        std::string_view name;
        std::size_t index = 0;
        if (colon == std::string::npos ||
            !ParseSelector(std::string_view(target).substr(colon + 1), name, index)) {
            Report(where, {}, {},
                   "modification target \"" + target + "\" must name a component (\"Path:Class\")");
            continue;
        }
        Component* found = nullptr;
        std::size_t seen = 0;
        const TypeInfo* cls = TypeRegistry::Find(name);
        for (Component* c : go->GetComponents()) {
            // A registered class also matches its subclasses; an unknown name has to equal the
            // component's type name exactly.
            if (cls ? c->GetType().IsA(*cls) : c->GetType().Name() == name) {
                // The index counts matching components only, so "Image[1]" takes the second image
                // even with other components in between.
                if (seen++ == index) {
                    found = c;
                    break;
                }
            }
        }
        if (!found) {
            Report(where, std::string(name), {}, "modification: the object has no such component");
            continue;
        }
        FillComponent(*found, m.spec->fields, where);
    }
    modifications_.clear();
}

// Writes each member of a JSON object into the component. A described field takes precedence over
// an authored property of the same name, and a bad member is reported without stopping the others.
void ContentBuilder::FillComponent(Component& component, const JsonValue& fields,
                                   const std::string& objectPath) {
    const TypeInfo& type = component.GetType();
    // Casting to void* gives the start of the complete object, the address that goes with the
    // runtime type rather than with the Component base.
    void* object = dynamic_cast<void*>(&component);
    for (const auto& [memberName, value] : fields.Members()) {
        const std::string name(memberName);
        const FieldInfo* f = type.FindField(name);
        if (!f) {
            if (const AuthoredProperties::Apply* apply = AuthoredProperties::Find(type, name)) {
                if (Status s = (*apply)(component, value, *this); !s)
                    Report(objectPath, type.Name(), name, std::string(s.ErrorText()));
            } else {
                Report(objectPath, type.Name(), name, "no such field in " + type.Name());
            }
            continue;
        }
        if (!f->IsSaved()) {
            Report(objectPath, type.Name(), name, "the field is not authored (NotSaved)");
            continue;
        }
        // The first Read has no target address and serves as a check. Only a value that passes is
        // read again into the field, so one refused here leaves the field untouched.
        Status ok = reader_.Read(value, f->Type(), nullptr);
        if (ok) ok = reader_.Read(value, f->Type(), FieldAddress(type, object, f));
        if (!ok)
            Report(objectPath, type.Name(), FieldPath(name, reader_.ErrorPath()),
                   std::string(ok.ErrorText()));
    }
}

// Loads an asset at most once for each pair of key and type, and keeps the hold so the returned
// pointer stays valid. A failed load is not remembered, and the next request tries again.
Result<Object*> ContentBuilder::Acquired(std::string_view key, const TypeInfo& type) {
    const std::string id = std::string(key) + '\n' + type.Name();
    if (auto it = holds_.find(id); it != holds_.end()) return it->second.Get();
    if (!database_) return Error("no asset database to load \"" + std::string(key) + "\" from");
    ENGINE_TRY(AssetHold hold, database_->Acquire(key, type));
    Object* object = hold.Get();
    holds_.emplace(id, std::move(hold));
    return object;
}

Result<GameObject*> ContentBuilder::Prototype(std::string_view key) {
    ENGINE_TRY(Object * object, Acquired(key, TypeOf<GameObject>()));
    auto* root = dynamic_cast<GameObject*>(object);
    if (!root) return Error(Format("\"{0}\" is not a template", key));
    return root;
}

// Resolves "Path/To/Object" or "Path/To/Object:Class[n]" to an object or a component. In a
// template the path starts below the root; in a scene its first part names a root.
Result<Object*> ContentBuilder::FindByPath(std::string_view path, const TypeInfo& wanted) {
    const std::size_t colon = path.find(':');
    const std::string_view objectPath = path.substr(0, colon);
    GameObject* go = nullptr;
    if (GameObject* root = templateRoot_.Get()) {
        go = objectPath.empty() || objectPath == "." ? root : root->FindByPath(objectPath);
    } else {
        std::string_view rest = objectPath;
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        // "/Canvas/Panel/Icon" has lost its leading slash here, giving the root name "Canvas" and
        // "Panel/Icon" below it.
        const std::size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        const std::string_view below =
            slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (rootName.empty()) return Error("a path in a scene starts with a root's name");
        for (const Ref<GameObject>& r : sceneRoots_) {
            GameObject* root = r.Get();
            if (!root || root->GetName() != rootName) continue;
            go = below.empty() ? root : root->FindByPath(below);
            // Roots may share a name, so the search goes on until one of them contains the rest of
            // the path.
            if (go) break;
        }
    }
    if (!go) return Error("no object at path \"" + std::string(objectPath) + "\"");

    if (colon == std::string_view::npos) {
        // Without a selector the wanted type decides: the game object itself, or the first
        // component of that class or a subclass.
        if (&wanted == &TypeOf<Object>() || &wanted == &TypeOf<GameObject>()) return static_cast<Object*>(go);
        if (wanted.IsA<Component>()) {
            for (Component* c : go->GetComponents()) {
                if (c->GetType().IsA(wanted)) return static_cast<Object*>(c);
            }
            return Error("object \"" + std::string(objectPath) + "\" has no " + wanted.Name());
        }
        return Error(Format("\"{0}\" names an object, not a {1}", path, wanted.Name()));
    }
    std::string_view name;
    std::size_t index = 0;
    if (!ParseSelector(path.substr(colon + 1), name, index))
        return Error(Format("\"{0}\" has a bad component selector (write \":Class\" or \":Class[n]\")", path));
    const TypeInfo* cls = TypeRegistry::Find(name);
    std::size_t seen = 0;
    for (Component* c : go->GetComponents()) {
        if (cls ? c->GetType().IsA(*cls) : c->GetType().Name() == name) {
            if (seen++ == index) return static_cast<Object*>(c);
        }
    }
    return Error("object \"" + std::string(objectPath) + "\" has no component " +
                 std::string(path.substr(colon + 1)));
}

// Gives the template's root object, or the first matching component on that root. Components on
// its children are not searched.
Result<Object*> ContentBuilder::FindTemplate(std::string_view key, const TypeInfo& wanted) {
    ENGINE_TRY(GameObject * root, Prototype(key));
    if (&wanted == &TypeOf<Object>() || &wanted == &TypeOf<GameObject>()) return static_cast<Object*>(root);
    for (Component* c : root->GetComponents()) {
        if (c->GetType().IsA(wanted)) return static_cast<Object*>(c);
    }
    return Error("template \"" + std::string(key) + "\" has no " + wanted.Name() + " on its root");
}

Result<Object*> ContentBuilder::FindAsset(std::string_view key, const TypeInfo& wanted) {
    return Acquired(key, wanted);
}

}  // namespace Engine
