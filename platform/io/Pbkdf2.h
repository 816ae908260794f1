#pragma once

#include <cstddef>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Engine {

// PBKDF2 (RFC 2898 / PKCS #5 v2) with HMAC-SHA1 as its pseudo-random function.
// `iterations` and `length` must be at least 1.
Result<Bytes> Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations, std::size_t length);

}  // namespace Engine
