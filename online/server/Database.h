#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Publisher {

// A bound value of a statement: every value that comes from a request goes in this way, never
// into the SQL text.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

// One SQLite file, used under the caller's lock. Statements are prepared with bound values only.
class Database {
public:
    static Engine::Result<std::unique_ptr<Database>> Open(const std::filesystem::path& file);
    // An error when `file` exists and is not a whole SQLite database (not one at all, or
    // damaged inside); a missing file, or one that cannot be opened for another reason, passes
    // (Open says why).
    static Engine::Status CheckWhole(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement; the rows it gives (columns as integer or text). Each SQL text is prepared
    // once and kept: the texts are the service's own literals, so the set stays small.
    Engine::Result<std::vector<SqlRow>> Run(std::string_view sql, std::initializer_list<SqlValue> values = {});
    // Rows changed by the last statement.
    std::int64_t Changes() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// One transaction of a database, under the caller's lock: rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // False when the transaction could not begin or commit (then nothing of it stays).
    bool Commit();
    bool Begun() const { return open_; }

private:
    Database& db_;
    bool open_;
};

// Writers that arrive while another one writes share the next transaction and its one commit: under
// many clients the log append and the lock's hand-over are paid once a group, not once a request.
// Each write runs in a savepoint of its own, so one that fails or refuses leaves the others' writes.
class GroupCommit {
public:
    // `dbMutex` is the lock every other user of `db` holds.
    GroupCommit(Database& db, std::mutex& dbMutex) : db_(db), dbMutex_(dbMutex) {}
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;
    // Runs `write` under the database lock, inside the group's transaction. True when its writes
    // were kept (it returned true) and committed; false when they were rolled back.
    bool Run(const std::function<bool()>& write);

private:
    struct Pending {
        explicit Pending(const std::function<bool()>* write) : Write(write) {}
        const std::function<bool()>* Write;
        bool Done = false;
        bool Kept = false;
        // Each waiter is woken alone: when its group is written, or when it is first in the
        // queue and no one writes. One shared signal would wake every waiter for every group.
        std::condition_variable Wake;
    };
    void Write(const std::vector<Pending*>& group);
    Database& db_;
    std::mutex& dbMutex_;
    std::mutex mutex_;
    std::vector<Pending*> queue_;
    bool leading_ = false;
};

// Copies a write-ahead-logged database's log into its file from a connection and thread of its
// own, so that no commit waits for the copy and its disk sync. The writers' connection turns its
// own automatic copying off (`PRAGMA wal_autocheckpoint=0`). A passive copy never blocks them.
class WalCheckpointer {
public:
    static Engine::Result<std::unique_ptr<WalCheckpointer>> Start(const std::filesystem::path& file,
                                                                  std::chrono::milliseconds every);
    // Stops after one last copy.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    WalCheckpointer(sqlite3* db, std::chrono::milliseconds every);
    void Run();
    sqlite3* db_;
    std::chrono::milliseconds every_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Publisher
