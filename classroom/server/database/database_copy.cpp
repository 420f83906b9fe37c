/*
 * Copies a whole class database into another one, table by table, and proves the copy by comparing
 * row counts and hashes. One list of tables and columns drives the reading, the writing and the
 * hashing. copy_database holds all rows in memory between reading the source and writing the
 * target in one transaction, then reads the target back for the comparison. Migration, restoring
 * and copying into a new SQLite file differ only in how they open and prepare the two stores
 * before they call it.
 */
#include "database_copy.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "sql_class_database.h"

namespace classroom::server {

namespace fs = std::filesystem;

namespace {

// Text and Bytes are both held as a string in Value but are bound differently when written.
enum class Kind { Integer, Real, Text, Bytes };

struct Column {
    const char* name;
    Kind kind;
};

// The names are put into the SQL text as they stand, so they must be plain identifiers fixed in
// the code.
struct Table {
    const char* name;
    bool numbered;  // an id the database numbers, which must follow the copied ones
    std::vector<Column> columns;
};

// Every table of the schema but schema_version, each after the tables it refers to.
const std::vector<Table>& tables() {
    using K = Kind;
    // A column added to the schema must be added here too. One left out is not copied, and the
    // check cannot notice, because it reads the same list. The order of the tables is the order of
    // insertion, so a row's references exist before it does.
    static const std::vector<Table> all = {
        {"folders", true, {{"id", K::Integer}}},
        {"files",
         false,
         {{"folder", K::Integer},
          {"name", K::Text},
          {"name_key", K::Text},
          {"version", K::Integer},
          {"bytes", K::Bytes},
          {"size", K::Integer}}},
        {"teachers", true, {{"id", K::Integer}, {"name", K::Text}, {"password_hash", K::Text}, {"folder", K::Integer}}},
        {"setup_tokens", false, {{"token_hash", K::Bytes}, {"token_sealed", K::Bytes}}},
        {"sessions",
         false,
         {{"token_hash", K::Bytes}, {"teacher", K::Integer}, {"csrf", K::Text}, {"expires", K::Integer}}},
        {"login_failures", false, {{"key", K::Text}, {"count", K::Integer}, {"since", K::Integer}}},
        {"classes",
         true,
         {{"id", K::Integer},
          {"teacher", K::Integer},
          {"name", K::Text},
          {"seed", K::Text},
          {"deadline", K::Integer},
          {"run_cost", K::Real},
          {"budget", K::Real},
          {"template", K::Bytes}}},
        {"students",
         true,
         {{"id", K::Integer},
          {"class", K::Integer},
          {"position", K::Integer},
          {"name", K::Text},
          {"dos_name", K::Text},
          {"simulation", K::Bytes},
          {"token_hash", K::Bytes},
          {"token_sealed", K::Bytes},
          {"revealed", K::Integer},
          {"folder", K::Integer}}},
        {"hand_ins",
         true,
         {{"id", K::Integer},
          {"student", K::Integer},
          {"file", K::Text},
          {"bytes", K::Bytes},
          {"at", K::Integer},
          {"status", K::Text},
          {"mark", K::Integer},
          {"report", K::Text},
          {"grades_row", K::Text}}},
    };
    return all;
}

// Only the member that fits the column's kind is filled; when null is true the others keep their
// defaults and mean nothing.
struct Value {
    bool null = true;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;
};
using Row = std::vector<Value>;

// Gives "token_hash, token_sealed" for setup_tokens. Reading by index and binding by position both
// rely on this order.
std::string column_list(const Table& t) {
    std::string list;
    for (const Column& c : t.columns) list += std::string(list.empty() ? "" : ", ") + c.name;
    return list;
}

std::vector<Row> read_rows(Sql& sql, const Table& t) {
    std::vector<Row> rows;
    // No order is asked for, so the rows may come differently from each database; check_of sorts
    // them before hashing.
    auto s = sql.statement("SELECT " + column_list(t) + " FROM " + t.name);
    while (s.step()) {
        Row row(t.columns.size());
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const int c = static_cast<int>(i);
            Value& v = row[i];
            v.null = s.null(c);
            if (v.null) continue;
            switch (t.columns[i].kind) {
                case Kind::Integer: v.integer = s.integer(c); break;
                case Kind::Real: v.real = s.real(c); break;
                case Kind::Text:
                case Kind::Bytes: v.bytes = s.text(c); break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void write_rows(Sql& sql, const Table& t, const std::vector<Row>& rows) {
    // One mark for each column: three columns give "?, ?, ?".
    std::string marks;
    for (size_t i = 0; i < t.columns.size(); ++i) marks += i ? ", ?" : "?";
    const std::string insert =
        "INSERT INTO " + std::string(t.name) + " (" + column_list(t) + ") VALUES (" + marks + ")";
    for (const Row& row : rows) {
        auto s = sql.statement(insert);
        // Each pass binds exactly one value, null or not; a skipped one would shift those after it
        // into the wrong columns.
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const Value& v = row[i];
            switch (t.columns[i].kind) {
                case Kind::Integer: s.bind(v.null ? std::nullopt : std::optional<int64_t>(v.integer)); break;
                case Kind::Real: s.bind(v.null ? std::nullopt : std::optional<double>(v.real)); break;
                case Kind::Text: s.bind(v.bytes); break;  // no text column may be null
                // A null must stay apart from an empty blob, as check_of tells the two apart.
                case Kind::Bytes:
                    if (v.null)
                        s.bind_null();
                    else
                        s.bind_blob(v.bytes);
                    break;
            }
        }
        s.run();
    }
    // The rows bring their own ids, which the database's numbering may not take notice of. A
    // dialect that needs a statement for this supplies it; an empty text means none is needed.
    const std::string& follow = sql.dialect().follow_copied_ids;
    if (t.numbered && !follow.empty()) {
        std::string statement = follow;
        // Fills in every placeholder; 7 is the length of "{table}". The loop ends because no table
        // name contains the placeholder.
        for (size_t at; (at = statement.find("{table}")) != std::string::npos;) statement.replace(at, 7, t.name);
        sql.execute(statement);
    }
}

// The rows in one canonical form each (the same from either database), sorted, hashed.
TableCheck check_of(const Table& t, const std::vector<Row>& rows) {
    std::vector<std::string> encoded;
    for (const Row& row : rows) {
        std::string e;
        for (size_t i = 0; i < row.size(); ++i) {
            const Value& v = row[i];
            std::string field;
            if (!v.null) {
                // Seventeen significant digits tell any two different doubles apart, and the
                // longest such text fits well within 40 characters.
                char text[40];
                if (t.columns[i].kind == Kind::Integer)
                    field = std::to_string(v.integer);
                else if (t.columns[i].kind == Kind::Real)
                    field = (std::snprintf(text, sizeof text, "%.17g", v.real), text);
                else
                    field = v.bytes;
            }
            // The letter keeps a null ("N0:") apart from an empty text ("V0:"), and "Ann" becomes
            // "V3:Ann". The length keeps neighbouring fields apart: "ab","c" and "a","bc" would
            // otherwise encode alike.
            e += (v.null ? "N" : "V") + std::to_string(field.size()) + ":" + field;
        }
        encoded.push_back(std::move(e));
    }
    // Makes the hash independent of the order in which the rows were read.
    std::sort(encoded.begin(), encoded.end());
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    for (const std::string& e : encoded) {
        // The row's length goes in front for the same reason as with the fields: "V3:Ann" is
        // hashed as "6;V3:Ann".
        const std::string framed = std::to_string(e.size()) + ";" + e;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(framed.data()), framed.size());
    }
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash_final(&state, hash, sizeof hash);
    // Two digits a byte and the closing zero that sodium_bin2hex writes.
    char hex[2 * crypto_generichash_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return TableCheck{t.name, static_cast<int64_t>(rows.size()), hex};
}

std::vector<TableCheck> checks_of(SqlStore& store) {
    std::vector<TableCheck> checks;
    // All tables are read within one call of read. The list is cleared inside the callback, so
    // running it again would not double the entries.
    store.read([&](Sql& sql) {
        checks.clear();
        for (const Table& t : tables()) checks.push_back(check_of(t, read_rows(sql, t)));
    });
    return checks;
}

int64_t version_of(SqlStore& store) {
    int64_t version = 0;
    store.read([&](Sql& sql) { version = schema_version(sql); });
    return version;
}

}  // namespace

bool copy_database(SqlStore& from, SqlStore& to, std::vector<TableCheck>& checks, std::string& error) {
    try {
        // Comes first so that the target has its tables before they are counted. The source is
        // read as it stands; migrate_database and restore_database bring theirs up to date
        // beforehand.
        bring_up_to_date(to);
        // One row in any listed table is enough to refuse, so copied ids never meet ids already
        // there.
        for (const TableCheck& c : checks_of(to))
            if (c.rows > 0) {
                error = "the target database is not empty (" + c.table + " holds " + std::to_string(c.rows) +
                        " rows); copy only into an empty database";
                return false;
            }
        std::vector<std::vector<Row>> all;
        from.read([&](Sql& sql) {
            all.clear();
            for (const Table& t : tables()) all.push_back(read_rows(sql, t));
        });
        // A single transaction for all tables, so a failure halfway leaves none of the rows
        // behind.
        to.transaction([&](Sql& sql) {
            for (size_t i = 0; i < tables().size(); ++i) write_rows(sql, tables()[i], all[i]);
        });
        checks.clear();
        // Worked out from the rows in memory, not from a second reading of the source, so a source
        // still in use cannot cause a false difference.
        for (size_t i = 0; i < tables().size(); ++i) checks.push_back(check_of(tables()[i], all[i]));
        // Read back from the target, so that a value changed by storing it shows up.
        const std::vector<TableCheck> copied = checks_of(to);
        for (size_t i = 0; i < checks.size(); ++i)
            if (copied[i].rows != checks[i].rows || copied[i].checksum != checks[i].checksum) {
                error = "the copy of " + checks[i].table + " differs from the original (" +
                        std::to_string(copied[i].rows) + " rows against " + std::to_string(checks[i].rows) + ")";
                return false;
            }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool copy_into_new_sqlite(SqlStore& from, const std::string& path, std::string& error) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        error = path + " exists already";
        return false;
    }
    // On failure the pointer is null and the reason is in error; the && below then skips the copy.
    std::unique_ptr<SqlStore> to = open_sqlite_store(path, error);
    std::vector<TableCheck> checks;
    return to && copy_database(from, *to, checks, error);
}

bool migrate_database(const std::string& from_url, const std::string& to_url, std::vector<TableCheck>& checks,
                      std::string& error) {
    std::unique_ptr<SqlStore> from = open_store(from_url, error);
    if (!from) return false;
    try {
        // This updates the source database itself, not a copy of it.
        bring_up_to_date(*from);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    std::unique_ptr<SqlStore> to = open_store(to_url, error);
    return to && copy_database(*from, *to, checks, error);
}

bool restore_database(const std::string& file, const std::string& to_url, std::vector<TableCheck>& checks,
                      std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file + " is not a backup file";
        return false;
    }
    // The backup is read from a copy, so bringing an older one up to date leaves it as it was.
    const fs::path copy = fs::temp_directory_path() / ("kalvemont-restore-" + std::to_string(::getpid()) + ".db");
    // The name holds the process id, which can come round again. A leftover file must go first,
    // because copy_file without options fails when its target exists.
    fs::remove(copy, ec);
    if (!fs::copy_file(file, copy, ec)) {
        error = "cannot read " + file + ": " + ec.message();
        return false;
    }
    bool ok = false;
    {
        // Both stores live inside this block, so they are closed before the files are removed
        // below.
        std::unique_ptr<SqlStore> from = open_sqlite_store(copy.string(), error);
        try {
            if (from) {
                // Read before any update, since updating would hide it. Zero means no class
                // database; a version above the newest known is refused, and an equal or older one
                // goes on.
                const int64_t version = version_of(*from);
                if (version > newest_schema_version())
                    error = "the backup has a newer schema (version " + std::to_string(version) +
                            ") than this program knows (" + std::to_string(newest_schema_version()) +
                            "); restore it with a newer kalvemont-class";
                else if (version == 0)
                    error = file + " is not a class database backup";
                else
                    ok = true;
            }
            if (ok) bring_up_to_date(*from);
        } catch (const std::exception& e) {
            error = file + " is not a class database backup (" + e.what() + ")";
            ok = false;
        }
        if (ok) {
            // The target is opened only once the backup has passed its checks, so a bad file does
            // not touch it.
            std::unique_ptr<SqlStore> to = open_store(to_url, error);
            ok = to && copy_database(*from, *to, checks, error);
        }
    }
    // Each outcome since the copy was made, apart from an exception that escapes, comes through
    // here. SQLite may leave the -wal and -shm files beside the copy; with ec given, a missing
    // file is no error.
    fs::remove(copy, ec);
    fs::remove(copy.string() + "-wal", ec);
    fs::remove(copy.string() + "-shm", ec);
    return ok;
}

}  // namespace classroom::server
