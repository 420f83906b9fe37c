/*
 * Turns key script text into the queue of timed events that the input code plays back, and reads
 * such text from disk. The text is cut into lines, and each line becomes typed characters and
 * actions in angle brackets, all appended to one queue in script order. A wait makes no event when
 * it is read: it is held, across line ends too, and attached to the next event. Reading a file and
 * parsing it are separate steps, each reporting failure by returning false with a message.
 */
#include "key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "cp437.h"

namespace pcsim::detail {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of non-ASCII text are where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keys that give two bytes start with 0, followed by the scan code. The table is built on the
// first call and then shared, and its names must be lower case because the lookup lowers what the
// script says.
const std::map<std::string, std::vector<uint8_t>>& named_keys() {
    static const std::map<std::string, std::vector<uint8_t>> keys = [] {
        std::map<std::string, std::vector<uint8_t>> k = {
            {"enter", {13}},    {"esc", {27}},     {"tab", {9}},     {"s-tab", {0, 15}}, {"bs", {8}},
            {"space", {32}},    {"del", {0, 83}},  {"ins", {0, 82}}, {"home", {0, 71}},  {"end", {0, 79}},
            {"pgup", {0, 73}},  {"pgdn", {0, 81}}, {"up", {0, 72}},  {"down", {0, 80}},  {"left", {0, 75}},
            {"right", {0, 77}}, {"lt", {'<'}},
        };
        // F1 becomes 0, 59 and F10 becomes 0, 68. Control letters run from 1 for c-a to 26 for
        // c-z, so c-m gives the same byte as enter.
        for (int f = 1; f <= 10; ++f) k["f" + std::to_string(f)] = {0, static_cast<uint8_t>(58 + f)};
        for (char c = 'a'; c <= 'z'; ++c) k[std::string("c-") + c] = {static_cast<uint8_t>(c - 'a' + 1)};
        return k;
    }();
    return keys;
}

// Splits "word a b" into its words.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty()) out.push_back(cur), cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Digits only, so a sign or a space is refused. The limit of nine digits keeps strtol within a
// 32-bit long; a number above max is still stored in out, so callers must look at the result
// first.
bool number(const std::string& s, long max, long* out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *out = std::strtol(s.c_str(), nullptr, 10);
    return *out <= max;
}

// Holds references to the caller's queue and error string, so both must outlive it. One parser
// must see all the lines in order, since the pending wait carries over from one to the next.
class Parser {
public:
    Parser(std::deque<ScriptEvent>& events, std::string* error) : events_(events), error_(error) {}

    bool line(const std::string& text, int line_number) {
        line_number_ = line_number;
        // Only a # in the first column starts a comment; anywhere else it is typed.
        if (!text.empty() && text[0] == '#') return true;
        size_t pos = 0;
        while (pos < text.size()) {
            // Carriage returns are dropped, so files with CR LF line ends parse the same. Line
            // ends type nothing either: the Enter key has to be written as <enter>.
            if (text[pos] == '\r') {
                ++pos;
                continue;
            }
            if (text[pos] == '<') {
                const size_t close = text.find('>', pos);
                if (close == std::string::npos) return fail("'<' without '>' (type <lt> for a '<')");
                if (!action(text.substr(pos + 1, close - pos - 1))) return false;
                pos = close + 1;
                continue;
            }
            char32_t ch;
            if (!next_utf8(text, pos, &ch)) return fail("text that is not UTF-8");
            uint8_t code = static_cast<uint8_t>(ch);  // a control character (a tab) is its byte
            if (ch >= 32 && ch != 127 && !unicode_to_cp437(ch, &code))
                return fail("a character the PC keyboard cannot type");
            key({code});
        }
        return true;
    }

