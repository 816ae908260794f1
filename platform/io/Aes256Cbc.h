#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Engine {

// AES-256 in CBC mode with PKCS#7 padding (OpenSSL EVP). The output is the
// cipher bytes alone: no salt, IV or length in front.
class Aes256Cbc {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t BlockSize = 16;
    using Key = std::array<std::uint8_t, KeySize>;
    using Iv = std::array<std::uint8_t, IvSize>;

    static Result<Bytes> Encrypt(const Key& key, const Iv& iv, ByteSpan plain);
    // Truncated input (not whole blocks, or empty) and a failed padding check
    // (wrong key or damaged data) are Errors.
    static Result<Bytes> Decrypt(const Key& key, const Iv& iv, ByteSpan cipher);
};

}  // namespace Engine
