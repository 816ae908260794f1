#pragma once

// Where the find-clues guide points at the words of a text clue: the middle character of the
// first highlight range (its start plus half its length, whole numbers), at that character's
// left edge and its line's top, in the text's local units.

#include <optional>
#include <span>

#include "platform/core/Math.h"
#include "ui/clue/UITextUtilities.h"

namespace Brevant::UI::Guide {

inline int ClueHandCharacter(const Clue::HighlightRange& range) { return range.StartIndex + range.Length / 2; }

// None for a text without ranges or a character the layout lacks.
std::optional<Engine::Vector2> ClueHandPoint(const Clue::TextLayout& layout, float pixelsPerUnit,
                                             std::span<const Clue::HighlightRange> ranges);

}  // namespace Brevant::UI::Guide
