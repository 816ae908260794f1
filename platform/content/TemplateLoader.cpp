/*
 * Builds a template file into a sleeping prototype and makes copies of it. The registered asset
 * kind reads the file and hands its text to Build, which parses it, builds the tree under a shared
 * inactive holder and returns the root with its cleanup and its holds. InstantiateTemplate then
 * copies that root.
 */
#include "platform/content/TemplateLoader.h"

#include <utility>

#include "platform/assets/AssetDatabase.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentDocument.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

constexpr const char* kHolderName = "[Templates]";

// The variable exists for its initializer, which registers the kind during static initialization.
const bool templateKind = RegisterAssetKind(AssetKind{
    "Template", &TypeOf<GameObject>, {".json"}, [](const AssetLoadRequest& request) -> Result<LoadedAsset> {
        ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
        return TemplateLoader::Build(AsText(bytes), request.file, &request.database);
    }});

}  // namespace

GameObject& TemplateLoader::PrototypeHolder() {
    Scene& scene = SceneManager::Current().GetPrototypeScene();
    for (GameObject* root : scene.GetRootGameObjects()) {
        // A holder being destroyed is passed over, as it would take new prototypes down with it.
        if (!root->IsDestroying() && root->GetName() == kHolderName) return *root;
    }
    GameObject& holder = GameObject::Create(kHolderName, scene);
    // Inactive before anything is built under it, so prototypes cannot wake.
    holder.SetActive(false);
    return holder;
}

Result<LoadedAsset> TemplateLoader::Build(std::string_view text, std::string_view file,
                                          AssetDatabase* database, std::vector<ContentError>* errorsOut) {
    std::vector<ContentError> errors;
    auto doc = ContentDocument::ParseTemplate(text, file, errors);
    if (!doc) return doc.GetError();
    GameObject& holder = PrototypeHolder();
    ContentBuilder builder(std::string(file), database, errors);
    GameObject* root = nullptr;
    {
        const ScopedInstantiateHook noInjection({});  // prototypes are never injected
        root = builder.BuildTemplate(doc->roots.front(), holder);
    }
    // Logged before the list is moved out, and even when no root was built.
    for (const ContentError& e : errors) LogError("[Template]" + e.ToString());
    if (errorsOut) *errorsOut = std::move(errors);
    if (!root) return Error(std::string(file) + ": the template's root could not be built");

    LoadedAsset out;
    out.object = root;
    // Holds a Ref, so cleanup does nothing if the prototype or the scene manager is already gone.
    out.destroy = [ref = Ref<GameObject>(root)] {
        SceneManager* scenes = SceneManager::TryCurrent();
        if (GameObject* go = ref.Get(); go && scenes) scenes->DestroyImmediate(*go);
    };
    // Nested assets stay held as long as this one.
    out.dependencies = builder.TakeHolds();
    return out;
}

GameObject* InstantiateTemplate(const GameObject& prototype, GameObject* parent,
                                TemplateInstantiateOptions options) {
    Transform* parentTransform = parent ? Transform::Of(*parent) : nullptr;
    // With worldPositionStays set, a null parent takes this branch, but a parent without a
    // transform falls through to the plain copy.
    if (options.worldPositionStays && (parentTransform || !parent))
        return Instantiate(prototype, parentTransform, true, {.keepName = true});
    return Instantiate(prototype, parent, {.keepName = true});
}

}  // namespace Engine