    // A wait after the last key is kept as the script's end, due that long after the last
    // key was read.
    bool finish() {
        if (pending_wait_ != 0) {
            ScriptEvent e;
            e.kind = ScriptEvent::Kind::End;
            push(std::move(e));
        }
        return true;
    }

private:
    bool action(const std::string& inside) {
        const std::vector<std::string> w = words(inside);
        if (w.empty()) return fail("empty <>");
        const std::string name = lower(w[0]);
        long a = 0, b = 0;
        if (name == "wait") {
            if (w.size() != 2 || !number(w[1], 100000000, &a)) return fail("<wait MS> needs milliseconds");
            // Waits in a row add up: <wait 100><wait 200>a gives one key event with a wait of 300.
            pending_wait_ += static_cast<uint64_t>(a);
            return true;
        }
        if (name == "x") {
            if (w.size() != 2 || !number(w[1], 255, &a)) return fail("<x NN> needs a byte 0..255");
            key({static_cast<uint8_t>(a)});
            return true;
        }
        if (name == "click" || name == "press" || name == "release") {
            if (w.size() != 3 || !number(w[1], 4095, &a) || !number(w[2], 4095, &b))
                return fail("<" + name + " X Y> needs two coordinates");
            // A click is a press followed by a release; a pending wait goes to the press, and the
            // release gets 0.
            if (name != "release") mouse(ScriptEvent::Kind::MousePress, a, b);
            if (name != "press") mouse(ScriptEvent::Kind::MouseRelease, a, b);
            return true;
        }
        if (name == "shot") {
            if (w.size() != 2) return fail("<shot FILE.png> needs a file name");
            ScriptEvent e;
            e.kind = ScriptEvent::Kind::Shot;
            e.file = w[1];
            push(std::move(e));
            return true;
        }
        // The whole text between the brackets is looked up, not just its first word, so <up > with
        // a space is unknown.
        const auto found = named_keys().find(lower(inside));
        if (found == named_keys().end()) return fail("unknown key <" + inside + ">");
        key(found->second);
        return true;
    }

    void key(std::vector<uint8_t> bytes) {
        ScriptEvent e;
        e.bytes = std::move(bytes);
        push(std::move(e));
    }

    void mouse(ScriptEvent::Kind kind, long x, long y) {
        ScriptEvent e;
        e.kind = kind;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        push(std::move(e));
    }

    // Every event goes through here, so a wait is used exactly once: in <wait 500>ab the a gets
    // 500 and the b gets 0.
    void push(ScriptEvent e) {
        e.wait_ms = pending_wait_;
        pending_wait_ = 0;
        events_.push_back(std::move(e));
    }

    bool fail(const std::string& what) {
        if (error_) *error_ = "key script line " + std::to_string(line_number_) + ": " + what;
        return false;
    }

    std::deque<ScriptEvent>& events_;
    std::string* error_;
    uint64_t pending_wait_ = 0;
    int line_number_ = 0;
};

}  // namespace

// Events are appended, and those parsed before an error stay in the queue when this returns false.
bool parse_key_script(const std::string& text, std::deque<ScriptEvent>& events, std::string* error) {
    Parser parser(events, error);
    size_t start = 0;
    int number = 1;
    // With <= the text after the last newline is parsed too, even when empty; a last line without
    // a newline sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (!parser.line(text.substr(start, end - start), number)) return false;
        start = end + 1;
        ++number;
    }
    return parser.finish();
}

namespace {

// Why a file of this kind cannot be a key script; empty when it can.
std::string refusal(const struct stat& st) {
    // Pipes are accepted as well as plain files. A symbolic link is judged by its target, because
    // stat follows it.
    if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device";
    return "is not a file";
}

}  // namespace

// Both pointers must be valid. An empty why means no failure so far, and each later step depends
// on that; on failure text is left empty.
bool read_key_script_file(const std::string& path, std::string* text, std::string* error) {
    const std::string name = "the key script " + path;
    text->clear();
    // Looked at before it is opened, since opening a device can wait or change it.
    struct stat st;
    std::string why =
        ::stat(path.c_str(), &st) == 0 ? refusal(st) : std::string("cannot be read: ") + std::strerror(errno);
    const int fd = why.empty() ? ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC) : -1;
    if (why.empty() && fd < 0) why = std::string("cannot be read: ") + std::strerror(errno);
    if (fd >= 0 && ::fstat(fd, &st) == 0) why = refusal(st);  // what was opened, in case it changed
    const std::string too_large = "is larger than " + std::to_string(kMaxKeyScriptBytes >> 20) + " MiB";
    // A plain file's size is known before it is read; a pipe's is counted while reading, so
    // neither is read further than the limit.
    if (why.empty() && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kMaxKeyScriptBytes) why = too_large;
    char buffer[65536];
    while (why.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::string("cannot be read: ") + std::strerror(errno);
        if (n <= 0) break;
        // Checked before appending, so text never exceeds the limit, even if a plain file grows
        // while being read; exactly the limit is accepted.
        if (text->size() + static_cast<size_t>(n) > kMaxKeyScriptBytes)
            why = too_large;
        else
            text->append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    if (why.empty()) return true;
    text->clear();
    *error = name + " " + why;
    return false;
}

}  // namespace pcsim::detail
