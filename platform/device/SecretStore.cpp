/*
 * Seals named values with AES-256-GCM through OpenSSL and keeps them as Base64 in a JSON file,
 * with the key in a second file. Opening a store reads both files and settles one state, which
 * Read, Write and Remove consult before they touch the in-memory map of sealed texts. Write
 * repairs the state, makes sure the key is on disk, seals, then rewrites the whole store file; a
 * failed save puts the map back as it was. Clear values exist only as arguments, results and
 * short-lived buffers, since the map holds sealed text.
 */
#include "platform/device/SecretStore.h"

#include <climits>
#include <ctime>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/app/DataFolders.h"
#include "platform/core/EngineLog.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Base64.h"
#include "platform/io/Bytes.h"
#include "platform/io/Json.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"

namespace Engine {

namespace {

// ParseKeyFile compares this header byte for byte, newline included, so a change to it turns
// existing key files into damaged ones.
constexpr std::string_view kKeyHeader = "engine-secret-key 1\n";
constexpr std::uint8_t kSealVersion = 1;
// 12 bytes is the default nonce length of GCM in OpenSSL, which is why neither cipher call sets a
// length. Another size would need EVP_CTRL_GCM_SET_IVLEN in both Seal and Unseal.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Part of what the tag authenticates: changing this text makes the values already sealed fail
// their check.
constexpr std::string_view kAadPrefix = "engine-secret-store-v1:";

// Releases the context on each return path of Seal and Unseal; freeing it also clears the key
// schedule it holds.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Wipes a buffer that held key material or a value when it goes.
struct Wiped {
    // A reference, so declare the guard after its buffer: destruction runs in reverse order and
    // the wipe must come while the buffer still lives. OPENSSL_cleanse is used because a plain
    // memset before destruction may be optimized away.
    std::string& text;
    ~Wiped() { OPENSSL_cleanse(text.data(), text.size()); }
};
struct WipedBytes {
    Bytes& bytes;
    ~WipedBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Builds the associated data that ties a sealed value to its name. Seal and Unseal must pass the
// same bytes, so renaming an entry means sealing it again.
std::string Aad(std::string_view name) {
    std::string aad(kAadPrefix);
    aad += name;
    return aad;
}

// Returns Base64 of version (1 byte), nonce (12), ciphertext (as long as the value) and tag (16).
// A 17-byte value gives 46 bytes: the ciphertext starts at offset 13 and the tag at 30. The nonce
// must be new for each call, because GCM loses its protection when a nonce repeats under one key.
Result<std::string> Seal(const std::array<std::uint8_t, 32>& key, std::string_view name,
                         std::string_view value) {
    // EVP lengths are ints; the limit keeps the casts below and the sum of the parts in range.
    if (value.size() > static_cast<std::size_t>(INT_MAX / 2)) return Error("the value is too large");
    Bytes sealed(1 + kNonceSize + value.size() + kTagSize);
    sealed[0] = kSealVersion;
    std::uint8_t* nonce = sealed.data() + 1;
    std::uint8_t* out = nonce + kNonceSize;
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return Error("no random bytes for a nonce");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    const std::string aad = Aad(name);
    int written = 0;
    int tail = 0;
    // A null output pointer marks the first update as associated data, which has to come before
    // the value. The tag exists only after the final step, so it is fetched last; GCM adds no
    // padding, so tail stays 0 and the tag lands right behind the ciphertext.
    if (!ctx || EVP_EncryptInit_ex2(ctx.get(), EVP_aes_256_gcm(), key.data(), nonce, nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &written, reinterpret_cast<const std::uint8_t*>(aad.data()),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &written, reinterpret_cast<const std::uint8_t*>(value.data()),
                          static_cast<int>(value.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + written, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out + written + tail) != 1) {
        return Error("the cipher failed");
    }
    return Base64::Encode(sealed);
}

// Reverses Seal. The error texts are sentence ends, because Read puts the quoted name of the value
// in front of them.
Result<std::string> Unseal(const std::array<std::uint8_t, 32>& key, std::string_view name,
                           std::string_view text) {
    Result<Bytes> decoded = Base64::Decode(text);
    if (!decoded) return Error("is damaged (not Base64)");
    const Bytes& sealed = *decoded;
    // The smallest valid input is 29 bytes, an empty value. Checking this first keeps sealed[0] in
    // bounds and the subtraction for cipherSize from wrapping below zero.
    if (sealed.size() < 1 + kNonceSize + kTagSize) return Error("is truncated");
    if (sealed[0] != kSealVersion) return Error(fmt::format("has an unknown format version {}", sealed[0]));
    const std::uint8_t* nonce = sealed.data() + 1;
    const std::uint8_t* cipher = nonce + kNonceSize;
    const std::size_t cipherSize = sealed.size() - 1 - kNonceSize - kTagSize;
    Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
    // The spare byte keeps the buffer non-empty for an empty value, so the output pointer is not
    // null; a null one would mean associated data to the cipher.
    Bytes plain(cipherSize + 1);
    WipedBytes wipe{plain};
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    const std::string aad = Aad(name);
    int written = 0;
    int tail = 0;
    // The final call compares the tag, so the tag must be set before it. Until that call succeeds
    // the bytes in plain are unverified, which is why no part of them is returned on failure.
    if (!ctx || EVP_DecryptInit_ex2(ctx.get(), EVP_aes_256_gcm(), key.data(), nonce, nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &written, reinterpret_cast<const std::uint8_t*>(aad.data()),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &written, cipher, static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &tail) != 1) {
        return Error("failed its integrity check (tampered with, damaged, or sealed with another key)");
    }
    return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(written + tail));
}

// The result holds the key in readable form, so the caller has to wipe it, as EnsureKeyFile does.
std::string KeyFileText(const std::array<std::uint8_t, 32>& key) {
    std::string text(kKeyHeader);
    std::string encoded = Base64::Encode(key);
    Wiped wipe{encoded};
    text += encoded;
    text += '\n';
    return text;
}

// Accepts exactly what KeyFileText writes: the header, Base64 of 32 bytes and a closing newline.
// The caller wipes the returned copy of the key.
Result<std::array<std::uint8_t, 32>> ParseKeyFile(std::string_view text) {
    if (text.substr(0, kKeyHeader.size()) != kKeyHeader) return Error("it is not a key file of this game");
    std::string_view body = text.substr(kKeyHeader.size());
    // The newline is the last byte written, so its absence shows that the end of the file was cut
    // off.
    if (body.empty() || body.back() != '\n') return Error("it is truncated");
    body.remove_suffix(1);
    Result<Bytes> bytes = Base64::Decode(body);
    if (!bytes) return Error("its key is not Base64");
    WipedBytes wipe{*bytes};
    if (bytes->size() != 32) return Error(fmt::format("its key has {} bytes, not 32", bytes->size()));
    std::array<std::uint8_t, 32> key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

// Only the owner may read a key or a sealed value; an install copied with wider
// permissions is narrowed again.
void KeepOwnerOnly(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // Mode 0644 becomes 0600, while 0600 is left alone without a log line. A failed status call
    // ends the check quietly; a failed change is only logged, and loading goes on either way.
    std::error_code error;
    const fs::perms perms = fs::status(file, error).permissions();
    if (error) return;
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if ((perms & others) == fs::perms::none) return;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    LogWarning(fmt::format("[SecretStore]{} could be read by others; now only by its owner{}", file.string(),
                           error ? " (failed: " + error.message() + ")" : ""));
}

// Renames the file out of the way and returns its new path, or an empty path when there was
// nothing to move, which counts as success.
Result<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::filesystem::path();
    const std::string base =
        fmt::format("{}.unreadable-{}", file.string(), static_cast<long long>(std::time(nullptr)));
    std::filesystem::path target = base;
    // The name has a resolution of one second, so a second file in the same second gets "-2", the
    // next "-3"; without this the rename could replace an earlier one.
    for (int n = 2; std::filesystem::exists(target, error); ++n) target = fmt::format("{}-{}", base, n);
    std::filesystem::rename(file, target, error);
    if (error) return Error(fmt::format("cannot set {} aside: {}", file.string(), error.message()));
    return target;
}

}  // namespace

SecretStore::SecretStore(std::filesystem::path folder)
    : keyFile_(folder / kKeyFileName), storeFile_(folder / kStoreFileName) {
    Open();
}

SecretStore::~SecretStore() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

namespace {
// Holds the shared store in one place so that Shared can fill it and CloseShared can empty it.
std::unique_ptr<SecretStore>& SharedSlot() {
    static std::unique_ptr<SecretStore> shared;
    return shared;
}
}  // namespace

SecretStore& SecretStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<SecretStore>(DataFolders::PersistentDataPath());
    return *slot;
}

// Destroys the store, which also wipes its key; references obtained from Shared before this call
// are no longer valid. The next Shared call opens the files again.
void SecretStore::CloseShared() {
    SharedSlot().reset();
}

// Runs once, from the constructor. Problems with either file are collected first and turned into a
// state at the end, because what a missing key means depends on whether sealed values were loaded.
void SecretStore::Open() {
    // The store file: names and sealed values.
    std::string storeProblem;
    SaveDataResult<std::string> storeText = ReadWholeFile(storeFile_);
    if (storeText) {
        KeepOwnerOnly(storeFile_);
        Result<JsonValue> root = JsonValue::Parse(*storeText);
        Result<JsonValue> values = root ? root->GetObject("values") : Result<JsonValue>(root.GetError());
        // A missing version reads as 0 and is refused like an unknown one. Text that fails to
        // parse skips this branch and is reported through values, which carries the parse error.
        if (root && root->GetInt32("version").ValueOr(0) != 1) {
            storeProblem = "it has an unknown format version";
        } else if (!values) {
            storeProblem = values.GetError().Message();
        } else {
            for (const auto& [name, value] : values->Members()) {
                Result<std::string> text = value.AsString();
                if (!text) {
                    storeProblem = text.GetError().Message();
                    break;
                }
                sealed_.emplace(std::string(name), std::move(text).Value());
            }
        }
    } else if (storeText.Code() != SaveDataErrc::NotFound) {
        storeProblem = storeText.Message();
    }

    // The key file.
    std::string keyProblem;
    bool keyMissing = false;
    SaveDataResult<std::string> keyText = ReadWholeFile(keyFile_);
    if (keyText) {
        Wiped wipe{keyText.Value()};
        KeepOwnerOnly(keyFile_);
        Result<Key> key = ParseKeyFile(keyText.Value());
        if (key) {
            key_ = *key;
            // key_ has its own copy now, so the one inside the result is wiped.
            Key& parsed = key.Value();
            OPENSSL_cleanse(parsed.data(), parsed.size());
            haveKey_ = true;
            keyFileWritten_ = true;
        } else {
            keyProblem =
                fmt::format("the key file {} is damaged: {}", keyFile_.string(), key.GetError().Message());
        }
    } else if (keyText.Code() == SaveDataErrc::NotFound) {
        // Kept apart from a damaged or unreadable key file: only a missing one can mean a first
        // run.
        keyMissing = true;
        keyProblem = fmt::format("the key file {} is missing", keyFile_.string());
    } else {
        keyProblem = fmt::format("the key file {} cannot be read: {}", keyFile_.string(), keyText.Message());
    }

    // A store problem outranks a key problem. Entries loaded before the fault was met are dropped,
    // so a half-read store is not taken for a whole one.
    if (!storeProblem.empty()) {
        sealed_.clear();
        state_ = State::StoreDamaged;
        problem_ = fmt::format("the store file {} cannot be read ({}); protected values cannot be read",
                               storeFile_.string(), storeProblem);
    } else if (haveKey_ || (keyMissing && sealed_.empty())) {
        state_ = State::Ready;  // a first run makes its key when the first value is written
    } else {
        state_ = State::KeyUnavailable;
        problem_ = fmt::format("{}; {} protected values cannot be read", keyProblem, sealed_.size());
    }
    if (state_ != State::Ready) LogError("[SecretStore]" + problem_);
}

// Starts over with an empty store and no key; EnsureKeyFile then makes a new one. The state
// changes only after both renames succeeded, so a failure leaves the store not Ready and the next
// Write tries again, passing over a file that was already moved.
Status SecretStore::Recover() {
    ENGINE_TRY(std::filesystem::path oldStore, SetAside(storeFile_));
    ENGINE_TRY(std::filesystem::path oldKey, SetAside(keyFile_));
    LogWarning(
        fmt::format("[SecretStore]Protected values could not be read ({}); set aside as \"{}\" and \"{}\"; "
                    "a new store begins.",
                    problem_, oldStore.string(), oldKey.string()));
    sealed_.clear();
    haveKey_ = false;
    keyFileWritten_ = false;
    state_ = State::Ready;
    problem_.clear();
    return {};
}

Status SecretStore::EnsureKeyFile() {
    if (!haveKey_) {
        if (RAND_bytes(key_.data(), static_cast<int>(key_.size())) != 1) {
            return Error("[SecretStore]no random bytes for a key");
        }
        // Set before the file is written: if that write fails, the next call retries with this
        // same key instead of making another.
        haveKey_ = true;
        keyFileWritten_ = false;
    }
    std::error_code error;
    if (keyFileWritten_ && std::filesystem::exists(keyFile_, error)) return {};
    std::filesystem::create_directories(keyFile_.parent_path(), error);
    // First write, or the file went away while running: the key in memory is still the right one.
    std::string text = KeyFileText(key_);
    Wiped wipe{text};
    SaveDataStatus written = WritePrivateFileAtomically(keyFile_, text);
    if (!written) return Error("[SecretStore]cannot write the key file: " + written.Message());
    keyFileWritten_ = true;
    return {};
}

// Writes the complete map each time and leaves it unchanged, so callers must undo their own edit
// when this fails. The version has to stay the one Open accepts.
Status SecretStore::SaveStore() const {
    Json values = Json::object();
    for (const auto& [name, sealed] : sealed_) values[name] = sealed;
    Json root = Json::object();
    root["version"] = 1;
    root["values"] = std::move(values);
    Result<std::string> text = WriteJson(root, {JsonTextMode::EscapeNonAscii, 1});
    if (!text) return Error("[SecretStore]cannot write the store: " + text.GetError().Message());
    SaveDataStatus written = WritePrivateFileAtomically(storeFile_, *text);
    if (!written) return Error("[SecretStore]cannot write the store file: " + written.Message());
    return {};
}

// Looks at names alone, so it still answers true while the key is unavailable; after a damaged
// store was opened it finds nothing.
bool SecretStore::Has(std::string_view name) const {
    return sealed_.find(name) != sealed_.end();
}

Result<std::optional<std::string>> SecretStore::Read(std::string_view name) const {
    // The two state checks surround the lookup on purpose of meaning: with a damaged store no name
    // can be called absent, but with only the key gone an unknown name is still known to be
    // absent.
    if (state_ == State::StoreDamaged)
        return Error(fmt::format("protected value \"{}\": {}", name, problem_));
    auto it = sealed_.find(name);
    if (it == sealed_.end()) return std::optional<std::string>();
    if (state_ == State::KeyUnavailable)
        return Error(fmt::format("protected value \"{}\": {}", name, problem_));
    Result<std::string> value = Unseal(key_, name, it->second);
    if (!value) return Error(fmt::format("protected value \"{}\" {}", name, value.GetError().Message()));
    return std::optional<std::string>(std::move(value).Value());
}

std::string SecretStore::ReadOr(std::string_view name, std::string_view fallback) const {
    Result<std::optional<std::string>> value = Read(name);
    if (!value) {
        LogError("[SecretStore]" + value.GetError().Message());
        return std::string(fallback);
    }
    // A stored empty value is returned as empty; the fallback stands in only for an absent or
    // unreadable one.
    return value->has_value() ? std::move(**value) : std::string(fallback);
}

Status SecretStore::Write(std::string_view name, std::string_view value) {
    if (state_ != State::Ready) ENGINE_TRY_STATUS(Recover());
    // Comes before sealing, which needs key_, and before SaveStore, so that no value reaches the
    // disk under a key that was never written.
    ENGINE_TRY_STATUS(EnsureKeyFile());
    Result<std::string> sealed = Seal(key_, name, value);
    if (!sealed)
        return Error(fmt::format("[SecretStore]cannot seal \"{}\": {}", name, sealed.GetError().Message()));
    // Remembers the old sealed text, so that a failed save leaves memory matching the file: a
    // replaced entry returns, a new one is erased.
    std::optional<std::string> previous;
    if (auto it = sealed_.find(name); it != sealed_.end()) previous = it->second;
    sealed_.insert_or_assign(std::string(name), std::move(sealed).Value());
    Status saved = SaveStore();
    if (!saved) {
        if (previous) {
            sealed_.insert_or_assign(std::string(name), std::move(*previous));
        } else {
            sealed_.erase(sealed_.find(name));
        }
    }
    return saved;
}

Status SecretStore::Remove(std::string_view name) {
    // Without the key the other sealed values stay as they are, in case the key comes back.
    if (state_ == State::StoreDamaged) ENGINE_TRY_STATUS(Recover());
    // After a recovery the map is empty, so nothing is found and the call succeeds without writing
    // a store file.
    auto it = sealed_.find(name);
    if (it == sealed_.end()) return {};
    std::string previous = std::move(it->second);
    sealed_.erase(it);
    Status saved = SaveStore();
    if (!saved) sealed_.insert_or_assign(std::string(name), std::move(previous));
    return saved;
}

}  // namespace Engine
