// Replacing a whole file on the host: a new file and an old one replaced, a symbolic link
// kept with its target replaced (or replaced itself), the old file's permission bits kept, a
// failure that leaves nothing behind, devices and FIFOs never replaced, and stale
// temporaries of our own name removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST_F(HostReplaceFile, AToolsOwnNameReplacesALinkAndLeavesItsTargetAlone) {
    const fs::path victim = folder_ / "victim.txt";
    const fs::path link = folder_ / "ASMITH.SIM";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim.filename(), link);
    std::string error;
    ASSERT_TRUE(host::replace_file(link, "new", error, host::LinkAtName::ReplaceLink)) << error;
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(contents(link), "new");
    EXPECT_EQ(contents(victim), "precious");
}

TEST_F(HostReplaceFile, AFifoOrADeviceIsRefusedAndKept) {
    const fs::path fifo = folder_ / "out.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = folder_ / "link.csv";
    fs::create_symlink(fifo.filename(), link);
    for (const fs::path& path : {fifo, link}) {
        std::string error;
        EXPECT_FALSE(host::replace_file(path, "x", error)) << path;
        EXPECT_EQ(error, "it is not a regular file (a device, FIFO or socket is never replaced)");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    }
    EXPECT_EQ(entries(), 2);
    if (::geteuid() != 0) GTEST_SKIP() << "a device node is made only as root";
    // A private copy of /dev/null's node.
    const fs::path null = folder_ / "null";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    std::string error;
    EXPECT_FALSE(host::replace_file(null, "x", error));
    EXPECT_EQ(error, "it is not a regular file (a device, FIFO or socket is never replaced)");
    struct stat st {};
    ASSERT_EQ(::lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(HostReplaceFile, RemovesOnlyStaleUnlockedTemporariesOfItsOwnName) {
    const auto plant = [&](const std::string& name, bool old) {
        std::ofstream(folder_ / name) << "left";
        if (!old) return;
        const timespec times[2] = {{std::time(nullptr) - 2 * 24 * 3600, 0}, {std::time(nullptr) - 2 * 24 * 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ / name).c_str(), times, 0), 0);
    };
    plant(".GRADES.CSV.kalvemont-a1B2c3", true);   // stale: removed
    plant(".GRADES.CSV.kalvemont-d4E5f6", false);  // written an instant ago: a live writer's
    plant(".GRADES.CSV.kalvemont-LOCKED", true);   // old but locked by a writer
    plant(".GRADES.CSV.kalvemont-abc", true);      // not the pattern: too short
    plant("GRADES.CSV.kalvemont-g7H8i9", true);    // not the pattern: no leading dot
    plant(".GRADES.CSV.kalvemont-j0K1l2~", true);  // not the pattern: something after it
    plant("keep.csv", true);
    fs::create_directory(folder_ / ".x.kalvemont-FOLDER");
    fs::create_symlink("keep.csv", folder_ / ".y.kalvemont-LINKED");
    const int lock = ::open((folder_ / ".GRADES.CSV.kalvemont-LOCKED").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::string error;
    ASSERT_TRUE(host::replace_file(folder_ / "GRADES.CSV", "new", error)) << error;
    ::close(lock);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".GRADES.CSV.kalvemont-LOCKED", ".GRADES.CSV.kalvemont-abc",
                                              ".GRADES.CSV.kalvemont-d4E5f6", ".GRADES.CSV.kalvemont-j0K1l2~",
                                              ".x.kalvemont-FOLDER", ".y.kalvemont-LINKED", "GRADES.CSV",
                                              "GRADES.CSV.kalvemont-g7H8i9", "keep.csv"}));
}

// A batch: the old contents stay until the commit, then every file is the new one; a batch
// given up leaves the old files and no temporary; a name that is no file's is refused at once;
// a stale temporary goes with the first file into its folder.
TEST_F(HostReplaceFile, ABatchReplacesItsFilesAtTheCommitOrNotAtAll) {
    std::ofstream(folder_ / "A.TXT") << "old a";
    std::ofstream(folder_ / ".A.TXT.kalvemont-a1B2c3") << "left";
    const timespec old[2] = {{std::time(nullptr) - 2 * 24 * 3600, 0}, {std::time(nullptr) - 2 * 24 * 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ / ".A.TXT.kalvemont-a1B2c3").c_str(), old, 0), 0);
    fs::create_directory(folder_ / "FOLDER");
    std::string error;
    {
        host::FileBatch given_up;
        ASSERT_TRUE(given_up.add(folder_ / "A.TXT", "never", error)) << error;
        ASSERT_TRUE(given_up.add(folder_ / "B.TXT", "never", error)) << error;
    }
    EXPECT_EQ(contents(folder_ / "A.TXT"), "old a");
    EXPECT_EQ(entries(), 2);  // A.TXT and FOLDER: the stale temporary and the batch's own are gone

    host::FileBatch batch;
    ASSERT_TRUE(batch.add(folder_ / "A.TXT", "new a", error)) << error;
    ASSERT_TRUE(batch.add(folder_ / "B.TXT", "new b", error)) << error;
    EXPECT_FALSE(batch.add(folder_ / "FOLDER", "x", error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_EQ(contents(folder_ / "A.TXT"), "old a");
    size_t failed = 99;
    ASSERT_TRUE(batch.commit(error, failed)) << error;
    EXPECT_EQ(contents(folder_ / "A.TXT"), "new a");
    EXPECT_EQ(contents(folder_ / "B.TXT"), "new b");
    EXPECT_EQ(entries(), 3);
}

TEST(HostTemporaryName, TheExactPatternOnly) {
    EXPECT_TRUE(host::is_temporary_name(".a.kalvemont-ABCdef"));
    EXPECT_TRUE(host::is_temporary_name(".ASMITH.SIM.kalvemont-012345"));
    for (const char* name : {".kalvemont-ABCdef", "..kalvemont-ABCdef", "a.kalvemont-ABCdef", ".a.kalvemont-ABCde",
                             ".a.kalvemont-ABCdef0", ".a.kalvemont-ABC.ef", ".a.kalvemont-ABC-ef", ".a.partial"})
        EXPECT_FALSE(host::is_temporary_name(name)) << name;
}

}  // namespace
