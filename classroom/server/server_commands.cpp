/*
 * Carries out the command line of the class server, from the arguments to an exit status.
 * run_server_command starts libsodium, has parse_options fill one Options for whichever command it
 * is, and hands that to the command's own function. Those functions check their operands before
 * they touch a database, report failures on the error stream and print their success on the output
 * stream. The longest of them, serve, also loads the key file, blocks the stop signals before it
 * makes the server, and stays in the server's run until a signal or a failure ends it.
 */
#include "server_commands.h"

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "commands.h"
#include "database/class_database.h"
#include "database/database_copy.h"
#include "export_class.h"
#include "http_server.h"

namespace classroom::server {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultDatabase = "sqlite:kalvemont-class.db";
constexpr const char* kKeyFileName = "kalvemont-class.key";

const char* const kServerUsage =
    "Usage: kalvemont-class serve [--listen ADDR:PORT] [--database URL] [--web DIR]\n"
    "                             [--tls-cert FILE --tls-key FILE | --behind-proxy] [--key-file FILE]\n"
    "       kalvemont-class teacher add NAME [--database URL]\n"
    "       kalvemont-class backup --database URL FILE\n"
    "       kalvemont-class export --database URL CLASS OUTDIR\n"
    "       kalvemont-class restore FILE --database URL\n"
    "       kalvemont-class migrate --from URL --to URL\n"
    "(URL: sqlite:PATH, or a libpq URI or keyword string: postgresql://USER@HOST/DB,\n"
    " postgresql:///DB?host=/run/postgresql, \"host=/run/postgresql dbname=DB\")\n";

int usage_error(const std::string& message, std::ostream& err) {
    err << kToolName << ": " << message << "\n" << kServerUsage;
    return kExitUsage;
}

// One set for all the commands; parse_options does not look at which command it is for. An empty
// string stands for an option that was not given, except that listen and database start from
// defaults.
struct Options {
    std::string listen = "127.0.0.1:8080", database = kDefaultDatabase, web, tls_cert, tls_key, key_file, from, to;
    bool behind_proxy = false;
    std::vector<std::string> operands;
};

// The options every server command knows; false with the message for a wrong one.
bool parse_options(const std::vector<std::string>& args, size_t first, Options& o, std::string& error) {
    // Pairs each option's name with the field it fills, so a new option with a value needs only a
    // field and an entry here.
    const std::vector<std::pair<const char*, std::string*>> valued = {
        {"--listen", &o.listen},   {"--database", &o.database}, {"--web", &o.web},   {"--tls-cert", &o.tls_cert},
        {"--tls-key", &o.tls_key}, {"--key-file", &o.key_file}, {"--from", &o.from}, {"--to", &o.to}};
    bool options_end = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Operands and options may be mixed in any order. A name that begins with a dash has to
        // come after "--"; a lone "-" is refused as an unknown option.
        if (options_end || a.empty() || a[0] != '-') {
            o.operands.push_back(a);
            continue;
        }
        if (a == "--") {
            options_end = true;
            continue;
        }
        if (a == "--behind-proxy") {
            o.behind_proxy = true;
            continue;
        }
        bool known = false;
        // The loop goes on after a match, and i may have moved to the value by then. That does no
        // harm: a still refers to the option itself, and no second name can match it.
        for (const auto& [name, value] : valued) {
            // With the "=" in the prefix, "--to=x" fits --to alone, and a longer word such as
            // "--tokens=x" is unknown.
            const std::string prefix = std::string(name) + "=";
            if (a == name) {
                // The next argument is taken as the value whatever it looks like, even when it
                // starts with a dash.
                if (i + 1 >= args.size()) {
                    error = std::string(name) + " needs a value";
                    return false;
                }
                *value = args[++i];
                known = true;
            } else if (a.rfind(prefix, 0) == 0) {
                *value = a.substr(prefix.size());
                known = true;
            }
        }
        if (!known) {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Splits at the last colon, so an IPv6 address in brackets works: "[::1]:8080" gives host "::1"
// and port 8080. A missing host, as in ":8080", is refused. The host may already be written when
// the result is false, so use neither output then.
bool split_listen(const std::string& listen, std::string& host, int& port) {
    const size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string digits = listen.substr(colon + 1);
    // At most five digits keeps std::stoi within range (99999 at worst); the return line then
    // refuses ports above 65535.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port <= 65535;
}

// An explicit --key-file wins; otherwise the key lies in the folder database_folder names, or in
// the working directory when it names none.
std::string key_file_for(const Options& o) {
    if (!o.key_file.empty()) return o.key_file;
    const std::string folder = database_folder(o.database);
    return folder.empty() ? kKeyFileName : (fs::path(folder) / kKeyFileName).string();
}

// A line typed without echo when standard input is a terminal.
std::string read_password(std::istream& in, std::ostream& out) {
    // The terminal is touched only when the caller passed std::cin itself; any other stream is
    // read as it is, without a prompt.
    const bool terminal = &in == &std::cin && ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        out << "Password: " << std::flush;
        ::tcgetattr(STDIN_FILENO, &saved);
        // Changes a copy, so that the saved settings can be put back exactly after the line is
        // read.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(in, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter key was not echoed either, so the cursor is still on the prompt's line.
        out << "\n";
    }
    // getline drops only the "\n"; a piped line ending in "\r\n" would otherwise leave a "\r" in
    // the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The database is opened before the password is asked for, so nobody types one for a database that
// cannot be reached.
int add_teacher(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    if (o.operands.size() != 2 || o.operands[0] != "add") return usage_error("teacher needs: add NAME", err);
    const std::string& name = o.operands[1];
    std::string error;
    auto db = open_database(o.database, error);
    if (!db) {
        err << kToolName << ": cannot open the database " << o.database << ": " << error << "\n";
        return kExitUnreadable;
    }
    const std::string password = read_password(in, out);
    if (password.size() < 10) {
        err << kToolName << ": the password needs at least 10 characters\n";
        return kExitUnreadable;
    }
    const std::string hash = hash_password(password);
    // The empty hash is tested first, so a failed hashing never reaches the database. With a hash
    // in hand, a false from add_teacher is reported as a name already taken.
    if (hash.empty() || !db->add_teacher(name, hash)) {
        err << kToolName << ": "
            << (hash.empty() ? "out of memory hashing the password" : "the teacher " + name + " exists already")
            << "\n";
        return kExitUnreadable;
    }
    out << "Added the teacher " << name << ".\n";
    return kExitOk;
}

int backup(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.operands.size() != 1) return usage_error("backup needs --database URL FILE", err);
    std::error_code ec;
    if (fs::exists(o.operands[0], ec)) {
        err << kToolName << ": " << o.operands[0] << " exists already; name a new file\n";
        return kExitUnreadable;
    }
    std::string error;
    auto db = open_database(o.database, error);
    // Either step leaves its reason in error, so one message serves both.
    if (!db || !db->backup(o.operands[0], error)) {
        err << kToolName << ": cannot back up " << o.database << ": " << error << "\n";
        return kExitUnreadable;
    }
    out << "Backed up " << o.database << " to " << o.operands[0] << ".\n";
    return kExitOk;
}

int export_class(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string digits = o.operands.empty() ? "" : o.operands[0];
    // Eighteen digits always fit a long long, whose largest value has nineteen, so std::stoll
    // below cannot throw on what passes here.
    if (o.operands.size() != 2 || digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return usage_error("export needs --database URL CLASS OUTDIR (CLASS the number the dashboard shows)", err);
    std::string error;
    auto db = open_database(o.database, error);
    if (!db) {
        err << kToolName << ": cannot open the database " << o.database << ": " << error << "\n";
        return kExitUnreadable;
    }
    // The qualifier is needed: inside this unnamed namespace a plain export_class would find the
    // function it stands in, not the one of export_class.h.
    return server::export_class(*db, std::stoll(digits), o.operands[1], out, err);
}

// What a copy checked: each table's rows and checksum, the same on both sides.
void print_checks(const std::vector<TableCheck>& checks, std::ostream& out) {
    for (const TableCheck& c : checks)
        out << "  " << c.table << ": " << c.rows << " rows, checksum " << c.checksum << "\n";
}

int migrate(const Options& o, std::ostream& out, std::ostream& err) {
    // Both ends must be named here, as --database and its default play no part in this command.
    if (o.from.empty() || o.to.empty() || !o.operands.empty())
        return usage_error("migrate needs --from URL --to URL", err);
    std::vector<TableCheck> checks;
    std::string error;
    if (!migrate_database(o.from, o.to, checks, error)) {
        err << kToolName << ": cannot copy " << o.from << " to " << o.to << ": " << error << "\n";
        return kExitUnreadable;
    }
    out << "Copied " << o.from << " to " << o.to << "; every table counted and checked:\n";
    print_checks(checks, out);
    return kExitOk;
}

// Writes into o.database; run_server_command has already insisted that it was given, so a restore
// never falls on the default database by omission.
int restore(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.operands.size() != 1) return usage_error("restore needs FILE --database URL", err);
    std::vector<TableCheck> checks;
    std::string error;
    if (!restore_database(o.operands[0], o.database, checks, error)) {
        err << kToolName << ": cannot restore " << o.operands[0] << ": " << error << "\n";
        return kExitUnreadable;
    }
    out << "Restored " << o.operands[0] << " into " << o.database << "; every table counted and checked:\n";
    print_checks(checks, out);
    return kExitOk;
}

// The order matters: arguments, database and key are checked first, then the signals are blocked,
// then the server is made and bound. Only after a successful bind is the address printed.
int serve(const Options& o, std::ostream& out, std::ostream& err) {
    ServerOptions options;
    if (!o.operands.empty()) return usage_error("serve takes no operands", err);
    if (!split_listen(o.listen, options.host, options.port))
        return usage_error("--listen needs ADDR:PORT, such as 127.0.0.1:8080", err);
    if (o.tls_cert.empty() != o.tls_key.empty()) return usage_error("--tls-cert and --tls-key go together", err);
    options.tls_cert = o.tls_cert;
    options.tls_key = o.tls_key;
    options.behind_proxy = o.behind_proxy;
    options.web_dir = o.web.empty() ? default_web_dir() : o.web;
    std::error_code ec;
    // Only a folder named by --web is an error when it lacks the pages. default_web_dir has looked
    // for index.html itself, and its empty answer lets the server run without them.
    if (!o.web.empty() && !fs::is_regular_file(fs::path(o.web) / "index.html", ec)) {
        err << kToolName << ": " << o.web << " holds no suite pages (index.html)\n";
        return kExitUnreadable;
    }

    std::string error;
    auto db = open_database(o.database, error);
    if (!db) {
        err << kToolName << ": cannot open the database " << o.database << ": " << error << "\n";
        return kExitUnreadable;
    }
    const std::optional<ServerKey> key = load_server_key(key_file_for(o), error);
    if (!key) {
        err << kToolName << ": " << error << "\n";
        return kExitUnreadable;
    }

    // SIGINT and SIGTERM are taken by one thread of their own, so none of the server's
    // threads is interrupted and the stop is an orderly one.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // New threads inherit this mask, so it is set before the server and the stopper are made.
    // sigwait also needs the signals blocked; one that arrives before the stopper waits stays
    // pending and is not lost.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    ClassService service(*db, *key);
    ClassServer server(service, options);
    if (!server.bind(error)) {
        err << kToolName << ": " << error << "\n";
        return kExitUnreadable;
    }
    out << "The class server is at " << server.base_url() << "/ (database " << o.database << ")\n";
    if (options.web_dir.empty())
        out << "The suite's browser pages were not found (build them with ./run.sh --web, or give --web DIR); "
               "the index says they are missing.\n";
    else
        out << "The suite's pages: " << options.web_dir << "\n";
    if (options.behind_proxy)
        out << "Behind a reverse proxy: its X-Forwarded-Proto and X-Forwarded-For are believed; let nothing but "
               "the proxy reach "
            << server.base_url() << ".\n";
    else if (options.tls_cert.empty() && options.host != "127.0.0.1" && options.host != "localhost" &&
             options.host != "::1")
        out << "Without TLS, passwords and student addresses cross the network readable by anyone on it.\n";
    if (!db->has_teacher()) {
        // One token for every server on the database: the first to start makes it.
        const std::string made = random_token();
        const std::string token =
            open_token(*key, db->keep_setup_token(token_hash(made), seal_token(*key, made))).value_or(made);
        out << "No teacher yet: set up the first one at " << server.base_url() << "/setup/" << token << "\n";
    }
    // run blocks from here on, so without the flush a piped output might not show the address
    // until the server stops.
    out << std::flush;

    // stop is called from an ordinary thread, not a signal handler, so it is free of a handler's
    // limits on what may be called. The server is captured by reference and has to outlive this
    // thread.
    std::thread stopper([&server, stop_signals] {
        int signal = 0;
        sigwait(&stop_signals, &signal);
        server.stop();
    });
    server.run();
    // Stopped by a signal, or the listening failed: the stopper is woken either way.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The SIGTERM just sent is blocked in that thread, so it wakes sigwait and does not end the
    // process. The join must come before the server goes out of scope, and a std::thread destroyed
    // unjoined would terminate the program.
    stopper.join();
    out << "The class server stopped.\n";
    return kExitOk;
}

}  // namespace

// Keep this list in step with run_server_command, whose last branch takes any name it has not
// matched as backup.
bool is_server_command(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "serve" || args[0] == "teacher" || args[0] == "backup" || args[0] == "export" ||
                             args[0] == "restore" || args[0] == "migrate");
}

