// The JSON bodies the server reads (nlohmann-json), each read into plain values or refused
// with a message for the page: every field's type, and the times and numbers checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/class_database.h"
#include "formats/simulation_file.h"

namespace classroom::server {

struct Credentials {
    std::string name, password;
};
std::optional<Credentials> read_credentials(const std::string& body, std::string& error);

struct ClassBody {
    std::string name;
    std::optional<std::string> template_bytes;  // from template_base64
    std::optional<std::string> template_file;   // a file of the teacher's folder
    std::string roster;
    std::optional<uint64_t> seed;
    std::optional<Seconds> deadline;
    std::optional<formats::RunBill> bill;
};
std::optional<ClassBody> read_class_body(const std::string& body, std::string& error);

// {"deadline": "2027-01-31T17:00:00Z"} or {"deadline": null}; the outer none is a refusal.
std::optional<std::optional<Seconds>> read_deadline_body(const std::string& body, std::string& error);
// {"student": ID} or {} (all).
std::optional<std::optional<Id>> read_reveal_body(const std::string& body, std::string& error);
// {"name": FILE}
std::optional<std::string> read_hand_in_body(const std::string& body, std::string& error);

// ISO 8601 in UTC, "2027-01-31T17:00:00Z", and back.
std::optional<Seconds> parse_utc_time(const std::string& text);
std::string utc_time(Seconds seconds);

}  // namespace classroom::server
