// The class database on PostgreSQL through libpq: a bounded pool of connections per server
// process, every transaction that changes something SERIALIZABLE (run again when PostgreSQL
// finds it conflicts with another), a folder's saves kept apart by a lock of the folder's row
// instead (so two servers never both take the same file version, and saves to other folders
// never conflict), reads from a snapshot outside the conflict tracking, and connections made anew
// after the database restarts. A request that finds the database away is answered 503 by
// the server (DatabaseUnavailable); nothing it began is kept, as PostgreSQL rolls back a
// transaction whose connection ends before its commit.
#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "class_database.h"
#include "database_copy.h"
#include "sql_store.h"

namespace classroom::server {

namespace {

// Enough for the HTTP server's worker threads; more requests wait for a free connection.
constexpr size_t kPoolConnections = 8;
constexpr auto kWaitForConnection = std::chrono::seconds(10);
// Serialization conflicts between servers are met again a few times at most under load.
constexpr int kTransactionTries = 20;
// One number every class server on a database takes its migrations lock by.
constexpr int64_t kMigrationLock = 0x4b616c76656d6f6eLL;  // "Kalvemon"

constexpr unsigned kBytea = 17, kInt8 = 20, kText = 25, kFloat8 = 701;

// The connection ended (the database stopped or restarted): a fresh one may do.
struct ConnectionLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// PostgreSQL asks for the transaction to be run again.
struct TryAgain : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string first_line(const char* message) {
    std::string text = message ? message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Throws the error a failed result stands for, after clearing it.
[[noreturn]] void fail(PGconn* conn, PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    const std::string message = first_line(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    PQclear(result);
    if (PQstatus(conn) != CONNECTION_OK || code.rfind("08", 0) == 0 || code == "57P01" || code == "57P02" ||
        code == "57P03")
        throw ConnectionLost(message);
    if (code == "40001" || code == "40P01") throw TryAgain(message);
    throw DatabaseError(message);
}

// "?" parameters as PostgreSQL's $1, $2, ... (outside quoted strings).
std::string numbered_parameters(const std::string& sql) {
    std::string out;
    int n = 0;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted)
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

class PgStatement : public SqlStatement {
public:
    PgStatement(PGconn* conn, const std::string& sql) : conn_(conn), sql_(numbered_parameters(sql)) {}
    ~PgStatement() override { PQclear(result_); }
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    SqlStatement& bind(int64_t v) override { return add(std::to_string(v), kInt8, 0); }
    SqlStatement& bind(const std::string& text) override { return add(text, kText, 0); }
    SqlStatement& bind_blob(const std::string& bytes) override { return add(bytes, kBytea, 1); }
    SqlStatement& bind(const std::optional<int64_t>& v) override { return v ? bind(*v) : add_null(kInt8); }
    SqlStatement& bind(const std::optional<double>& v) override {
        if (!v) return add_null(kFloat8);
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", *v);
        return add(text, kFloat8, 0);
    }
    SqlStatement& bind_null() override { return add_null(0); }
    bool step() override {
        if (!result_) {
            execute();
            return rows_ > 0;
        }
        return ++row_ < rows_;
    }
    bool null(int c) const override { return PQgetisnull(result_, row_, c) != 0; }
    int64_t integer(int c) const override { return std::strtoll(PQgetvalue(result_, row_, c), nullptr, 10); }
    double real(int c) const override { return std::strtod(PQgetvalue(result_, row_, c), nullptr); }
    std::string text(int c) const override {
        const char* value = PQgetvalue(result_, row_, c);
        if (PQftype(result_, c) != kBytea)
            return std::string(value, static_cast<size_t>(PQgetlength(result_, row_, c)));
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
        if (!bytes) throw DatabaseError("out of memory reading bytes");
        std::string out(reinterpret_cast<char*>(bytes), length);
        PQfreemem(bytes);
        return out;
    }

private:
    SqlStatement& add(std::string value, unsigned type, int format) {
        values_.push_back(std::move(value));
        present_.push_back(true);
        types_.push_back(type);
        formats_.push_back(format);
        return *this;
    }
    SqlStatement& add_null(unsigned type) {
        add("", type, 0);
        present_.back() = false;
        return *this;
    }
    void execute() {
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (size_t i = 0; i < values_.size(); ++i) {
            pointers.push_back(present_[i] ? values_[i].data() : nullptr);
            lengths.push_back(static_cast<int>(values_[i].size()));
        }
        std::vector<Oid> types(types_.begin(), types_.end());
        result_ = PQexecParams(conn_, sql_.c_str(), static_cast<int>(values_.size()), types.data(), pointers.data(),
                               lengths.data(), formats_.data(), 0);
        const ExecStatusType status = PQresultStatus(result_);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            PGresult* failed = result_;
            result_ = nullptr;
            fail(conn_, failed);
        }
        rows_ = PQntuples(result_);
    }

    PGconn* conn_;
    std::string sql_;
    std::vector<std::string> values_;
    std::vector<bool> present_;
    std::vector<unsigned> types_;
    std::vector<int> formats_;
    PGresult* result_ = nullptr;
    int row_ = 0, rows_ = 0;
};

class PgSql : public Sql {
public:
    explicit PgSql(PGconn* conn) : conn_(conn) {}
    std::unique_ptr<SqlStatement> prepare(const std::string& sql) override {
        return std::make_unique<PgStatement>(conn_, sql);
    }
    void execute(const std::string& sql) override {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) fail(conn_, result);
        PQclear(result);
    }
    const Dialect& dialect() const override { return postgresql_dialect(); }

private:
    PGconn* conn_;
};

void quiet(void*, const char*) {}  // NOTICEs ("relation exists, skipping") are not for the log

class PostgresqlStore : public SqlStore {
public:
    explicit PostgresqlStore(std::string conninfo) : conninfo_(std::move(conninfo)) {}
    ~PostgresqlStore() override {
        for (PGconn* c : idle_) PQfinish(c);
    }

