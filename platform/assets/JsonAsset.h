#pragma once

#include <string>

#include "platform/assets/TextAsset.h"
#include "platform/io/JsonValue.h"

namespace Engine {

// A JSON file of the content folder, parsed (strictly) when loaded; a damaged file fails
// the load with the parser's error.
class JsonAsset : public TextAsset {
    ENGINE_TYPE(JsonAsset, TextAsset)

public:
    JsonAsset() = default;
    JsonAsset(std::string text, JsonValue root) : TextAsset(std::move(text)), root_(std::move(root)) {}

    const JsonValue& Root() const { return root_; }

private:
    JsonValue root_;
};

}  // namespace Engine
