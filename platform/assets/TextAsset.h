#pragma once

#include <string>

#include "platform/assets/Asset.h"
#include "platform/io/Bytes.h"

namespace Engine {

// A text file of the content folder, UTF-8 (checked when loaded).
class TextAsset : public Asset {
    ENGINE_TYPE(TextAsset, Asset)

public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    ByteSpan Bytes() const { return AsBytes(text_); }

private:
    std::string text_;
};

}  // namespace Engine
