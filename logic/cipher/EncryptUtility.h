#pragma once

// File reading and writing around the text cipher. Nothing here raises: a missing file, a
// wrong key or damaged data is a warning in the log and the caller's default. Logs carry the
// error and the path, never the text, the cipher text or the key.
//
// Writes go through the crash-safe whole-file write (a reader finds the old file or the new
// one). Reading from a URL and the binary object serializer are not offered: nothing calls
// them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "logic/cipher/AESCryptographicSystem.h"
#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Brevant::Business::Safety {

class EncryptUtility {
public:
    static bool CheckFileExist(const std::filesystem::path& path);

    // UTF-8 without byte-order mark, replacing the file; the folder must exist.
    static Engine::Status Write(const std::filesystem::path& file, std::string_view text);
    // Creates the folder when missing, then replaces the file with the bytes.
    static Engine::Status Write(const std::filesystem::path& file, Engine::ByteSpan bytes);

    // The Base64 cipher text; empty (and a warning) when enciphering is refused.
    static std::string EncryptData(std::string_view text, const CipherKey& key = {});
    // Creates the folder when missing; writes the Base64 cipher text / the raw cipher bytes.
    static Engine::Status EncryptAndWrite(const std::filesystem::path& file, std::string_view text,
                                          const CipherKey& key = {});
    static Engine::Status EncryptAndWrite(const std::filesystem::path& file, Engine::ByteSpan bytes,
                                          const CipherKey& key = {});

    // The file's whole text, else the default (a read error is logged).
    static std::string ReadNow(const std::filesystem::path& path, std::string defaultValue = {});
    // The deciphered text, else the default with a warning.
    static std::string ReadEncryptedData(std::string_view base64, std::string defaultValue = {},
                                         const CipherKey& key = {});
    // The default when the file does not exist; else its text deciphered as above.
    static std::string ReadEncryptedFile(const std::filesystem::path& path, std::string defaultValue = {},
                                         const CipherKey& key = {});
    // Nothing when the file does not exist or cannot be read / deciphered (logged).
    static std::optional<Engine::Bytes> ReadBytesNow(const std::filesystem::path& path);
    static std::optional<Engine::Bytes> ReadEncryptedBytesNow(const std::filesystem::path& path,
                                                              const CipherKey& key = {});

    // True when the file was there and is gone.
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace Brevant::Business::Safety