    void transaction(const std::function<void(Sql&)>& body) override {
        run_with_retries(postgresql_dialect().begin, body);
    }

    void read(const std::function<void(Sql&)>& body) override {
        run_with_retries(postgresql_dialect().begin_read, body);
    }

    void folder_transaction(const std::function<void(Sql&)>& body) override {
        run_with_retries(postgresql_dialect().begin_folder, body);
    }

    // Every server starting on the database at once: one brings the schema up to date while
    // the others wait for its lock, then find it done.
    void migrate(const std::function<void(Sql&)>& body) override {
        PGconn* conn = take();
        try {
            PgSql(conn).execute("SELECT pg_advisory_lock(" + std::to_string(kMigrationLock) + ")");
            bool committing = false;
            run(conn, postgresql_dialect().begin, body, committing);
            PgSql(conn).execute("SELECT pg_advisory_unlock(" + std::to_string(kMigrationLock) + ")");
        } catch (const std::exception&) {
            roll_back(conn);
            give_back(conn, true);
            throw;
        }
        give_back(conn, false);
    }

    bool backup(const std::string& path, std::string& error) override {
        return copy_into_new_sqlite(*this, path, error);
    }

    // A first connection, so a wrong address or password is told at opening.
    bool check(std::string& error) {
        try {
            give_back(take(), false);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

private:
    // The body in a transaction begun by `begin`, run again after a serialization conflict
    // and once on a new connection when the old one was found ended before the commit.
    void run_with_retries(const std::string& begin, const std::function<void(Sql&)>& body) {
        for (int attempt = 1;; ++attempt) {
            PGconn* conn = take();
            bool committing = false;
            try {
                run(conn, begin, body, committing);
                give_back(conn, false);
                return;
            } catch (const TryAgain& e) {
                give_back(conn, !roll_back(conn));
                if (attempt >= kTransactionTries) throw DatabaseUnavailable(e.what());
                std::this_thread::sleep_for(retry_delay(attempt));
            } catch (const ConnectionLost& e) {
                give_back(conn, true);
                // The database restarted: the other idle connections ended with this one.
                drop_idle();
                // Before the commit nothing was kept: one more try on a new connection. A
                // commit whose answer was lost may have been kept: the client is told to retry.
                if (committing || attempt >= 2) throw DatabaseUnavailable(e.what());
            } catch (...) {
                give_back(conn, !roll_back(conn));
                throw;
            }
        }
    }

    static void run(PGconn* conn, const std::string& begin, const std::function<void(Sql&)>& body, bool& committing) {
        PgSql sql(conn);
        sql.execute(begin);
        body(sql);
        committing = true;
        sql.execute("COMMIT");
    }

    // False when the connection cannot be trusted any more.
    static bool roll_back(PGconn* conn) {
        if (PQstatus(conn) != CONNECTION_OK) return false;
        PGresult* result = PQexec(conn, "ROLLBACK");
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        return ok;
    }

    PGconn* take() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!free_.wait_for(lock, kWaitForConnection, [&] { return !idle_.empty() || open_ < kPoolConnections; }))
            throw DatabaseUnavailable("every connection to the database is busy");
        if (!idle_.empty()) {
            PGconn* conn = idle_.back();
            idle_.pop_back();
            if (PQstatus(conn) == CONNECTION_OK) return conn;
            PQfinish(conn);
            --open_;
        }
        ++open_;
        lock.unlock();
        PGconn* conn = PQconnectdb(conninfo_.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            const std::string message = first_line(PQerrorMessage(conn));
            PQfinish(conn);
            lock.lock();
            --open_;
            free_.notify_one();
            throw DatabaseUnavailable("cannot reach the database: " + message);
        }
        PQsetNoticeProcessor(conn, quiet, nullptr);
        return conn;
    }

    // A short random wait before a transaction is run again, longer each time, so the
    // transactions that conflicted do not meet again at once. The generator is seeded once:
    // std::random_device costs a system call.
    std::chrono::milliseconds retry_delay(int attempt) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::chrono::milliseconds(1 + jitter_() % static_cast<unsigned>(5 * attempt));
    }

    void drop_idle() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (PGconn* c : idle_) PQfinish(c);
        open_ -= idle_.size();
        idle_.clear();
        free_.notify_all();
    }

    void give_back(PGconn* conn, bool broken) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (broken) {
            PQfinish(conn);
            --open_;
        } else {
            idle_.push_back(conn);
        }
        free_.notify_one();
    }

    std::string conninfo_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<PGconn*> idle_;
    size_t open_ = 0;
    std::minstd_rand jitter_{std::random_device{}()};
};

}  // namespace

std::unique_ptr<SqlStore> open_postgresql_store(const std::string& conninfo, std::string& error) {
    auto store = std::make_unique<PostgresqlStore>(conninfo);
    if (!store->check(error)) return nullptr;
    return store;
}

}  // namespace classroom::server
