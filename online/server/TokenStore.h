#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "online/server/Database.h"
#include "platform/core/Result.h"

namespace Publisher {

// The login tokens, in several SQLite files of their own, each with its own connection, lock and
// group commit: logins come many at once, and one file takes one writer at a time. All tokens of a
// player sit in one shard, and every token the service issues names its shard in its first hex
// digit, so a request finds its token without asking every file. Only hashes are stored.
//
// Lock order: a caller may hold the main database's lock when it calls in, never the reverse.
class TokenStore {
public:
    static constexpr std::size_t kShards = 8;

    // A login's four tokens and their hashes, made without any lock.
    struct Login {
        std::string Refresh, Access, Archive, Account;
        std::string RefreshHash, AccessHash, ArchiveHash, AccountHash;
        bool Made() const { return !Refresh.empty() && !Access.empty() && !Archive.empty() && !Account.empty(); }
    };
    struct Owner {
        std::string PlatformId;
        std::int64_t ShortId = 0;
    };
    struct Lifetimes {
        std::int64_t RefreshMs = 0;
        std::int64_t AccessMs = 0;
    };

    static std::filesystem::path ShardFile(const std::filesystem::path& folder, std::size_t shard);
    // Opens (creating) every shard file in `folder`. Tokens kept in `main`'s older "tokens" table
    // move into their player's shard first (their short ids from `main`'s accounts), so logins made
    // before the split go on working. The caller holds `main`'s lock, or no one else uses it yet.
    static Engine::Result<std::unique_ptr<TokenStore>> Open(const std::filesystem::path& folder, Database& main);
    ~TokenStore();
    TokenStore(const TokenStore&) = delete;
    TokenStore& operator=(const TokenStore&) = delete;

    static std::size_t ShardOf(std::string_view platformId);
    // Four new tokens of a player of `shard`; empty when the random source fails.
    static Login MakeLogin(std::size_t shard);

    bool Store(const Owner& owner, const Login& login, std::int64_t nowMs, const Lifetimes& lifetimes);
    // The owner of an unexpired token of `kind`.
    std::optional<Owner> Find(std::string_view token, std::string_view kind, std::int64_t nowMs);

    enum class Rotation { Rotated, Refused, Failed };
    // Spends an unexpired refresh token with the other tokens of its player but the refresh tokens
    // of other logins, and stores a new login in their place, at once: the new login and its owner
    // when rotated. Failed with an empty login when the random source failed.
    Rotation Rotate(std::string_view refreshToken, std::int64_t nowMs, const Lifetimes& lifetimes, Login& login,
                    Owner& owner);
    // Ends every login of a player.
    bool DropAll(const std::string& platformId);

private:
    struct Shard {
        std::unique_ptr<Database> Db;
        std::mutex Mutex;
        std::unique_ptr<GroupCommit> Writes;
        std::unique_ptr<WalCheckpointer> Checkpoints;
    };
    TokenStore() = default;
    static std::optional<std::size_t> ShardOfToken(std::string_view token);
    Rotation RotateIn(Shard& shard, const std::string& usedHash, std::int64_t nowMs, const Lifetimes& lifetimes,
                      const Login& login, Owner& owner);
    Engine::Status MoveOlderTokens(Database& main);

    std::array<std::unique_ptr<Shard>, kShards> shards_;
};

}  // namespace Publisher
