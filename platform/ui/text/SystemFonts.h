#pragma once

#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/ui/text/Font.h"

namespace Engine::SystemFonts {

// The family the game's Chinese text is drawn with when no font asset is given.
inline constexpr const char* kDefaultCjkFamily = "WenQuanYi Micro Hei";
// Environment setting that names a font file directly (skips the fontconfig lookup).
inline constexpr const char* kFontFileSetting = "PHONESTORY_CJK_FONT";

// The file fontconfig picks for `family` (runs `fc-match` without a shell; the name is one
// argument, never parsed). An error when fc-match is missing or names no readable file.
Result<std::string> FindFile(const std::string& family);

// The CJK font: the file named by PHONESTORY_CJK_FONT, else the default family's file; refused
// when the face has no Chinese glyphs (fontconfig answers with a fallback for unknown families).
Result<std::shared_ptr<Font>> LoadDefaultCjk();

}  // namespace Engine::SystemFonts
