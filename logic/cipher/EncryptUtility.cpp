/*
 * Joins the text cipher to the file system. The enciphering writers encipher first, then create
 * the folder, then replace the file in one step, so a failure on the way leaves the old file as it
 * was. The readers load a whole file, decipher it where asked, and turn a failure into the
 * caller's default or nullopt. Text functions keep Base64 on disk and byte functions raw cipher
 * bytes, so a file must be read by the counterpart of the function that wrote it.
 */
#include "logic/cipher/EncryptUtility.h"

#include <system_error>

#include "framework/logging/TKLog.h"
#include "platform/io/AtomicFile.h"

namespace Brevant::Business::Safety {

namespace {

Engine::Status WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
    Engine::SaveDataStatus s = Engine::WriteFileAtomically(file, bytes);
    // Only the message is carried over; callers cannot tell the kinds of write error apart by
    // code.
    if (!s) return Engine::Error(s.Message());
    return {};
}

// A bare name such as "x.txt" has an empty parent and needs no folder. A folder that already
// exists is no error for create_directories, so this can run before each write.
Engine::Status EnsureFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Engine::Error("cannot create the folder " + folder.string() + ": " + ec.message());
    return {};
}

}  // namespace

// The error_code overload turns a failed query into false instead of an exception. A folder gives
// false as well.
bool EncryptUtility::CheckFileExist(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

Engine::Status EncryptUtility::Write(const std::filesystem::path& file, std::string_view text) {
    return WriteWhole(file, text);
}

Engine::Status EncryptUtility::Write(const std::filesystem::path& file, Engine::ByteSpan bytes) {
    if (Engine::Status s = EnsureFolder(file); !s) return s;
    return WriteWhole(file, Engine::AsText(bytes));
}

std::string EncryptUtility::EncryptData(std::string_view text, const CipherKey& key) {
    auto cipher = AESCryptographicSystem::Encrypt(text, key);
    if (!cipher) {
        TK::TKLog::LogWarning("[EncryptUtility]EncryptData failed: {0}", cipher.ErrorText());
        return {};
    }
    return std::move(cipher).Value();
}

Engine::Status EncryptUtility::EncryptAndWrite(const std::filesystem::path& file, std::string_view text,
                                               const CipherKey& key) {
    auto cipher = AESCryptographicSystem::Encrypt(text, key);
    // Unlike EncryptData, nothing is logged here: the error goes back to the caller in the status.
    if (!cipher) return cipher.GetError();
    if (Engine::Status s = EnsureFolder(file); !s) return s;
    return WriteWhole(file, cipher.Value());
}

Engine::Status EncryptUtility::EncryptAndWrite(const std::filesystem::path& file, Engine::ByteSpan bytes,
                                               const CipherKey& key) {
    auto cipher = AESCryptographicSystem::Encrypt(bytes, key);
    if (!cipher) return cipher.GetError();
    if (Engine::Status s = EnsureFolder(file); !s) return s;
    return WriteWhole(file, Engine::AsText(cipher.Value()));
}

std::string EncryptUtility::ReadNow(const std::filesystem::path& path, std::string defaultValue) {
    auto text = Engine::ReadWholeFile(path);
    if (!text) {
        if (text.Code() != Engine::SaveDataErrc::NotFound) {
            TK::TKLog::LogWarning("[EncryptUtility]cannot read {0}: {1}", path.string(), text.Message());
        }
        return defaultValue;
    }
    return std::move(text).Value();
}

// An enciphered empty text comes back as "", not as the default, so a caller who leaves the
// default empty cannot tell it from a failure.
std::string EncryptUtility::ReadEncryptedData(std::string_view base64, std::string defaultValue,
                                              const CipherKey& key) {
    auto plain = AESCryptographicSystem::Decrypt(base64, key);
    if (!plain) {
        TK::TKLog::LogWarning("[EncryptUtility]cannot decipher the data: {0}", plain.ErrorText());
        return defaultValue;
    }
    return std::move(plain).Value();
}

std::string EncryptUtility::ReadEncryptedFile(const std::filesystem::path& path, std::string defaultValue,
                                              const CipherKey& key) {
    // Reads the file itself and not through ReadNow, whose default would be passed to the cipher
    // as if it were the file's content.
    auto text = Engine::ReadWholeFile(path);
    if (!text) {
        if (text.Code() != Engine::SaveDataErrc::NotFound) {
            TK::TKLog::LogWarning("[EncryptUtility]cannot read {0}: {1}", path.string(), text.Message());
        }
        return defaultValue;
    }
    auto plain = AESCryptographicSystem::Decrypt(std::string_view(text.Value()), key);
    if (!plain) {
        TK::TKLog::LogWarning("[EncryptUtility]cannot decipher {0}: {1}", path.string(), plain.ErrorText());
        return defaultValue;
    }
    return std::move(plain).Value();
}

std::optional<Engine::Bytes> EncryptUtility::ReadBytesNow(const std::filesystem::path& path) {
    auto text = Engine::ReadWholeFile(path);
    if (!text) {
        if (text.Code() != Engine::SaveDataErrc::NotFound) {
            TK::TKLog::LogWarning("[EncryptUtility]cannot read {0}: {1}", path.string(), text.Message());
        }
        return std::nullopt;
    }
    const std::string& t = text.Value();
    // Copied by length, so zero bytes inside the data are kept.
    return Engine::Bytes(t.begin(), t.end());
}

std::optional<Engine::Bytes> EncryptUtility::ReadEncryptedBytesNow(const std::filesystem::path& path,
                                                                   const CipherKey& key) {
    std::optional<Engine::Bytes> bytes = ReadBytesNow(path);
    // ReadBytesNow has already logged any read error, so a second warning is not needed.
    if (!bytes) return std::nullopt;
    auto plain = AESCryptographicSystem::Decrypt(Engine::ByteSpan(*bytes), key);
    if (!plain) {
        TK::TKLog::LogWarning("[EncryptUtility]cannot decipher {0}: {1}", path.string(), plain.ErrorText());
        return std::nullopt;
    }
    return std::move(plain).Value();
}

bool EncryptUtility::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    // Limits deletion to regular files, since std::filesystem::remove would also delete an empty
    // folder.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // remove gives false when the file vanished after the check, so true means that this call
    // removed it.
    return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace Brevant::Business::Safety
