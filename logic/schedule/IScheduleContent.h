#pragma once

// What a schedule reads of the content it opens (a chat, a special chat, a timeline post or a
// memory item): whether the player has seen it, whether it has reached its end, and whether
// the clues hidden in it are all found. The content items implement it.

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Schedule {

class IScheduleContent {
    ENGINE_TYPE(IScheduleContent)
    virtual ~IScheduleContent() = default;
    // A chat: its own checked flag; a memory: its state is Checked.
    virtual bool ContentChecked() const = 0;
    // A chat stands at its end (current node -1); a post's replies are finished.
    virtual bool ContentEnded() const = 0;
    // True when it has no clue pack, or every clue of the pack is found.
    virtual bool AllCluesFound() const = 0;
};

}  // namespace Brevant::BusinessLogic::Schedule
