// What the class database needs of an SQL database, so its statements are written once for
// SQLite and PostgreSQL: a statement with parameters bound in order and its rows read by
// column, a connection inside a transaction, and a store that runs each transaction.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "migrations.h"

namespace classroom::server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One statement. Parameters are written "?" and bound in order; nothing else goes into SQL.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    virtual SqlStatement& bind(int64_t v) = 0;
    virtual SqlStatement& bind(const std::string& text) = 0;
    virtual SqlStatement& bind_blob(const std::string& bytes) = 0;
    virtual SqlStatement& bind(const std::optional<int64_t>& v) = 0;
    virtual SqlStatement& bind(const std::optional<double>& v) = 0;
    virtual SqlStatement& bind_null() = 0;  // of the column's own type
    // Runs the statement at its first call; true while there is a row.
    virtual bool step() = 0;
    void run() { step(); }
    virtual bool null(int column) const = 0;
    virtual int64_t integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // Text and bytes alike.
    virtual std::string text(int column) const = 0;

    std::optional<int64_t> optional_integer(int c) const {
        return null(c) ? std::nullopt : std::optional<int64_t>(integer(c));
    }
    std::optional<double> optional_real(int c) const { return null(c) ? std::nullopt : std::optional<double>(real(c)); }
};

// A prepared statement by value, its binds chained: sql.statement("...").bind(a).bind(b).run().
class Statement {
public:
    explicit Statement(std::unique_ptr<SqlStatement> s) : s_(std::move(s)) {}
    template <typename T>
    Statement& bind(const T& v) {
        s_->bind(v);
        return *this;
    }
    Statement& bind(int v) { return bind(int64_t{v}); }
    Statement& bind(const char* text) { return bind(std::string(text)); }
    Statement& bind_blob(const std::string& bytes) {
        s_->bind_blob(bytes);
        return *this;
    }
    Statement& bind_null() {
        s_->bind_null();
        return *this;
    }
    bool step() { return s_->step(); }
    void run() { s_->run(); }
    // The id an INSERT ... RETURNING id gives.
    int64_t returned_id() {
        if (!s_->step()) throw DatabaseError("the insert returned no id");
        return s_->integer(0);
    }
    bool null(int c) const { return s_->null(c); }
    int64_t integer(int c) const { return s_->integer(c); }
    double real(int c) const { return s_->real(c); }
    std::string text(int c) const { return s_->text(c); }
    std::optional<int64_t> optional_integer(int c) const { return s_->optional_integer(c); }
    std::optional<double> optional_real(int c) const { return s_->optional_real(c); }

private:
    std::unique_ptr<SqlStatement> s_;
};

// A connection inside a transaction.
class Sql {
public:
    virtual ~Sql() = default;
    virtual std::unique_ptr<SqlStatement> prepare(const std::string& sql) = 0;
    Statement statement(const std::string& sql) { return Statement(prepare(sql)); }
    virtual void execute(const std::string& sql) = 0;
    virtual const Dialect& dialect() const = 0;
};

class SqlStore {
public:
    virtual ~SqlStore() = default;
    // The body in one transaction: committed when it returns, rolled back when it throws.
    // A store may run the body again when the database asks for that (a serialization
    // conflict with another transaction, a connection found broken before the commit).
    virtual void transaction(const std::function<void(Sql&)>& body) = 0;
    // A body that only reads, in a transaction of its own: one consistent view of the
    // database, which never waits for nor stops a transaction that changes it, so it is
    // never run again.
    virtual void read(const std::function<void(Sql&)>& body) = 0;
    // A body that changes one folder's files only, after taking the folder's lock
    // (Dialect::lock_folder) as its first statement: the lock keeps it apart from every other
    // change of that folder, and it never conflicts with a change of another folder.
    virtual void folder_transaction(const std::function<void(Sql&)>& body) = 0;
    // The schema brought up to date by the body, one process at a time.
    virtual void migrate(const std::function<void(Sql&)>& body) { transaction(body); }
    // A copy of the whole database into a new file; false with the reason.
    virtual bool backup(const std::string& path, std::string& error) = 0;
};

// The store a URL names: "sqlite:PATH" or a bare path, or PostgreSQL (a libpq URI
// "postgresql://..." or "postgres://...", or a libpq keyword string "host=... dbname=...").
bool is_postgresql_url(const std::string& url);
std::string sqlite_path(const std::string& url);
std::unique_ptr<SqlStore> open_sqlite_store(const std::string& path, std::string& error);
std::unique_ptr<SqlStore> open_postgresql_store(const std::string& conninfo, std::string& error);
std::unique_ptr<SqlStore> open_store(const std::string& url, std::string& error);

}  // namespace classroom::server
