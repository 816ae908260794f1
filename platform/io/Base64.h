#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Engine {

// Strict Base64: the standard alphabet, padded with '=', no line breaks.
class Base64 {
public:
    static std::string Encode(ByteSpan bytes);
    // Refuses anything but the canonical encoding: a length that is no multiple of
    // 4, a character outside the alphabet (white space included), padding anywhere
    // but at the end, and stray bits in the last character before the padding.
    static Result<Bytes> Decode(std::string_view text);
};

}  // namespace Engine
