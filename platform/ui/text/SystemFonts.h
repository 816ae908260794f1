#pragma once

#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/ui/text/Font.h"

namespace Engine::SystemFonts {

// The game's UI face: Noto Sans CJK SC, Regular and Bold (Debian fonts-noto-cjk).
inline constexpr const char* kUiFamily = "Noto Sans CJK SC";
// The fallback face when the UI face is not installed.
inline constexpr const char* kDefaultCjkFamily = "WenQuanYi Micro Hei";
// Environment setting that names a font file directly (skips the fontconfig lookup).
inline constexpr const char* kFontFileSetting = "PHONESTORY_CJK_FONT";

// The file fontconfig picks for `family` (runs `fc-match` without a shell; the name is one
// argument, never parsed). An error when fc-match is missing or names no readable file.
Result<std::string> FindFile(const std::string& family);

// A face of a font file: its path, its index in a collection, the family fontconfig names.
struct FontFace {
    std::string file;
    int index = 0;
    std::string family;
};
// The face fontconfig picks for a pattern ("Noto Sans CJK SC:style=Bold"); fontconfig answers
// with a fallback for a family it does not have, so callers check `family`.
Result<FontFace> FindFace(const std::string& pattern);

// The CJK font: the file named by PHONESTORY_CJK_FONT, else the default family's file; refused
// when the face has no Chinese glyphs (fontconfig answers with a fallback for unknown families).
Result<std::shared_ptr<Font>> LoadDefaultCjk();

// The UI font: the file named by PHONESTORY_CJK_FONT when set; else Noto Sans CJK SC Regular
// with its Bold face for bold text; else, when that family is not installed, the default CJK
// font (bold synthesised).
Result<std::shared_ptr<Font>> LoadUiFont();
// The UI font shared by everyone who asks while someone keeps it (loaded once); without any
// CJK face, a fixed-metric face.
std::shared_ptr<Font> SharedUiFont();

}  // namespace Engine::SystemFonts
