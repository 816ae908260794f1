/*
 * Keeps login tokens in several SQLite files, one per shard, as SHA-256 hashes with a kind, an
 * owner and an expiry. The player's id picks the shard, and the first digit of a token made here
 * names it, so a lookup by token and a deletion by player meet in one file. Open prepares the
 * shards and then takes over an older table from the main database. The first digit of those older
 * tokens may name another shard, which is why Find walks on and Rotate may try twice. Store,
 * Rotate and DropAll write through the shard's GroupCommit, while Find reads under its mutex.
 */
#include "online/server/TokenStore.h"

#include <map>
#include <vector>

#include "online/server/ServiceParts.h"

namespace Publisher {
namespace {

// Uppercase digits give -1 as well, so ShardOfToken refuses a token that starts with one.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The token's first digit keeps its random high bit and names the shard in the rest.
std::string TokenOf(std::size_t shard) {
    // RandomHex returns an empty string on failure; it is passed on before token[0] is touched.
    std::string token = RandomHex(32);
    if (token.empty()) return token;
    // With eight shards, a random first digit d (13) is masked to 8; shard 3 then makes it 11, the
    // digit b. Masking b with 7 gives 3 again.
    const int high = HexValue(token[0]) & ~static_cast<int>(TokenStore::kShards - 1);
    token[0] = "0123456789abcdef"[high | static_cast<int>(shard)];
    return token;
}

// Run in this order at every start, so the tables and indexes are created only if absent. With
// automatic checkpoints off, the write-ahead log is left to the WalCheckpointer that Open starts.
// WITHOUT ROWID keeps each row in the tree of its hash, so a lookup needs one search.
constexpr const char* kSchema[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
    "PRAGMA wal_autocheckpoint=0",
    "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, kind TEXT NOT NULL, platform_id TEXT NOT NULL,"
    " short_id INTEGER NOT NULL, expires_ms INTEGER NOT NULL) WITHOUT ROWID",
    // A refresh or a logout drops one player's tokens: found by owner, not by a table scan.
    "CREATE INDEX IF NOT EXISTS tokens_owner ON tokens (platform_id)",
};

// A power of two makes kShards - 1 a bit mask, and one hex digit can tell at most 16 shards apart.
static_assert((TokenStore::kShards & (TokenStore::kShards - 1)) == 0 && TokenStore::kShards <= 16,
              "a shard is named by the low bits of one hex digit");

}  // namespace

std::filesystem::path TokenStore::ShardFile(const std::filesystem::path& folder, std::size_t shard) {
    return folder / ("tokens-" + std::to_string(shard) + ".sqlite3");
}

Engine::Result<std::unique_ptr<TokenStore>> TokenStore::Open(const std::filesystem::path& folder, Database& main) {
    std::unique_ptr<TokenStore> store(new TokenStore());
    for (std::size_t i = 0; i < kShards; ++i) {
        auto shard = std::make_unique<Shard>();
        const auto file = ShardFile(folder, i);
        ENGINE_TRY(shard->Db, Database::Open(file));
        std::error_code ec;
        // Done before the schema switches to WAL, because SQLite gives the log files it creates
        // the permissions of the database file.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
        for (const char* sql : kSchema) {
            ENGINE_TRY(auto ignored, shard->Db->Run(sql));
            (void)ignored;
        }
        // Holds on to the shard's database and mutex. The Shard lives on the heap, so moving its
        // pointer into shards_ does not move them.
        shard->Writes = std::make_unique<GroupCommit>(*shard->Db, shard->Mutex);
        ENGINE_TRY(shard->Checkpoints, WalCheckpointer::Start(file, std::chrono::milliseconds(100)));
        store->shards_[i] = std::move(shard);
    }
    // Needs every shard open, as an older token may belong to any of them.
    ENGINE_TRY_STATUS(store->MoveOlderTokens(main));
    return store;
}

TokenStore::~TokenStore() = default;

Engine::Status TokenStore::MoveOlderTokens(Database& main) {
    ENGINE_TRY(auto table, main.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tokens'"));
    if (table.empty()) return {};
    // A player's tokens without an account are of no one: they are left behind.
    ENGINE_TRY(auto rows, main.Run("SELECT t.hash, t.kind, t.platform_id, a.short_id, t.expires_ms FROM tokens t"
                                   " JOIN accounts a ON a.platform_id = t.platform_id"));
    // The pointers refer into rows, which must stay unchanged until the copying is done. Grouping
    // gives each shard a single transaction.
    std::map<std::size_t, std::vector<const SqlRow*>> byShard;
    for (const SqlRow& row : rows) byShard[ShardOf(Text(row[2]))].push_back(&row);
    // Each shard's copy is committed before the old table goes: a crash between the two copies
    // again at the next start (the same rows, ignored where present).
    for (auto& [index, shardRows] : byShard) {
        Shard& shard = *shards_[index];
        std::lock_guard lock(shard.Mutex);
        Transaction transaction(*shard.Db);
        if (!transaction.Begun()) return Engine::Error("the token store cannot take the older tokens");
        for (const SqlRow* row : shardRows) {
            ENGINE_TRY(auto ignored,
                       shard.Db->Run("INSERT OR IGNORE INTO tokens (hash, kind, platform_id, short_id, expires_ms)"
                                     " VALUES (?, ?, ?, ?, ?)",
                                     {(*row)[0], (*row)[1], (*row)[2], (*row)[3], (*row)[4]}));
            (void)ignored;
        }
        if (!transaction.Commit()) return Engine::Error("the token store cannot take the older tokens");
    }
    // Dropping the table also marks the move as done: the next start finds no table and returns at
    // once.
    ENGINE_TRY(auto dropped, main.Run("DROP TABLE tokens"));
    (void)dropped;
    return {};
}

// A digest starting with e (14) gives shard 6 of eight, but would give 14 of sixteen; changing
// kShards therefore sends players to other files than those holding their tokens.
std::size_t TokenStore::ShardOf(std::string_view platformId) {
    return static_cast<std::size_t>(HexValue(Sha256Hex(platformId)[0])) & (kShards - 1);
}

std::optional<std::size_t> TokenStore::ShardOfToken(std::string_view token) {
    if (token.empty()) return std::nullopt;
    const int value = HexValue(token[0]);
    if (value < 0) return std::nullopt;
    return static_cast<std::size_t>(value) & (kShards - 1);
}

// All four tokens name the same shard. The plain texts are for the client, the hashes for the
// table; if a token could not be made, an empty Login is returned instead of a partial one.
TokenStore::Login TokenStore::MakeLogin(std::size_t shard) {
    Login login{TokenOf(shard), TokenOf(shard), TokenOf(shard), TokenOf(shard), {}, {}, {}, {}};
    if (!login.Made()) return {};
    login.RefreshHash = Sha256Hex(login.Refresh);
    login.AccessHash = Sha256Hex(login.Access);
    login.ArchiveHash = Sha256Hex(login.Archive);
    login.AccountHash = Sha256Hex(login.Account);
    return login;
}

namespace {

// One statement adds the four rows, so a login is stored whole or not at all. The refresh token
// has its own lifetime; the other three share AccessMs.
bool Insert(Database& db, const TokenStore::Owner& owner, const TokenStore::Login& login, std::int64_t nowMs,
            const TokenStore::Lifetimes& lifetimes) {
    const std::int64_t refreshExpires = nowMs + lifetimes.RefreshMs;
    const std::int64_t accessExpires = nowMs + lifetimes.AccessMs;
    const std::string& id = owner.PlatformId;
    const std::int64_t shortId = owner.ShortId;
    return db
        .Run("INSERT INTO tokens (hash, kind, platform_id, short_id, expires_ms) VALUES (?, 'refresh', ?, ?, ?),"
             " (?, 'access', ?, ?, ?), (?, 'archive', ?, ?, ?), (?, 'account', ?, ?, ?)",
             {login.RefreshHash, id, shortId, refreshExpires, login.AccessHash, id, shortId, accessExpires,
              login.ArchiveHash, id, shortId, accessExpires, login.AccountHash, id, shortId, accessExpires})
        .Ok();
}

}  // namespace

// The owner picks the shard, not the token text. A login made for ShardOf(owner.PlatformId) is
// found by Find at its first step.
bool TokenStore::Store(const Owner& owner, const Login& login, std::int64_t nowMs, const Lifetimes& lifetimes) {
    Shard& shard = *shards_[ShardOf(owner.PlatformId)];
    return shard.Writes->Run([&] { return Insert(*shard.Db, owner, login, nowMs, lifetimes); });
}

std::optional<TokenStore::Owner> TokenStore::Find(std::string_view token, std::string_view kind, std::int64_t nowMs) {
    const auto first = ShardOfToken(token);
    if (!first) return std::nullopt;
    const std::string hash = Sha256Hex(token);
    // Its own shard first; the others hold only tokens issued before the store was split.
    for (std::size_t step = 0; step < kShards; ++step) {
        // Wraps around: with eight shards and a first of 6, the order is 6, 7, 0 and on to 5. The
        // lock ends with each step, so two shards are never held together.
        Shard& shard = *shards_[(*first + step) & (kShards - 1)];
        std::lock_guard lock(shard.Mutex);
        auto rows = shard.Db->Run("SELECT platform_id, short_id, expires_ms FROM tokens WHERE hash = ? AND kind = ?",
                                  {hash, std::string(kind)});
        if (!rows) return std::nullopt;
        if (rows->empty()) continue;
        // A token is already expired in the millisecond of its expiry: made at 1000 with a
        // lifetime of 500, it is refused at 1500.
        if (Int(rows->front()[2]) <= nowMs) return std::nullopt;
        return Owner{Text(rows->front()[0]), Int(rows->front()[1])};
    }
    return std::nullopt;
}

// Looks up, deletes and inserts in one piece of work, so a refresh token cannot be used twice: the
// second use finds no row. owner counts only when the result is Rotated.
TokenStore::Rotation TokenStore::RotateIn(Shard& shard, const std::string& usedHash, std::int64_t nowMs,
                                          const Lifetimes& lifetimes, const Login& login, Owner& owner) {
    bool refused = false;
    const bool kept = shard.Writes->Run([&] {
        auto rows = shard.Db->Run(
            "SELECT platform_id, short_id, expires_ms FROM tokens WHERE hash = ? AND kind = 'refresh'", {usedHash});
        if (!rows) return false;
        if (rows->empty() || Int(rows->front()[2]) <= nowMs) {
            // Tells a missing or expired token from a database failure, as both return false to
            // Run.
            refused = true;
            return false;
        }
        Owner found{Text(rows->front()[0]), Int(rows->front()[1])};
        // Drops the used refresh token and all the player's tokens of other kinds. A second
        // refresh token of the same player stays valid, but the access tokens issued with it are
        // gone.
        if (!shard.Db->Run("DELETE FROM tokens WHERE platform_id = ? AND (kind != 'refresh' OR hash = ?)",
                           {found.PlatformId, usedHash}) ||
            !Insert(*shard.Db, found, login, nowMs, lifetimes)) {
            return false;
        }
        owner = std::move(found);
        return true;
    });
    if (kept) return Rotation::Rotated;
    return refused ? Rotation::Refused : Rotation::Failed;
}

TokenStore::Rotation TokenStore::Rotate(std::string_view refreshToken, std::int64_t nowMs, const Lifetimes& lifetimes,
                                        Login& login, Owner& owner) {
    const auto first = ShardOfToken(refreshToken);
    if (!first) return Rotation::Refused;
    const std::string usedHash = Sha256Hex(refreshToken);
    login = MakeLogin(*first);
    if (!login.Made()) return Rotation::Failed;
    const Rotation rotation = RotateIn(*shards_[*first], usedHash, nowMs, lifetimes, login, owner);
    // Only a refusal leads to the second try; a failure is reported as it is.
    if (rotation != Rotation::Refused) return rotation;
    // A token issued before the split sits in its player's shard, which its text does not name.
    const auto older = Find(refreshToken, "refresh", nowMs);
    if (!older) return Rotation::Refused;
    const std::size_t home = ShardOf(older->PlatformId);
    // This shard has just refused the token, so trying it again would add nothing.
    if (home == *first) return Rotation::Refused;
    // The first login was never stored and its tokens name the wrong shard, so a new one is made
    // for the player's own.
    login = MakeLogin(home);
    if (!login.Made()) return Rotation::Failed;
    return RotateIn(*shards_[home], usedHash, nowMs, lifetimes, login, owner);
}

// One shard is enough, since storing, rotating and moving all keep a player's tokens in the shard
// of the id. Having no tokens to delete also counts as success.
bool TokenStore::DropAll(const std::string& platformId) {
    Shard& shard = *shards_[ShardOf(platformId)];
    return shard.Writes->Run([&] { return shard.Db->Run("DELETE FROM tokens WHERE platform_id = ?", {platformId}).Ok(); });
}

}  // namespace Publisher
