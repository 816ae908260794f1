#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/content/ContentError.h"
#include "platform/core/Result.h"
#include "platform/scene/GameObject.h"

namespace Engine {

class AssetDatabase;

// Templates (catalogue type "Template", loaded as GameObject). A loaded template is kept as
// a prototype: its object tree, built once from the file and left asleep (never woken,
// never injected) under an inactive holder in the scene manager's prototype scene, where
// no search finds it. Copies are made from it with InstantiateTemplate (or
// Engine::Instantiate), and fields that refer to a template ({"template": key}) hold its
// prototype root. The prototype is destroyed when the template's last hold goes.
//
// Copying the prototype rather than reading the file again keeps a copy cheap, lets
// components fix up what a field copy cannot (OnAfterCopy) and makes references inside the
// copy point into the copy (Instantiate's remap).
class TemplateLoader {
public:
    // Builds a template's prototype from its text. Problems inside the file are collected in
    // `errors` (and logged, one "[Template]" line each) and the rest is built; damaged JSON
    // or a file that is no template is an Error. `database` serves nested templates and
    // assets (null: none can be used).
    static Result<LoadedAsset> Build(std::string_view text, std::string_view file, AssetDatabase* database,
                                     std::vector<ContentError>* errors = nullptr);

    // The inactive holder of all prototypes.
    static GameObject& PrototypeHolder();
};

struct TemplateInstantiateOptions {
    // Keep the world placement the prototype has (its local placement, as it sleeps outside
    // any transform) instead of taking it as the local placement under the parent. Needs
    // transforms on both; without them it changes nothing.
    bool worldPositionStays = false;
};

// A copy of a template's prototype root (or of the object holding `prototype`), named
// exactly like the template, under `parent` (null: a root of the active scene). The
// process-wide instantiate hook sees it before it wakes (Awake, OnEnable). Null (logged)
// when the prototype is gone.
GameObject* InstantiateTemplate(const GameObject& prototype, GameObject* parent = nullptr,
                                TemplateInstantiateOptions options = {});

}  // namespace Engine
