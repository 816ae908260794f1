#include "platform/io/Pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

namespace Engine {

Result<Bytes> Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations, std::size_t length) {
    if (iterations < 1) return Error("PBKDF2 needs at least one iteration");
    if (length < 1 || length > 1024 * 1024) return Error("PBKDF2 output length must be 1 byte to 1 MiB");
    if (password.size() > INT_MAX || salt.size() > INT_MAX) return Error("PBKDF2 input is too large");
    Bytes out(length);
    // OpenSSL wants non-null pointers even for empty inputs.
    static const unsigned char kEmpty = 0;
    const char* pass = password.empty() ? reinterpret_cast<const char*>(&kEmpty)
                                        : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltPtr = salt.empty() ? &kEmpty : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltPtr, static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
        return Error("PBKDF2-HMAC-SHA1 failed");
    }
    return out;
}

}  // namespace Engine
