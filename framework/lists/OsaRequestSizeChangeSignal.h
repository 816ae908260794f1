#pragma once

#include "platform/reflection/Type.h"

namespace TK::OsaExtensions {

// An item asks every list on its bus to measure it again. The signal names no list, so each list
// treats the index as its own; NewSize is carried for callers, the lists measure the item's layout.
struct OsaRequestSizeChangeSignal {
    ENGINE_STRUCT(OsaRequestSizeChangeSignal)

    OsaRequestSizeChangeSignal(int itemIndex, float newSize) : ItemIndex(itemIndex), NewSize(newSize) {}

    const int ItemIndex;
    const float NewSize;
};

}  // namespace TK::OsaExtensions
