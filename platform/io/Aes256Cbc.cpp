/*
 * Enciphers and deciphers whole buffers in memory with OpenSSL. Encrypt and Decrypt both go
 * through Run and differ in a flag, except that Decrypt first refuses lengths that cannot be
 * cipher text.
 */
#include "platform/io/Aes256Cbc.h"

#include <climits>
#include <memory>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace Engine {

namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

Result<Bytes> Run(const Aes256Cbc::Key& key, const Aes256Cbc::Iv& iv, ByteSpan in, bool encrypt) {
    // OpenSSL takes lengths as int, and the output can be one block longer than the input, so that
    // block is kept free below INT_MAX.
    if (in.size() > static_cast<std::size_t>(INT_MAX - Aes256Cbc::BlockSize)) {
        return Error("AES-256-CBC input is too large");
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return Error("AES-256-CBC: out of memory");
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) !=
        1) {
        return Error("AES-256-CBC: cannot set up the cipher");
    }
    // Padding adds 1 to 16 bytes: 64 bytes become 80. The surplus is cut off once the real length
    // is known.
    Bytes out(in.size() + Aes256Cbc::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
        return Error("AES-256-CBC: cipher update failed");
    }
    int tail = 0;
    // When deciphering, the padding is checked here, after the other blocks were already written
    // to out.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return Error("cannot decipher: wrong key or damaged data (bad padding)");
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

Result<Bytes> Aes256Cbc::Encrypt(const Key& key, const Iv& iv, ByteSpan plain) {
    return Run(key, iv, plain, true);
}

Result<Bytes> Aes256Cbc::Decrypt(const Key& key, const Iv& iv, ByteSpan cipher) {
    if (cipher.empty() || cipher.size() % BlockSize != 0) {
        return Error(
            fmt::format("cannot decipher: {} bytes are not a whole number of {}-byte blocks "
                        "(truncated or damaged data)",
                        cipher.size(), BlockSize));
    }
    return Run(key, iv, cipher, false);
}

}  // namespace Engine
