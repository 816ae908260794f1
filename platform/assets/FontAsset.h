#pragma once

#include <filesystem>

#include "platform/assets/Asset.h"
#include "platform/io/Bytes.h"

namespace Engine {

// A font file (TrueType or OpenType): its bytes and where it lies, for the text renderer.
class FontAsset : public Asset {
    ENGINE_TYPE(FontAsset, Asset)

public:
    FontAsset() = default;
    FontAsset(std::filesystem::path path, Engine::Bytes bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}

    const std::filesystem::path& Path() const { return path_; }
    ByteSpan Bytes() const { return bytes_; }

private:
    std::filesystem::path path_;
    Engine::Bytes bytes_;
};

}  // namespace Engine
