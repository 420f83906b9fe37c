// The class server's readers of request bodies: the JSON of a log-in, a new class (its
// template and roster then made into a class set as make makes one), a deadline, a reveal
// and a hand-in, and the times in them. Anything is read or refused with a message; what
// is read holds what the reader promises; a time read prints back as it was written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "class_set.h"
#include "fuzz_check.h"
#include "request_bodies.h"
#include "roster.h"

using namespace classroom::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    switch (data[0] % 6) {
        case 0:
            if (const auto c = read_credentials(body, error))
                FUZZ_CHECK(!c->name.empty());
            else
                FUZZ_CHECK(!error.empty());
            break;
        case 1:
            if (const auto c = read_class_body(body, error)) {
                FUZZ_CHECK(!c->name.empty());
                FUZZ_CHECK(c->template_bytes.has_value() != c->template_file.has_value());
                if (c->bill) FUZZ_CHECK(c->bill->run_cost > 0 && c->bill->budget > 0);
                if (c->template_bytes) {
                    const classroom::ClassSetResult made =
                        classroom::make_class_set_from(*c->template_bytes, c->roster, c->seed.value_or(1), c->bill);
                    if (!made.refused)
                        FUZZ_CHECK(made.set.members.size() == classroom::read_roster(c->roster).names.size());
                    else
                        FUZZ_CHECK(!made.problem.empty());
                }
            } else {
                FUZZ_CHECK(!error.empty());
            }
            break;
        case 2:
            if (const auto d = read_deadline_body(body, error)) {
                if (*d) FUZZ_CHECK(parse_utc_time(utc_time(**d)) == *d);
            } else {
                FUZZ_CHECK(!error.empty());
            }
            break;
        case 3:
            if (!read_reveal_body(body, error)) FUZZ_CHECK(!error.empty());
            break;
        case 4:
            if (const auto name = read_hand_in_body(body, error))
                FUZZ_CHECK(!name->empty());
            else
                FUZZ_CHECK(!error.empty());
            break;
        default:
            if (const auto t = parse_utc_time(body)) FUZZ_CHECK(utc_time(*t) == body);
            // A seed reads back as its digits, leading zeros aside.
            if (const auto seed = classroom::parse_seed(body))
                FUZZ_CHECK(std::to_string(*seed) ==
                           body.substr(std::min(body.find_first_not_of('0'), body.size() - 1)));
            break;
    }
    return 0;
}
