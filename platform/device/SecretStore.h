#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace Engine {

// Protected values (tokens, the ID-card number, passwords) kept enciphered at rest.
//
// - The key is 32 random bytes of this install, in its own file (mode 0600) beside the
//   store, never in the preferences. It is made when the first value is written.
// - Each value is sealed with AES-256-GCM under a fresh random 96-bit nonce, with the
//   value's name as associated data: a changed byte, a truncated value or a value moved
//   under another name fails the integrity check instead of reading as something else.
// - The store file (mode 0600) holds only names and sealed values. Nothing here logs a
//   value; messages name the value, never its content.
// - A missing or damaged key file while sealed values exist, or a damaged store file,
//   makes the values unreadable: reads are Errors saying why, nothing is deleted. The
//   next write (or a removal from a damaged store) sets both files aside (renamed to
//   "<file>.unreadable-<time>", never deleted), logs a warning and begins a new store with
//   a new key. A removal while only the key is missing drops that one entry and keeps the
//   others, in case the key comes back.
// - Files found readable by others are narrowed to 0600 again.
//
// Main thread only.
class SecretStore {
public:
    static constexpr const char* kKeyFileName = "secret.key";
    static constexpr const char* kStoreFileName = "secrets.json";

    enum class State {
        Ready,
        KeyUnavailable,  // sealed values exist but their key is missing or damaged
        StoreDamaged,    // the store file cannot be read
    };

    // Opens the store kept in `folder` (the persistent data folder).
    explicit SecretStore(std::filesystem::path folder);
    ~SecretStore();  // wipes the key from memory

    // The store in the persistent data folder, opened on first use.
    static SecretStore& Shared();
    // Forgets the shared store (tests that change the data folder).
    static void CloseShared();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    State GetState() const { return state_; }
    // Why the store is not Ready; empty when it is.
    const std::string& Problem() const { return problem_; }

    bool Has(std::string_view name) const;
    // The value, nothing when none is stored, or an Error (unreadable store, failed check).
    Result<std::optional<std::string>> Read(std::string_view name) const;
    // The value, or `fallback` when none is stored or it cannot be read (then logged).
    std::string ReadOr(std::string_view name, std::string_view fallback = {}) const;
    // Seals and stores at once (atomic file write).
    Status Write(std::string_view name, std::string_view value);
    Status Remove(std::string_view name);

    const std::filesystem::path& KeyFile() const { return keyFile_; }
    const std::filesystem::path& StoreFile() const { return storeFile_; }

private:
    using Key = std::array<std::uint8_t, 32>;

    void Open();
    Status Recover();
    Status EnsureKeyFile();
    Status SaveStore() const;

    std::filesystem::path keyFile_;
    std::filesystem::path storeFile_;
    Key key_{};
    bool haveKey_ = false;
    bool keyFileWritten_ = false;
    State state_ = State::Ready;
    std::string problem_;
    std::map<std::string, std::string, std::less<>> sealed_;  // name -> Base64 of the sealed value
};

}  // namespace Engine
