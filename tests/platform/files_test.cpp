// DOS file rules on the Linux disk: names matched without regard to case, files replaced
// only by a successful close, sorted pattern searches and the fixed data files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "platform_run.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;
using pcsim::File;

std::string read_via_layer(const std::string& name) {
    File f;
    if (!f.open_read(name)) return "(cannot open)";
    std::string text;
    f.read_all(text);
    return text;
}

// The names in the current folder, sorted.
std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PcsimFiles, ANameThatIsNotThereAsTypedIsMatchedWithoutRegardToCase) {
    ScratchFolder folder;
    write_file("Data.DES", "one");
    fs::create_directory("Sub");
    write_file("Sub/Inner.TXT", "two");
    EXPECT_EQ(read_via_layer("data.des"), "one");
    EXPECT_EQ(read_via_layer("DATA.des"), "one");
    EXPECT_EQ(read_via_layer("SUB\\inner.txt"), "two");  // DOS separators too
    EXPECT_EQ(read_via_layer("sub/INNER.TXT"), "two");
    EXPECT_TRUE(pcsim::file_exists("data.DES"));
    EXPECT_FALSE(pcsim::file_exists("sub"));  // a folder is not a file
    EXPECT_EQ(read_via_layer("nothing.des"), "(cannot open)");
}

TEST(PcsimFiles, NewFilesAreCreatedAsTypedAndOldOnesReplacedUnderTheirOwnName) {
    ScratchFolder folder;
    write_file("OLD.DES", "old");
    File a;
    ASSERT_TRUE(a.create("New.Des"));
    a.write_text("new");
    ASSERT_TRUE(a.close());
    File b;
    ASSERT_TRUE(b.create("old.des"));
    b.write_text("replaced");
    ASSERT_TRUE(b.close());
    fs::create_directory("Sub");
    File c;
    ASSERT_TRUE(c.create("SUB\\Inside.txt"));  // into the folder that is there
    ASSERT_TRUE(c.close());
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"New.Des", "OLD.DES", "Sub"}));
    EXPECT_EQ(read_file("OLD.DES"), "replaced");
    EXPECT_TRUE(fs::is_regular_file("Sub/Inside.txt"));
}

TEST(PcsimFiles, CreateReplacesTheOldFileOnlyWhenClosedSuccessfully) {
    ScratchFolder folder;
    write_file("work.des", "old contents");
    {
        File f;
        ASSERT_TRUE(f.create("work.des"));
        ASSERT_TRUE(f.write_text("new contents, longer than the old"));
        EXPECT_EQ(read_file("work.des"), "old contents");  // not yet
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(read_file("work.des"), "new contents, longer than the old");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"work.des"});  // no temporary left
}

TEST(PcsimFiles, AnAbandonedOrDiscardedWriteLeavesTheOldFile) {
    ScratchFolder folder;
    write_file("keep.des", "old");
    {
        File f;
        ASSERT_TRUE(f.create("keep.des"));
        f.write_text("half a fi");
    }  // never closed
    {
        File f;
        ASSERT_TRUE(f.create("KEEP.DES"));
        f.write_text("half a fi");
        f.discard();
        EXPECT_FALSE(f.close());
    }
    EXPECT_EQ(read_file("keep.des"), "old");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"keep.des"});
}

TEST(PcsimFiles, AFailedWriteLeavesTheOldFileAndCloseSaysSo) {
    ScratchFolder folder;
    write_file("big.des", "old");
    // The disk "fills up": files may not grow past 1000 bytes while the file is written.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed = true;
    {
        File f;
        if (f.create("big.des")) {
            for (int i = 0; i < 100; ++i) f.write_text(std::string(100, 'x'));
            closed = f.close();
        }
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(read_file("big.des"), "old");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"big.des"});
}

TEST(PcsimFiles, ACloseThatCannotPutTheFileInPlaceFails) {
    ScratchFolder folder;
    fs::create_directory("taken.des");  // a folder stands where the file should go
    File f;
    ASSERT_TRUE(f.create("taken.des"));
    f.write_text("data");
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(fs::is_directory("taken.des"));
    EXPECT_EQ(folder_names(), std::vector<std::string>{"taken.des"});
    File g;
    EXPECT_FALSE(g.create("no/such/folder.des"));
}

TEST(PcsimFiles, CreateNewRefusesAnExistingFileAndAppendAdds) {
    ScratchFolder folder;
    write_file("Log.txt", "a\n");
    File f;
    EXPECT_FALSE(f.create_new("log.TXT"));
    ASSERT_TRUE(f.open_append("LOG.txt"));
    f.write_text("b\n");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(read_file("Log.txt"), "a\nb\n");
    File g;
    EXPECT_TRUE(g.create_new("fresh.txt"));
    EXPECT_TRUE(g.close());
    EXPECT_TRUE(pcsim::file_exists("fresh.txt"));
}

