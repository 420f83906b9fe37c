/*
 * Turns request bodies into checked values. Each reader first has object_of parse the text, then
 * fetches fields through helpers that separate absent from wrongly typed, and only then checks
 * ranges and combinations. A refusal returns none and puts a message in error; on success error is
 * left untouched. The time functions at the end convert between UTC text and seconds, and the
 * parser uses the formatter to check its own result.
 */
#include "request_bodies.h"

#include <sodium.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "class_set.h"

namespace classroom::server {

namespace {

using nlohmann::json;

constexpr size_t kLongestName = 200;

std::optional<json> object_of(const std::string& body, std::string& error) {
    // The false argument turns off exceptions: broken JSON comes back as a discarded value. Arrays
    // and bare values are valid JSON but are refused too, since the readers look fields up by key.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "The request is not a JSON object.";
        return std::nullopt;
    }
    return j;
}

// A string field: none when absent (or null); `bad` set when it is there but no string.
std::optional<std::string> string_field(const json& j, const char* key, bool& bad) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
        bad = true;
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Follows string_field's convention: absent or null gives none without an error, while a wrong
// type, zero or a negative number sets bad. bad is never reset, so one flag can serve several
// fields.
std::optional<double> positive_number(const json& j, const char* key, bool& bad) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_number() || !(it->get<double>() > 0) || !std::isfinite(it->get<double>())) {
        bad = true;
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<std::string> from_base64(const std::string& text) {
    // Four characters carry three bytes; the 3 extra cover the rounding down and keep the buffer
    // from being empty. Ten characters give room for 7 + 3 = 10 bytes.
    std::string bytes(text.size() * 3 / 4 + 3, '\0');
    size_t length = 0;
    // Padded base64 is tried first, then unpadded; line breaks are skipped in both. With no end
    // pointer passed, libsodium fails on trailing characters it cannot decode, so a partly valid
    // text is refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          "\r\n", &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 &&
        sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          "\r\n", &length, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return std::nullopt;
    // Cuts the buffer to the decoded length; otherwise the spare zero bytes would become part of
    // the file.
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::optional<Credentials> read_credentials(const std::string& body, std::string& error) {
    const std::optional<json> j = object_of(body, error);
    if (!j) return std::nullopt;
    bool bad = false;
    const auto name = string_field(*j, "name", bad);
    const auto password = string_field(*j, "password", bad);
    // The name's limit counts bytes, not characters. An empty password passes this check; only a
    // missing one is refused.
    if (bad || !name || !password || name->empty() || name->size() > kLongestName) {
        error = "A name and a password are needed.";
        return std::nullopt;
    }
    return Credentials{*name, *password};
}

std::optional<ClassBody> read_class_body(const std::string& body, std::string& error) {
    const std::optional<json> j = object_of(body, error);
    if (!j) return std::nullopt;
    ClassBody c;
    bool bad = false;
    const auto name = string_field(*j, "name", bad);
    const auto base64 = string_field(*j, "template_base64", bad);
    c.template_file = string_field(*j, "template_file", bad);
    const auto roster = string_field(*j, "roster", bad);
    const auto seed = string_field(*j, "seed", bad);
    const auto deadline = string_field(*j, "deadline", bad);
    const auto run_cost = positive_number(*j, "run_cost", bad);
    const auto budget = positive_number(*j, "budget", bad);
    // Tested before any value is used: a wrongly typed field also reads as none and would
    // otherwise pass for one left out.
    if (bad) {
        error = "A field of the class has the wrong type.";
        return std::nullopt;
    }
    if (!name || name->empty() || name->size() > kLongestName) {
        error = "The class needs a name (at most 200 bytes).";
        return std::nullopt;
    }
    c.name = *name;
    // Equal answers mean both were given or neither was; exactly one source is accepted.
    if (base64.has_value() == c.template_file.has_value()) {
        error = "Give the template either uploaded or as a file of your folder.";
        return std::nullopt;
    }
    if (base64) {
        c.template_bytes = from_base64(*base64);
        if (!c.template_bytes) {
            error = "The uploaded template is not base64.";
            return std::nullopt;
        }
    }
    c.roster = roster.value_or("");
    // An empty string counts as no seed, and likewise for the deadline below, so a form may send
    // its blank fields.
    if (seed && !seed->empty()) {
        c.seed = parse_seed(*seed);
        if (!c.seed) {
            error = "The seed must be a whole number 0..18446744073709551615.";
            return std::nullopt;
        }
    }
    if (deadline && !deadline->empty()) {
        c.deadline = parse_utc_time(*deadline);
        if (!c.deadline) {
            error = "The deadline must be a time such as 2027-01-31T17:00:00Z.";
            return std::nullopt;
        }
    }
    // Once this passes, a run cost implies a budget, which is why the line that builds the bill
    // tests only one of them.
    if (run_cost.has_value() != budget.has_value()) {
        error = "Give both a run cost and a budget, or neither.";
        return std::nullopt;
    }
    if (run_cost) c.bill = formats::RunBill{*run_cost, *budget};
    return c;
}

std::optional<std::optional<Seconds>> read_deadline_body(const std::string& body, std::string& error) {
    const std::optional<json> j = object_of(body, error);
    if (!j) return std::nullopt;
    bool bad = false;
    const auto text = string_field(*j, "deadline", bad);
    // A missing key is refused, while an explicit null goes on to clear the deadline, so an empty
    // object cannot clear it by accident. Unlike in the class body, an empty string is an error
    // here.
    if (bad || (!text && !j->contains("deadline"))) {
        error = "The deadline must be a time such as 2027-01-31T17:00:00Z, or null.";
        return std::nullopt;
    }
    if (!text) return std::optional<Seconds>();
    const std::optional<Seconds> at = parse_utc_time(*text);
    if (!at) {
        error = "The deadline must be a time such as 2027-01-31T17:00:00Z, or null.";
        return std::nullopt;
    }
    return std::optional<Seconds>(at);
}

std::optional<std::optional<Id>> read_reveal_body(const std::string& body, std::string& error) {
    const std::optional<json> j = object_of(body, error);
    if (!j) return std::nullopt;
    const auto it = j->find("student");
    // The value returned is a filled outer optional around an empty one: a valid request that
    // names no single student.
    if (it == j->end() || it->is_null()) return std::optional<Id>();
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused.
    if (!it->is_number_integer()) {
        error = "The student is named by their number.";
        return std::nullopt;
    }
    return std::optional<Id>(it->get<Id>());
}

std::optional<std::string> read_hand_in_body(const std::string& body, std::string& error) {
    const std::optional<json> j = object_of(body, error);
    if (!j) return std::nullopt;
    bool bad = false;
    const auto name = string_field(*j, "name", bad);
    if (bad || !name || name->empty()) {
        error = "Name the file to hand in.";
        return std::nullopt;
    }
    return name;
}

std::optional<Seconds> parse_utc_time(const std::string& text) {
    int y, mo, d, h, mi, s;
    char z;
    int used = 0;
    // The %n does not add to sscanf's count, so seven conversions are expected, and used must
    // reach 20 to show that the whole text was read.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
        used != 20 || z != 'Z')
        return std::nullopt;
    // Years from 1970 keep the result at zero or above, so timegm's -1 for failure cannot pass as
    // a time. A leap second, :60, is refused.
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 ||
        mi < 0 || s < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC, whatever the server's time zone, and carries overflow along:
    // 2027-02-30 becomes 2027-03-02. Writing the result back and comparing also catches forms that
    // sscanf tolerates, such as "+7" for an hour.
    const time_t t = timegm(&tm);
    // A day past the month's end (2027-02-30) comes back as another date: refused.
    if (utc_time(t) != text) return std::nullopt;
    return static_cast<Seconds>(t);
}

std::string utc_time(Seconds seconds) {
    const time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    // gmtime_r fills the caller's own struct, so requests served on several threads do not share a
    // buffer as they would with gmtime.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace classroom::server
