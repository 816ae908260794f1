/*
 * Turns a pass phrase and salt into one AES-256 key and CBC IV, and reuses that pair for later
 * calls on the object. Create checks the settings and derives the pair; the byte methods hand it
 * to Aes256Cbc. The text methods wrap the byte methods, adding the UTF-8 check and Base64. Errors
 * from a stage end the call and are passed up as a Result.
 */
#include "platform/io/TextCipher.h"

#include <algorithm>

#include <openssl/crypto.h>

#include "platform/io/Base64.h"
#include "platform/io/Pbkdf2.h"
#include "platform/io/Utf8.h"

namespace Engine {

Result<TextCipher> TextCipher::Create(const TextCipherSettings& settings) {
    if (settings.passPhrase.empty()) return Error("text cipher: the pass phrase is empty");
    if (settings.salt.size() < 8) return Error("text cipher: the salt must have at least 8 bytes");
    if (settings.iterations < 1000) return Error("text cipher: at least 1000 PBKDF2 iterations are needed");

    // Key and IV are consecutive slices of one 48-byte stream, so changing the slice order or
    // sizes makes existing cipher texts unreadable.
    auto derived = Pbkdf2HmacSha1(AsBytes(settings.passPhrase), settings.salt, settings.iterations,
                                  Aes256Cbc::KeySize + Aes256Cbc::IvSize);
    if (!derived) return derived.GetError().WithContext("text cipher");
    TextCipher cipher;
    std::copy_n(derived->begin(), Aes256Cbc::KeySize, cipher.key_.begin());
    std::copy_n(derived->begin() + Aes256Cbc::KeySize, Aes256Cbc::IvSize, cipher.iv_.begin());
    // The copies above must come first, since this overwrites the source.
    OPENSSL_cleanse(derived->data(), derived->size());
    return cipher;
}

TextCipher::~TextCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
}

Result<Bytes> TextCipher::Encrypt(ByteSpan plain) const {
    return Aes256Cbc::Encrypt(key_, iv_, plain);
}

Result<Bytes> TextCipher::Decrypt(ByteSpan cipher) const {
    return Aes256Cbc::Decrypt(key_, iv_, cipher);
}

Result<std::string> TextCipher::EncryptText(std::string_view text) const {
    if (!IsValidUtf8(text)) return Error("text cipher: the text is not valid UTF-8");
    auto cipher = Encrypt(AsBytes(text));
    if (!cipher) return cipher.GetError();
    return Base64::Encode(*cipher);
}

Result<std::string> TextCipher::DecryptText(std::string_view base64) const {
    auto cipher = Base64::Decode(base64);
    if (!cipher) return cipher.GetError();
    auto plain = Decrypt(*cipher);
    if (!plain) return plain.GetError();
    std::string text(AsText(*plain));
    OPENSSL_cleanse(plain->data(), plain->size());
    // A wrong key can by chance leave valid padding, so this check is a second net.
    if (!IsValidUtf8(text)) return Error("cannot decipher: the result is not UTF-8 text (wrong key?)");
    return text;
}

}  // namespace Engine
