#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/io/Bytes.h"
#include "platform/ui/text/Font.h"

namespace Engine {

// A font file (TrueType or OpenType, catalogue type "Font"): where it lies, its bytes, and
// the font the text renderer made from them when it loaded (shared: a text that keeps it
// keeps the font after the asset unloads).
class FontAsset : public Asset {
    ENGINE_TYPE(FontAsset, Asset)

public:
    FontAsset() = default;
    FontAsset(std::filesystem::path path, Engine::Bytes bytes, std::shared_ptr<Font> font)
        : path_(std::move(path)), bytes_(std::move(bytes)), font_(std::move(font)) {}

    const std::filesystem::path& Path() const { return path_; }
    ByteSpan Bytes() const { return bytes_; }
    const std::shared_ptr<Font>& GetFont() const { return font_; }

private:
    std::filesystem::path path_;
    Engine::Bytes bytes_;
    std::shared_ptr<Font> font_;
};

}  // namespace Engine
