// Replacing a whole file on the host: a new file and an old one replaced, a symbolic link
// kept with its target replaced, the old file's permission bits kept, and a failure that
// leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/replace_file.h"

namespace {

namespace fs = std::filesystem;

class HostReplaceFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kalvemont_host_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Nothing but the named entries is left in the folder (no temporary).
    int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
};

TEST_F(HostReplaceFile, WritesANewFileAndReplacesAnOldOne) {
    const fs::path file = folder_ / "GRADES.CSV";
    std::string error;
    ASSERT_TRUE(host::replace_file(file, std::string("a\0b", 3), error)) << error;
    EXPECT_EQ(contents(file), std::string("a\0b", 3));
    ASSERT_TRUE(host::replace_file(file, "second", error)) << error;
    EXPECT_EQ(contents(file), "second");
    ASSERT_TRUE(host::replace_file(file, "", error)) << error;
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(entries(), 1);
}

TEST_F(HostReplaceFile, KeepsALinkAndReplacesItsTarget) {
    const fs::path target = folder_ / "target.csv";
    const fs::path link = folder_ / "link.csv";
    std::ofstream(target) << "old";
    fs::create_symlink(target.filename(), link);
    std::string error;
    ASSERT_TRUE(host::replace_file(link, "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(entries(), 2);
}

TEST_F(HostReplaceFile, KeepsThePermissionBitsOfTheOldFile) {
    const fs::path file = folder_ / "report.txt";
    for (const mode_t mode : {0600, 0640, 0754}) {
        std::ofstream(file) << "old";
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(host::replace_file(file, "new", error)) << error;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(contents(file), "new");
    }
}

TEST_F(HostReplaceFile, AFailureSaysWhyAndLeavesNothing) {
    std::string error;
    EXPECT_FALSE(host::replace_file(folder_ / "no such folder" / "file.csv", "x", error));
    EXPECT_EQ(error, "No such file or directory");
    // A folder in the file's place: the temporary is written, the rename refused and removed.
    fs::create_directory(folder_ / "taken");
    error.clear();
    EXPECT_FALSE(host::replace_file(folder_ / "taken", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(entries(), 1);
}

}  // namespace
