// Reading a whole file within a limit: what each kind of entry at the name gives, a regular
// file refused by its size, a FIFO not waited on, a link refused only where asked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/read_file.h"

namespace {

namespace fs = std::filesystem;
using host::ReadOutcome;
using host::ReadRules;

TEST(HostReadFile, EachKindOfEntryGivesItsOutcome) {
    const fs::path folder = fs::temp_directory_path() / ("kalvemont_read_test_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "small") << "12345";
    std::ofstream(folder / "large") << std::string(11, 'x');
    std::ofstream(folder / "sparse").close();
    fs::resize_file(folder / "sparse", 1u << 30);  // refused by its size: nothing is read
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("small", folder / "link");
    struct Case {
        const char* name;
        ReadRules rules;
        ReadOutcome outcome;
        const char* bytes;
    };
    const Case cases[] = {
        {"small", {}, ReadOutcome::Read, "12345"},      {"large", {}, ReadOutcome::TooLarge, ""},
        {"sparse", {}, ReadOutcome::TooLarge, ""},      {"sub", {}, ReadOutcome::Folder, ""},
        {"fifo", {}, ReadOutcome::NotRegular, ""},  // no writer, and no wait for one
        {"missing", {}, ReadOutcome::OpenFailed, ""},   {"link", {}, ReadOutcome::Read, "12345"},
        {"link", {true, false}, ReadOutcome::Link, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.rules.follow_links ? "" : " (links not followed)"));
        std::string bytes = "left over";
        int error = 0;
        EXPECT_EQ(host::read_file(folder / c.name, 10, bytes, c.rules, &error), c.outcome);
        EXPECT_EQ(bytes, c.bytes);
        if (c.outcome == ReadOutcome::OpenFailed) {
            EXPECT_EQ(error, ENOENT);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
