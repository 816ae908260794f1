/*
 * Wraps SQLite for the service: a connection with its kept statements, transactions over it, and
 * two ways to make many small commits cheap. Callers go through Run, which binds values and hands
 * back copied rows; Database takes no lock itself, so its user must hold the mutex that guards it.
 * GroupCommit gathers waiting writers, lets one of their threads write for the group, and takes
 * that mutex just around the shared transaction. WalCheckpointer shares only the file with them:
 * it copies the log on a timer through its own connection.
 */
#include "online/server/Database.h"

#include <memory>
#include <mutex>

#include <sqlite3.h>

namespace Publisher {
namespace {

// By default SQLite counts every allocation under one process-wide lock. The service never reads
// those counts, and with a connection per token file that lock is where concurrent logins meet.
// Only possible before SQLite's first use; later it refuses, and the counts stay on.
void ConfigureSqliteOnce() {
    static std::once_flag once;
    std::call_once(once, [] { (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

Engine::Result<std::unique_ptr<Database>> Database::Open(const std::filesystem::path& file) {
    ConfigureSqliteOnce();
    sqlite3* db = nullptr;
    // SQLite may hand back a handle even when the open fails, so the failure path reads its
    // message and still closes it; a null handle means there was no memory for one.
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Engine::Error("cannot open the database: " + why);
    }
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<Database>(new Database(db));
}

Engine::Status Database::CheckWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    ConfigureSqliteOnce();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owned(db, sqlite3_close);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            verdict = text ? text : "";
        }
    }
    // Extended codes carry the primary code in their low byte: 779 (a corrupt index) & 0xff gives
    // 11, SQLITE_CORRUPT. A busy file matches neither code and passes.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Engine::Error(sqlite3_errmsg(db));
    if (rc == SQLITE_ROW && verdict != "ok") return Engine::Error("the database is damaged: " + verdict);
    return {};
}

Database::~Database() {
    // Every kept statement must go before the connection, or sqlite3_close reports busy and leaves
    // it open.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::int64_t Database::Changes() const {
    return sqlite3_changes64(db_);
}

Engine::Result<std::vector<SqlRow>> Database::Run(std::string_view sql, std::initializer_list<SqlValue> values) {
    auto found = statements_.find(std::string(sql));
    if (found == statements_.end()) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &prepared,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            return Engine::Error(std::string("database: ") + sqlite3_errmsg(db_));
        }
        found = statements_.emplace(std::string(sql), prepared).first;
    }
    sqlite3_stmt* raw = found->second;
    // Ready for the next run whatever happens here; bound texts are not kept past the run.
    std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> rewind(raw, [](sqlite3_stmt* statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    int index = 1;
    for (const SqlValue& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(raw, index, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        ++index;
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Engine::Error(std::string("database: ") + sqlite3_errmsg(db_));
        SqlRow row;
        const int columns = sqlite3_column_count(raw);
        for (int c = 0; c < columns; ++c) {
            // Integers keep their type; anything else is read as text, and NULL becomes an empty
            // string. The byte count is asked for after the text, because that conversion can
            // change it.
            if (sqlite3_column_type(raw, c) == SQLITE_INTEGER) {
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, c)));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// IMMEDIATE takes the write lock at the start, so a busy database shows here, through Begun, and
// not halfway through the writes.
Transaction::Transaction(Database& db) : db_(db), open_(db.Run("BEGIN IMMEDIATE").Ok()) {}

Transaction::~Transaction() {
    if (open_) (void)db_.Run("ROLLBACK");
}

bool Transaction::Commit() {
    if (!open_) return false;
    // Cleared first, so the destructor does not roll back a second time; a failed COMMIT is rolled
    // back right here.
    open_ = false;
    if (db_.Run("COMMIT").Ok()) return true;
    (void)db_.Run("ROLLBACK");
    return false;
}

bool GroupCommit::Run(const std::function<bool()>& write) {
    // Lives on this thread's stack while others hold its address, so Run may not return before
    // Done is set.
    Pending mine(&write);
    std::unique_lock lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.Done) {
        if (leading_) {
            mine.Wake.wait(lock);
            continue;
        }
        // No one writes: this thread writes every queued request, its own among them.
        leading_ = true;
        std::vector<Pending*> group;
        // The swap takes the whole queue. With mutex_ released during Write, writers that arrive
        // meanwhile gather in the emptied queue and form the next group.
        group.swap(queue_);
        lock.unlock();
        Write(group);
        lock.lock();
        // Results are published under mutex_, so a waiter cannot leave and destroy its Pending
        // while it is still being signalled.
        for (Pending* pending : group) {
            pending->Done = true;
            pending->Wake.notify_one();
        }
        leading_ = false;
        // Hands the lead to the first writer that queued meanwhile; without this call it could
        // sleep on with no one left to wake it.
        if (!queue_.empty()) queue_.front()->Wake.notify_one();
    }
    return mine.Kept;
}

void GroupCommit::Write(const std::vector<Pending*>& group) {
    std::lock_guard lock(dbMutex_);
    Transaction transaction(db_);
    if (!transaction.Begun()) return;
    if (group.size() == 1) {
        // Alone: the transaction itself undoes a refused or failed write.
        Pending& only = *group.front();
        try {
            only.Kept = (*only.Write)();
        } catch (...) {
            only.Kept = false;
        }
        if (only.Kept && !transaction.Commit()) only.Kept = false;
        return;
    }
    for (Pending* pending : group) {
        // With three writes where the second returns false, ROLLBACK TO undoes the second alone,
        // RELEASE drops the savepoint, and the first and third commit together.
        if (!db_.Run("SAVEPOINT one").Ok()) continue;
        try {
            pending->Kept = (*pending->Write)();
        } catch (...) {
            pending->Kept = false;
        }
        if (!pending->Kept) (void)db_.Run("ROLLBACK TO one");
        (void)db_.Run("RELEASE one");
    }
    if (transaction.Commit()) return;
    for (Pending* pending : group) pending->Kept = false;
}

Engine::Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::Start(const std::filesystem::path& file,
                                                                        std::chrono::milliseconds every) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Engine::Error("cannot open the database for its log copies: " + why);
    }
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db, every));
}

// The thread starts in the initializer of the last member, when the mutex, the signal and
// stopping_ are already built.
WalCheckpointer::WalCheckpointer(sqlite3* db, std::chrono::milliseconds every)
    : db_(db), every_(every), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The result is kept from before the copy, so a stop is followed by one more copy before
        // the thread returns. The mutex is free while copying.
        const bool stopping = wake_.wait_for(lock, every_, [this] { return stopping_; });
        lock.unlock();
        // Busy or partly done is fine: what is left is copied next time.
        (void)sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        if (stopping) return;
    }
}

}  // namespace Publisher