TEST(PcsimFiles, ReadLineTakesDosAndUnixLineEnds) {
    ScratchFolder folder;
    write_file("lines.dat", "one\r\ntwo\n\nlast");
    File f;
    ASSERT_TRUE(f.open_read("LINES.DAT"));
    std::vector<std::string> lines;
    std::string line;
    while (f.read_line(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_TRUE(f.at_end());
}

TEST(PcsimFiles, BytesAreReadAndWrittenUnchanged) {
    ScratchFolder folder;
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    File w;
    ASSERT_TRUE(w.create("bytes.bin"));
    for (int b = 0; b < 256; ++b) w.write_byte(static_cast<uint8_t>(b));
    ASSERT_TRUE(w.close());
    EXPECT_EQ(read_file("bytes.bin"), all);
    File r;
    ASSERT_TRUE(r.open_read("bytes.bin"));
    uint8_t first = 0, block[4] = {};
    EXPECT_TRUE(r.read_byte(first));
    EXPECT_TRUE(r.read_exact(block, 4));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(block[3], 4);
    EXPECT_EQ(r.read(block, 4), 4u);
    std::string rest;
    EXPECT_TRUE(r.read_all(rest));
    EXPECT_EQ(rest.size(), 256u - 9);
    EXPECT_FALSE(r.read_byte(first));
}

TEST(PcsimFiles, FindFilesMatchesWithoutRegardToCaseAndSortsSo) {
    ScratchFolder folder;
    for (const char* name : {"b.des", "A.DES", "c.Des", "d.dat", "x.des.bak", "ee.dat"}) write_file(name, "");
    fs::create_directory("folder.des");
    fs::create_directory("sub");
    write_file("sub/Z.TXT", "");
    write_file("sub/y.txt", "");
    EXPECT_EQ(pcsim::find_files("*.des"), (std::vector<std::string>{"A.DES", "b.des", "c.Des"}));
    EXPECT_EQ(pcsim::find_files("*.DES"), (std::vector<std::string>{"A.DES", "b.des", "c.Des"}));
    EXPECT_EQ(pcsim::find_files("?.dat"), std::vector<std::string>{"d.dat"});
    EXPECT_EQ(pcsim::find_files("SUB\\*.txt"), (std::vector<std::string>{"y.txt", "Z.TXT"}));
    EXPECT_EQ(pcsim::find_files("*.*").size(), 6u);
    EXPECT_TRUE(pcsim::find_files("*.sim").empty());
    EXPECT_TRUE(pcsim::find_files("nowhere/*.des").empty());
}

TEST(PcsimFiles, NamesDosCouldNotCreateAreRefused) {
    ScratchFolder folder;
    const std::vector<std::string> refused = {"", "a*b", "a?b", "say\"", "<in", "out>", "pipe|", "c\x01", "dir/"};
    for (const std::string& bad : refused) {
        EXPECT_FALSE(pcsim::valid_file_name(bad)) << bad;
        File f;
        EXPECT_FALSE(f.create(bad)) << bad;
    }
    EXPECT_TRUE(pcsim::valid_file_name("ok.des"));
    EXPECT_TRUE(pcsim::valid_file_name("sub\\ok.des"));
    EXPECT_EQ(folder_names(), std::vector<std::string>{});
}

TEST(PcsimFiles, RemoveFileMatchesLikeOpen) {
    ScratchFolder folder;
    write_file("Gone.DES", "x");
    EXPECT_TRUE(pcsim::remove_file("gone.des"));
    EXPECT_FALSE(pcsim::remove_file("gone.des"));
    EXPECT_TRUE(folder_names().empty());
}

TEST(PcsimFiles, DataFilesComeFromTheCurrentFolderElseTheDataFolder) {
    ScratchFolder folder;
    fs::create_directory("program_data");
    write_file("program_data/FF4.DEF", "from the data folder");
    write_file("program_data/factdata.dat", "pictures");
    write_file("factdata.dat", "here");
    platform_test::RunOptions options;
    options.data_folder = folder.path() + "/program_data";
    std::vector<std::string> seen;
    platform_test::run_body(
        [&] {
            seen.push_back(read_via_layer(pcsim::data_file("ff4.def")));
            seen.push_back(read_via_layer(pcsim::data_file("FACTDATA.DAT")));
            seen.push_back(pcsim::data_file("missing.def"));
            return 0;
        },
        "", options);
    EXPECT_EQ(seen, (std::vector<std::string>{"from the data folder", "here", "missing.def"}));
}

}  // namespace
