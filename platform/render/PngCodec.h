#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

class Texture2D;

// PNG pictures to and from textures (RGBA8, straight alpha; a texture's row 0 is the bottom
// row, a PNG's first row the top one).
namespace Png {

Result<std::vector<std::uint8_t>> Encode(const Texture2D& texture);
Result<std::shared_ptr<Texture2D>> Decode(std::span<const std::uint8_t> bytes);
// Writes through a temporary file and a rename, so a failed write leaves no half picture.
Status Save(const Texture2D& texture, const std::filesystem::path& path);
Result<std::shared_ptr<Texture2D>> Load(const std::filesystem::path& path);

}  // namespace Png

}  // namespace Engine
