#pragma once

// Shared state behind handles and holds; used by AssetHandle and AssetDatabase only.

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::Detail {

// One asset of the database: a catalogue entry (or resource path) loaded as one kind.
struct AssetEntry {
    enum class State { Unloaded, Loading, Loaded, Failed };

    AssetDatabase* owner = nullptr;  // null once the database closed
    std::string id;                  // the database's map key
    std::string key;
    std::string name;
    std::string file;
    std::optional<JsonValue> settings;
    const AssetKind* kind = nullptr;
    State state = State::Unloaded;
    LoadedAsset asset;
    std::string error;
    int holds = 0;
};

struct AssetOperation {
    std::string key;
    const TypeInfo* type = nullptr;
    bool done = false;
    bool released = false;
    LoadStatus status = LoadStatus::None;
    std::string error;
    Ref<Object> result;
    // The entry this load holds (while pending or after success); null for handles made
    // without the database and for failed loads.
    std::shared_ptr<AssetEntry> entry;
    // Failure found when the load was asked for, reported when it completes.
    std::string deferredError;
    int framesLeft = 0;
    Event<const AssetHandle&> completed;
};

}  // namespace Engine::Detail
