/*
 * Turns the first highlight range of a clue's text into a point in local units, or gives nothing
 * when the layout cannot place it.
 */
#include "ui/guides/ClueHand.h"

namespace Brevant::UI::Guide {

std::optional<Engine::Vector2> ClueHandPoint(const Clue::TextLayout& layout, float pixelsPerUnit,
                                             std::span<const Clue::HighlightRange> ranges) {
    if (ranges.empty() || layout.LineCount() == 0 || pixelsPerUnit <= 0) return std::nullopt;
    const int index = ClueHandCharacter(ranges.front());
    // The upper bound is exclusive: with 20 characters, index 19 passes and 20 does not.
    if (index < 0 || index >= layout.CharacterCount()) return std::nullopt;
    const int line = Clue::UITextUtilities::DetermineCharacterLine(layout, index);
    const float x = layout.characters[static_cast<std::size_t>(index)].cursorPos.x;
    const float y = layout.lines[static_cast<std::size_t>(line)].topY;
    return Engine::Vector2{x / pixelsPerUnit, y / pixelsPerUnit};
}

}  // namespace Brevant::UI::Guide
