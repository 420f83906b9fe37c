// The teacher's tool's roster readers: a roster.txt, the DOS names made from its names, and
// roster.csv. What a roster accepts gives short plain names, all different; what the tool
// writes as roster.csv reads back as the same students; any other text is read or refused
// without harm.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "class_files.h"
#include "csv_reader.h"
#include "fuzz_check.h"
#include "roster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<classroom::Student> read;
    std::string problem;
    if (classroom::parse_roster_csv(text, read, problem))
        for (const classroom::Student& s : read) FUZZ_CHECK(s.file.find('/') == std::string::npos && !s.stem.empty());
    classroom::CsvTable table;
    classroom::read_csv(text, table);

    const classroom::RosterResult roster = classroom::read_roster(text);
    FUZZ_CHECK(roster.names.empty() != roster.problem.empty());
    if (roster.names.empty()) return 0;
    const std::vector<std::string> stems = classroom::dos_stems(roster.names);
    FUZZ_CHECK(stems.size() == roster.names.size());
    std::set<std::string> distinct;
    std::vector<classroom::Student> students;
    for (size_t i = 0; i < stems.size(); ++i) {
        const std::string& stem = stems[i];
        FUZZ_CHECK(!stem.empty() && stem.size() <= 8);
        FUZZ_CHECK(stem.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos);
        FUZZ_CHECK(distinct.insert(stem).second);
        FUZZ_CHECK(!roster.names[i].empty() && roster.names[i].size() <= 80);
        students.push_back({roster.names[i], stem, stem + ".SIM"});
    }
    FUZZ_CHECK(classroom::parse_roster_csv(classroom::roster_csv(students, size), read, problem));
    FUZZ_CHECK(read.size() == students.size());
    for (size_t i = 0; i < read.size(); ++i)
        FUZZ_CHECK(read[i].name == students[i].name && read[i].stem == students[i].stem &&
                   read[i].file == students[i].file);
    return 0;
}