std::string default_web_dir() {
    std::error_code ec;
    // On Linux this link leads to the running program, whatever the working directory. An error
    // here gives the empty answer.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    // A program at /usr/bin/kalvemont-class looks in /usr/share/kalvemont/web. This place is tried
    // before any build tree.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "kalvemont" / "web";
    if (fs::is_regular_file(installed / "index.html", ec)) return installed.string();
    // Climbs from the program's folder: for /src/build/bin it tries build-web/web under
    // /src/build/bin, /src/build and /src, and stops before the root.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        const fs::path built = dir / "build-web" / "web";
        if (fs::is_regular_file(built / "index.html", ec)) return built.string();
    }
    return "";
}

// args must not be empty, since args[0] picks the command; is_server_command makes sure of that
// when asked first.
int run_server_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (!start_secrets()) {
        err << kToolName << ": libsodium cannot start (no randomness)\n";
        return kExitUnreadable;
    }
    Options o;
    std::string error;
    if (!parse_options(args, 1, o, error)) return usage_error(error, err);
    if (args[0] == "serve") return serve(o, out, err);
    if (args[0] == "teacher") return add_teacher(o, in, out, err);
    if (args[0] == "migrate") return migrate(o, out, err);
    bool database_given = false;
    // The arguments are searched because o.database has a default and cannot tell whether it was
    // given. The prefix covers both "--database URL" and "--database=URL". serve and teacher have
    // returned by now and may use the default.
    for (const std::string& a : args) database_given |= a.rfind("--database", 0) == 0;
    if (!database_given) return usage_error(args[0] + " needs --database URL", err);
    if (args[0] == "export") return export_class(o, out, err);
    return args[0] == "restore" ? restore(o, out, err) : backup(o, out, err);
}

}  // namespace classroom::server
