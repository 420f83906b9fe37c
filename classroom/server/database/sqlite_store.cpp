// The class database in one SQLite file: WAL journal (readers never wait for the writer),
// a busy timeout for other server processes on the same file, foreign keys on. One
// connection, used by one transaction at a time (SQLite keeps its own file locks between
// processes).
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <mutex>

#include "sql_store.h"

namespace classroom::server {

namespace {

constexpr int kBusyMilliseconds = 10000;

// A new database file is made readable by its owner only before SQLite opens it: it holds the
// teachers' password hashes and the students' work, and SQLite gives its journal and WAL files
// the database file's permissions. An existing file keeps the permissions it has.
void create_private(const std::string& path) {
    if (path.empty() || path[0] == ':') return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

class SqliteStatement : public SqlStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db));
    }
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqlStatement& bind(int64_t v) override {
        check(sqlite3_bind_int64(stmt_, ++index_, v));
        return *this;
    }
    SqlStatement& bind(const std::string& text) override {
        check(sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqlStatement& bind_blob(const std::string& bytes) override {
        check(sqlite3_bind_blob(stmt_, ++index_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqlStatement& bind(const std::optional<int64_t>& v) override {
        check(v ? sqlite3_bind_int64(stmt_, ++index_, *v) : sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }
    SqlStatement& bind(const std::optional<double>& v) override {
        check(v ? sqlite3_bind_double(stmt_, ++index_, *v) : sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }
    SqlStatement& bind_null() override {
        check(sqlite3_bind_null(stmt_, ++index_));
        return *this;
    }
    bool step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DatabaseError(sqlite3_errmsg(db_));
    }
    bool null(int c) const override { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    int64_t integer(int c) const override { return sqlite3_column_int64(stmt_, c); }
    double real(int c) const override { return sqlite3_column_double(stmt_, c); }
    std::string text(int c) const override {
        const void* p = sqlite3_column_blob(stmt_, c);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
                 : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

class SqliteSql : public Sql {
public:
    explicit SqliteSql(sqlite3* db) : db_(db) {}
    std::unique_ptr<SqlStatement> prepare(const std::string& sql) override {
        return std::make_unique<SqliteStatement>(db_, sql);
    }
    void execute(const std::string& sql) override {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw DatabaseError(text);
        }
    }
    const Dialect& dialect() const override { return sqlite_dialect(); }

private:
    sqlite3* db_;
};

class SqliteStore : public SqlStore {
public:
    explicit SqliteStore(sqlite3* db) : db_(db), sql_(db) {}
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    void prepare() {
        sql_.execute("PRAGMA journal_mode=WAL");
        sql_.execute("PRAGMA foreign_keys=ON");
        sql_.execute("PRAGMA synchronous=FULL");
    }

    // The transaction is taken for writing at once (no upgrade from a read lock that
    // another process could deadlock).
    void transaction(const std::function<void(Sql&)>& body) override { run(sqlite_dialect().begin, body); }

    // A reader takes no write lock: other server processes on the file write meanwhile (WAL).
    void read(const std::function<void(Sql&)>& body) override { run(sqlite_dialect().begin_read, body); }

    void folder_transaction(const std::function<void(Sql&)>& body) override {
        run(sqlite_dialect().begin_folder, body);
    }

    // SQLite's online backup: a consistent copy while the server goes on.
    bool backup(const std::string& path, std::string& error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        sqlite3* copy = nullptr;
        create_private(path);
        bool ok =
            sqlite3_open_v2(path.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
            ok = b != nullptr;
            if (b) {
                ok = sqlite3_backup_step(b, -1) == SQLITE_DONE;
                sqlite3_backup_finish(b);
            }
        }
        if (!ok) error = copy ? sqlite3_errmsg(copy) : "cannot open the copy";
        sqlite3_close_v2(copy);
        return ok;
    }

private:
    void run(const std::string& begin, const std::function<void(Sql&)>& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        sql_.execute(begin);
        try {
            body(sql_);
            sql_.execute("COMMIT");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    sqlite3* db_;
    SqliteSql sql_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<SqlStore> open_sqlite_store(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    create_private(path);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open the database";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    auto store = std::make_unique<SqliteStore>(db);
    try {
        store->prepare();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return store;
}

}  // namespace classroom::server
