#pragma once

#include <string>

#include "platform/assets/JsonAsset.h"

namespace Engine {

// An authored config record file (catalogue type "Record"): the JSON of one record or a
// collection of them. The asset database only loads it by key; reading the record
// classes out of it belongs to the config layer.
class RecordAsset : public JsonAsset {
    ENGINE_TYPE(RecordAsset, JsonAsset)

public:
    RecordAsset() = default;
    RecordAsset(std::string text, JsonValue root) : JsonAsset(std::move(text), std::move(root)) {}
};

}  // namespace Engine
