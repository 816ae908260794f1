#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/io/Aes256Cbc.h"
#include "platform/io/Bytes.h"

namespace Engine {

// Settings of a text cipher. They come from the build's settings, never from
// constants in code.
struct TextCipherSettings {
    std::string passPhrase;  // UTF-8
    Bytes salt;              // at least 8 bytes
    int iterations = 1000;   // PBKDF2 rounds, at least 1000
};

// The symmetric cipher of texts that leave the device: PBKDF2-HMAC-SHA1 over the
// pass phrase's UTF-8 bytes and the salt gives 48 bytes, the first 32 the AES-256
// key and the next 16 the CBC IV; AES-256-CBC with PKCS#7 over the whole input;
// texts travel as Base64 of the cipher bytes of their UTF-8 bytes. With a fixed
// salt the same text always enciphers to the same cipher text.
class TextCipher {
public:
    // Refuses an empty pass phrase, a salt shorter than 8 bytes or fewer than
    // 1000 iterations.
    static Result<TextCipher> Create(const TextCipherSettings& settings);

    TextCipher(const TextCipher&) = default;
    TextCipher& operator=(const TextCipher&) = default;
    // Wipes the derived key and IV (each copy holds its own).
    ~TextCipher();

    Result<Bytes> Encrypt(ByteSpan plain) const;
    // Wrong key, damaged or truncated data: an Error.
    Result<Bytes> Decrypt(ByteSpan cipher) const;

    // UTF-8 text -> Base64 cipher text. A text that is not UTF-8 is refused (it
    // could not come back as the same text).
    Result<std::string> EncryptText(std::string_view text) const;
    // Base64 cipher text -> UTF-8 text. Bad Base64, a wrong key, damaged data and
    // deciphered bytes that are not UTF-8 are Errors.
    Result<std::string> DecryptText(std::string_view base64) const;

private:
    TextCipher() = default;
    Aes256Cbc::Key key_{};
    Aes256Cbc::Iv iv_{};
};

}  // namespace Engine
