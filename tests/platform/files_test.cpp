// DOS file rules on the Linux disk: names matched without regard to case, files replaced
// only by a successful close, sorted pattern searches and the fixed data files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "platform_run.h"

namespace {

namespace fs = std::filesystem;
using kalvemont_test::read_file;
using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;
using pcsim::File;

// Checks the file layer against the real disk. A test fills a scratch folder, saves or reads
// through File, then looks at the folder from outside the layer, at the contents and also at the
// list of names, where a forgotten temporary would show. A save is create, write and close in that
// order, and it counts only when close returns true. Later tests put file size limits and dropped
// user rights in a forked child, whose exit status carries the answer back, so the test process
// itself keeps its limits and rights.
std::string read_via_layer(const std::string& name) {
    File f;
    if (!f.open_read(name)) return "(cannot open)";
    std::string text;
    f.read_all(text, size_t{1} << 20);
    return text;
}

// The names in the current folder, sorted.
std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    // Directory entries come in no fixed order. This sort goes by byte value, so capitals come
    // before small letters in the expected lists.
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
    // The name matches OLD.DES without regard to case, so that file is replaced and keeps its
    // spelling, and no second file appears beside it.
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
        // Anyone who reads the name while the new file is being written still gets the complete
        // old one.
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
        // Leaving this block without a close is the step under test: destroying the object must
        // drop the written text.
        File f;
        ASSERT_TRUE(f.create("keep.des"));
        f.write_text("half a fi");
    }  // never closed
    {
        File f;
        ASSERT_TRUE(f.create("KEEP.DES"));
        f.write_text("half a fi");
        f.discard();
        // Close reports failure after a discard, so a caller that looks only at close does not
        // take the dropped text for saved.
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
    // By default this signal ends the process. When it is ignored, a write past the limit fails
    // with an error instead, which the layer can report.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. A lowered hard limit could not be raised again without
    // special rights, and the rest of the tests would run under it.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Starts as true, so a create that fails also fails the test: then close is never reached and
    // the value stays.
    bool closed = true;
    {
        File f;
        if (f.create("big.des")) {
            // These are 10000 bytes in all, ten times the limit.
            for (int i = 0; i < 100; ++i) f.write_text(std::string(100, 'x'));
            closed = f.close();
        }
    }
    // The limit holds for the whole process, so it is lifted before anything else is written. The
    // block above has ended by then, so the File was destroyed while the disk was still "full".
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(read_file("big.des"), "old");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"big.des"});
}

TEST(PcsimFiles, ACloseThatCannotPutTheFileInPlaceFails) {
    ScratchFolder folder;
    File f;
    ASSERT_TRUE(f.create("taken.des"));
    // Create has already succeeded, so close is the only call left that can report this.
    fs::create_directory("taken.des");  // a folder comes to stand where the file should go
    f.write_text("data");
    EXPECT_FALSE(f.close());
    File refused;
    EXPECT_FALSE(refused.create("taken.des"));  // an existing folder is not even begun
    EXPECT_TRUE(fs::is_directory("taken.des"));
    EXPECT_EQ(folder_names(), std::vector<std::string>{"taken.des"});
    File g;
    // Missing folders on the way are not made.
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
    while (f.read_line(line, 100) == pcsim::ReadResult::Read) lines.push_back(line);
    // The empty line counts as a line, and so does the last one, though no line end follows it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_TRUE(f.at_end());
}

// A whole-file read refuses a file larger than its cap, a plain one by its size before any
// of it is read (sparse: the huge one costs no disk), and a line read stops at its cap.
TEST(PcsimFiles, ReadsStopAtTheirCaps) {
    ScratchFolder folder;
    write_file("ten.dat", "0123456789");
    write_file("huge.dat", "");
    // The operand is widened before the shift, since 6 << 30 is 6442450944 and does not fit a
    // 32-bit int.
    fs::resize_file("huge.dat", uintmax_t{6} << 30);
    const struct {
        const char* name;
        size_t cap;
        pcsim::ReadResult result;
    } cases[] = {
        {"ten.dat", 10, pcsim::ReadResult::Read},
        {"ten.dat", 9, pcsim::ReadResult::TooLarge},
        {"huge.dat", size_t{1} << 20, pcsim::ReadResult::TooLarge},
    };
    for (const auto& c : cases) {
        File f;
        ASSERT_TRUE(f.open_read(c.name));
        // Filled beforehand, to show that a refused read empties the string and leaves no old text
        // that could pass for the file's.
        std::string text = "old";
        // The cap itself is still allowed: ten bytes pass with a cap of 10 and are refused with 9.
        EXPECT_EQ(f.read_all(text, c.cap), c.result) << c.name << " " << c.cap;
        EXPECT_EQ(text, c.result == pcsim::ReadResult::Read ? "0123456789" : "") << c.name;
    }
    write_file("lines.dat", "abcd\r\nabcde\nabc\r");
    File f;
    ASSERT_TRUE(f.open_read("lines.dat"));
    std::string line;
    // The line end does not count towards the cap, so four letters followed by CR and LF fit in 4.
    EXPECT_EQ(f.read_line(line, 4), pcsim::ReadResult::Read);
    EXPECT_EQ(line, "abcd");
    // The five letters of "abcde" do not fit. The first four are handed over, and the rest of the
    // line waits for the next call, which returns "e".
    EXPECT_EQ(f.read_line(line, 4), pcsim::ReadResult::TooLarge);
    EXPECT_EQ(line, "abcd");
    EXPECT_EQ(f.read_line(line, 4), pcsim::ReadResult::Read);
    EXPECT_EQ(line, "e");
    // A carriage return at the very end of the file is dropped like a full line end and does not
    // use up the cap.
    EXPECT_EQ(f.read_line(line, 3), pcsim::ReadResult::Read);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(f.read_line(line, 3), pcsim::ReadResult::Failed);
}

TEST(PcsimFiles, BytesAreReadAndWrittenUnchanged) {
    ScratchFolder folder;
    std::string all;
    // Every byte value is covered, among them zero, the line end characters and Ctrl-Z (26), which
    // text handling might change or stop at.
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
    // The single byte was 0, so the block holds 1 to 4. The next read takes 5 to 8, and 256 - 9 =
    // 247 bytes are left.
    EXPECT_EQ(block[3], 4);
    EXPECT_EQ(r.read(block, 4), 4u);
    std::string rest;
    EXPECT_EQ(r.read_all(rest, 256), pcsim::ReadResult::Read);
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
    // By byte value Z.TXT would come first, so this pair shows that the sort ignores case. The
    // names come back without their folder.
    EXPECT_EQ(pcsim::find_files("SUB\\*.txt"), (std::vector<std::string>{"y.txt", "Z.TXT"}));
    // These are the six plain files; folder.des fits the pattern too, but folders are left out.
    EXPECT_EQ(pcsim::find_files("*.*").size(), 6u);
    EXPECT_TRUE(pcsim::find_files("*.sim").empty());
    EXPECT_TRUE(pcsim::find_files("nowhere/*.des").empty());
    // Several stars: each takes as much as the rest of the pattern leaves it.
    EXPECT_EQ(pcsim::find_files("*.*.*"), std::vector<std::string>{"x.des.bak"});
    // This needs an e before some dot and an a after that dot. In x.des.bak the second dot serves,
    // so the first star has to reach past the first one.
    EXPECT_EQ(pcsim::find_files("*e*.*a*"), (std::vector<std::string>{"ee.dat", "x.des.bak"}));
    // The last star may stand for nothing, as it does in b.des.
    EXPECT_EQ(pcsim::find_files("*d*s*"), (std::vector<std::string>{"A.DES", "b.des", "c.Des", "x.des.bak"}));
    // Two stars in a row act as one, and each question mark takes exactly one character.
    EXPECT_EQ(pcsim::find_files("**?.d?t*"), (std::vector<std::string>{"d.dat", "ee.dat"}));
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
    // A refused create must leave nothing behind, not even an empty file.
    EXPECT_EQ(folder_names(), std::vector<std::string>{});
}

// A run kept to the current folder refuses every name with a folder part, for reading,
// writing and removing alike; plain names work as ever.
TEST(PcsimFiles, ARunKeptToTheCurrentFolderRefusesNamesWithAFolderPart) {
    ScratchFolder folder;
    fs::create_directory("sub");
    write_file("sub/inner.des", "inner");
    write_file("here.des", "here");
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.files_in_current_folder_only = true;
    const pcsim::ProgramEntry body = [](int, char**) {
        // These are a slash, a backslash, the parent folder and an absolute path. The first two
        // lead to a file that exists, so they are refused for their form and not because nothing
        // is there.
        for (const std::string name : {"sub/inner.des", "SUB\\INNER.DES", "../up.des", "/tmp/x.des"}) {
            File f;
            EXPECT_FALSE(f.open_read(name)) << name;
            EXPECT_FALSE(f.create(name)) << name;
            EXPECT_FALSE(f.open_append(name)) << name;
            EXPECT_FALSE(pcsim::file_exists(name)) << name;
            EXPECT_FALSE(pcsim::remove_file(name)) << name;
        }
        EXPECT_EQ(read_via_layer("HERE.DES"), "here");
        File f;
        EXPECT_TRUE(f.create("new.des") && f.write_text("new") && f.close());
        return 0;
    };
    EXPECT_EQ(pcsim::run_program(settings, body, 0, nullptr), 0);
    EXPECT_EQ(read_file("sub/inner.des"), "inner");
    EXPECT_EQ(read_file("new.des"), "new");
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"here.des", "new.des", "sub"}));
    // Without the setting the folder part is a path as before.
    EXPECT_EQ(read_via_layer("sub/inner.des"), "inner");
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
            // When neither folder has the file, the name comes back as it was given, and it is
            // left to the caller's open to fail.
            seen.push_back(pcsim::data_file("missing.def"));
            return 0;
        },
        "", options);
    EXPECT_EQ(seen, (std::vector<std::string>{"from the data folder", "here", "missing.def"}));
}

// Saving over what stands under a name: links, permissions, read-only files, a full disk.

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool save(const std::string& name, const std::string& text) {
    File f;
    // The chain stops at the first failure, so true means that all three steps succeeded.
    return f.create(name) && f.write_text(text) && f.close();
}

mode_t mode_of(const std::string& path) {
    // Zeroed first, so a path that cannot be examined gives mode 0 and not a random value.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs `body` in a child process whose files may not grow past `limit` bytes (a full disk);
// returns what the body returned.
bool in_child_with_file_limit(rlim_t limit, const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // Both limits can be set here, because they end with the child and nothing has to be
        // restored.
        rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        // _exit leaves without flushing the output buffers copied from the parent, whose text
        // would otherwise appear twice. True becomes status 0.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as false, the same as a body that returned false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PcsimFileSaving, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
    ScratchFolder folder;
    fs::create_directory("sub");
    write_file("sub/real.des", "old");
    fs::create_symlink("sub/real.des", "link.des");
    fs::create_symlink("link.des", "chain.des");                      // a link to a link
    fs::create_symlink(fs::absolute("sub/real.des"), "sub/abs.des");  // an absolute one
    // A relative target is looked up from the link's own folder, so this one means sub/made.des.
    fs::create_symlink("made.des", "sub/dangling.des");               // its target is not there yet
    // The name is first matched without regard to case and then followed through two links to the
    // real file.
    EXPECT_TRUE(save("CHAIN.DES", "through the chain"));
    EXPECT_EQ(read_file("sub/real.des"), "through the chain");
    EXPECT_TRUE(save("sub/abs.des", "through the absolute link"));
    EXPECT_EQ(read_file("sub/real.des"), "through the absolute link");
    EXPECT_TRUE(save("sub/dangling.des", "made"));
    EXPECT_EQ(read_file("sub/made.des"), "made");
    for (const char* link : {"link.des", "chain.des", "sub/abs.des", "sub/dangling.des"})
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"chain.des", "link.des", "sub"}));
    EXPECT_EQ(names_in("sub"), (std::vector<std::string>{"abs.des", "dangling.des", "made.des", "real.des"}));
    // A chain of links that never ends is no file.
    fs::create_symlink("loop2.des", "loop1.des");
    // The two links point at each other, so following them has to stop by itself.
    fs::create_symlink("loop1.des", "loop2.des");
    File f;
    EXPECT_FALSE(f.create("loop1.des"));
}

TEST(PcsimFileSaving, TheOldFilesPermissionsAndOwnerAreKept) {
    ScratchFolder folder;
    // All four modes include the owner's write permission. With 0200 the owner may write but not
    // read, and a save must not need more than that.
    for (const mode_t mode : {0600, 0640, 0755, 0200}) {
        write_file("kept.des", "old");
        chmod("kept.des", mode);
        EXPECT_TRUE(save("kept.des", "new")) << std::oct << mode;
        EXPECT_EQ(mode_of("kept.des"), mode) << std::oct << mode;
    }
    // With this mask a new file gets 0666 without 022, which is 0644. The mask belongs to the
    // process, so the old one is put back below.
    const mode_t mask = umask(022);
    EXPECT_TRUE(save("fresh.des", "new"));
    EXPECT_EQ(mode_of("fresh.des"), 0644u);  // a new file as fopen makes one
    umask(mask);
    // Only root may give a file to another owner, so the rest is left out for other users.
    if (geteuid() == 0) {
        write_file("owned.des", "old");
        ASSERT_EQ(chown("owned.des", 1234, 5678), 0);
        EXPECT_TRUE(save("owned.des", "new"));
        struct stat st {};
        stat("owned.des", &st);
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
}

TEST(PcsimFileSaving, AReadOnlyFileIsNeitherReplacedNorAppendedTo) {
    ScratchFolder folder;
    // Read-only is the owner's missing write permission, whoever runs the program (root too).
    for (const mode_t mode : {0444, 0400, 0466, 0000}) {
        // None of the four modes has the owner's write permission. 0466 lets the group and others
        // write and is refused all the same.
        write_file("locked.des", "old");
        chmod("locked.des", mode);
        fs::create_symlink("locked.des", "to_locked.des");
        File f;
        EXPECT_FALSE(f.create("LOCKED.DES")) << std::oct << mode;
        EXPECT_FALSE(f.create("to_locked.des")) << std::oct << mode;
        EXPECT_FALSE(f.open_append("locked.des")) << std::oct << mode;
        EXPECT_EQ(read_file("locked.des"), "old") << std::oct << mode;
        EXPECT_EQ(mode_of("locked.des"), mode);
        EXPECT_EQ(names_in("."), (std::vector<std::string>{"locked.des", "to_locked.des"}));
        // The link and the permissions are undone for the next round, which makes the same link
        // and writes the same file again.
        fs::remove("to_locked.des");
        chmod("locked.des", 0644);
    }
}

TEST(PcsimFileSaving, AFullDiskLeavesTheOldFileAndNoTemporary) {
    ScratchFolder folder;
    fs::create_directory("sub");
    write_file("sub/work.des", "old");
    chmod("sub/work.des", 0600);
    fs::create_symlink("sub/work.des", "work.des");
    // Many writes that fail as they go, and one small enough to wait in the buffer until the
    // file is closed.
    EXPECT_FALSE(in_child_with_file_limit(1000, [] {
        File f;
        // The test expects false, so an unexpected failure to begin the file is returned as true
        // and shows up.
        if (!f.create("work.des")) return true;
        for (int i = 0; i < 100; ++i) f.write_text(std::string(100, 'x'));
        return f.close();
    }));
    EXPECT_FALSE(in_child_with_file_limit(1000, [] { return save("work.des", std::string(1500, 'y')); }));
    // 900 bytes stay below the limit, which shows that the limit alone does not make a save fail.
    EXPECT_TRUE(in_child_with_file_limit(1000, [] { return save("other.des", std::string(900, 'z')); }));
    EXPECT_EQ(read_file("sub/work.des"), "old");
    EXPECT_EQ(mode_of("sub/work.des"), 0600u);
    EXPECT_TRUE(fs::is_symlink("work.des"));
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"other.des", "sub", "work.des"}));
    EXPECT_EQ(names_in("sub"), std::vector<std::string>{"work.des"});
}

TEST(PcsimFileSaving, AStaleTemporaryFromAKilledRunIsIgnored) {
    ScratchFolder folder;
    write_file("work.des", "old");
    // This has the form of the layer's own temporaries. It was written a moment ago, so it is far
    // from the age at which a save would remove it.
    const std::string stale = ".pcsim-save-work.des-Ab12Cd";
    write_file(stale, "half a fi");
    EXPECT_TRUE(save("work.des", "new"));
    EXPECT_EQ(read_file("work.des"), "new");
    EXPECT_EQ(read_file(stale), "half a fi");  // someone else's, perhaps still being written
    // Leftovers like this one are also kept out of the searches, so a program's file list does not
    // show them.
    EXPECT_EQ(pcsim::find_files("*.*"), std::vector<std::string>{"work.des"});
    EXPECT_EQ(pcsim::find_files("*"), std::vector<std::string>{"work.des"});
    EXPECT_EQ(names_in("."), (std::vector<std::string>{stale, "work.des"}));
}

TEST(PcsimFileSaving, AppendingReportsWriteErrorsAtClose) {
    ScratchFolder folder;
    File full;
    // On Linux this device accepts an open, but every write that reaches it fails for lack of
    // space.
    ASSERT_TRUE(full.open_append("/dev/full"));
    full.write_text("a line");  // waits in the buffer
    EXPECT_FALSE(full.close());
    write_file("log.txt", "a\n");
    EXPECT_FALSE(in_child_with_file_limit(100, [] {
        File f;
        return f.open_append("log.txt") && f.write_text(std::string(200, 'b')) && f.close();
    }));
    EXPECT_TRUE(in_child_with_file_limit(1000, [] {  // room again: the same calls succeed
        File f;
        return f.open_append("log.txt") && f.write_text("c\n") && f.close();
    }));
    // Up to 98 bytes of the failed append (100 - 2) may stand between the old line and the new
    // one, so only the old start is compared.
    EXPECT_EQ(read_file("log.txt").substr(0, 2), "a\n");
}

// Runs `body` in a child process; its answer is the child's status (kChildNotPrepared: skip).
int in_child(const std::function<int()>& body) {
    // Output still waiting in the buffers is written before the fork, or the child's copy of it
    // could be written a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 128 plus the signal's number, which keeps a crash apart from
    // the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Saves what no plain file could hold: the node stays as it was, nothing is left beside it.
void expect_refused_and_kept(const std::string& name, bool (*still_there)(const fs::path&)) {
    File f;
    EXPECT_FALSE(f.create(name)) << name;
    EXPECT_EQ(f.error(), pcsim::FileError::Other) << name;
    EXPECT_TRUE(still_there(name)) << name;
}

TEST(PcsimFileSaving, AFifoOrAFolderIsNeverReplacedBySave) {
    ScratchFolder folder;
    // Opening a pipe for writing waits until a reader comes, so a create that simply opened it
    // would hang here.
    ASSERT_EQ(mkfifo("pipe.des", 0644), 0);
    fs::create_directory("folder.des");
    fs::create_symlink("pipe.des", "to_pipe.des");
    // The parameter's type picks the form of is_fifo that takes a path. It follows links, so the
    // same check serves for to_pipe.des.
    expect_refused_and_kept("pipe.des", fs::is_fifo);
    expect_refused_and_kept("to_pipe.des", fs::is_fifo);  // through a link as well
    expect_refused_and_kept("folder.des", fs::is_directory);
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"folder.des", "pipe.des", "to_pipe.des"}));
}

TEST(PcsimFileSaving, ADeviceIsNeverReplacedBySave) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    ScratchFolder folder;
    ASSERT_EQ(mknod("null.des", S_IFCHR | 0666, makedev(1, 3)), 0);  // a private node of the null device
    expect_refused_and_kept("null.des", fs::is_character_file);
    EXPECT_EQ(names_in("."), std::vector<std::string>{"null.des"});
}

// Sets a file's (or link's) times a number of hours back.
void age(const std::string& path, int hours) {
    const time_t then = time(nullptr) - static_cast<time_t>(hours) * 3600;
    const timespec times[2] = {{then, 0}, {then, 0}};
    // The flag changes the link's own times and not those of its target, so the link case is
    // really 25 hours old.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(PcsimFileSaving, AStaleTemporaryOfOursIsRemovedWhenTheFolderIsNextWritten) {
    ScratchFolder folder;
    fs::create_directory("sub");
    write_file("sub/elsewhere.des", "x");
    // The name, what stands there, its age in hours, and whether the next save removes it.
    struct Case {
        std::string name;
        enum class Kind { File, Link, Folder, Locked } kind;
        int hours;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".pcsim-save-work.des-Ab12Cd", Case::Kind::File, 25, true},
        {".pcsim-save-other.des-000000", Case::Kind::File, 48, true},
        {".pcsim-save-work.des-Zz99zz", Case::Kind::File, 23, false},    // not a day old
        {".pcsim-save-work.des-Lk12Cd", Case::Kind::Locked, 25, false},  // being written
        {".pcsim-save-work.des-Ln12Cd", Case::Kind::Link, 25, false},    // a link, not a temporary
        {".pcsim-save-work.des-Fo12Cd", Case::Kind::Folder, 25, false},
        {".pcsim-save-work.des-Ab12C", Case::Kind::File, 25, false},   // not six letters
        {".pcsim-save-work.des-Ab12C!", Case::Kind::File, 25, false},  // not letters and digits
        {".pcsim-save-work.desAb12Cd", Case::Kind::File, 25, false},   // no dash
        {".pcsim-save--Ab12Cd", Case::Kind::File, 25, false},          // no name
        {"pcsim-save-work.des-Ab12Cd", Case::Kind::File, 25, false},   // not hidden
        {".PCSIM-SAVE-work.des-Ab12Cd", Case::Kind::File, 25, false},  // another case
        {"old.des", Case::Kind::File, 48, false},
    };
    int lock_fd = -1;
    for (const Case& c : cases) {
        switch (c.kind) {
            case Case::Kind::File: write_file(c.name, "half"); break;
            case Case::Kind::Locked:
                write_file(c.name, "half");
                // The lock belongs to this open file, so it also stands against another open of
                // the same file within this process. The descriptor must stay open until the save
                // is over.
                lock_fd = open(c.name.c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_EQ(flock(lock_fd, LOCK_EX), 0);
                break;
            case Case::Kind::Link: fs::create_symlink("sub/elsewhere.des", c.name); break;
            case Case::Kind::Folder: fs::create_directory(c.name); break;
        }
        // Set after the entry is complete, since writing to it would make its time the present
        // again.
        age(c.name, c.hours);
    }
    File reader;  // reading writes nothing, so removes nothing
    ASSERT_TRUE(reader.open_read("old.des"));
    reader.close();
    // The extra name is the folder sub.
    EXPECT_EQ(names_in(".").size(), cases.size() + 1);
    EXPECT_TRUE(save("work.des", "new"));
    // The link itself is examined, not its target, since it is the link that must still be there.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(c.name)), !c.removed) << c.name;
    EXPECT_EQ(read_file("sub/elsewhere.des"), "x");
    close(lock_fd);
}

TEST(PcsimFileSaving, AFailedSaveTellsAFullDiskAndARefusedWriteFromOtherFailures) {
    // The error numbers fall into three groups, and whatever is not listed as a full disk or a
    // refusal counts as Other, 0 included. EFBIG is among these, so hitting a file size limit is
    // not reported as a full disk.
    for (const int error : {ENOSPC, EDQUOT})
        EXPECT_EQ(pcsim::file_error_of(error), pcsim::FileError::DiskFull) << error;
    for (const int error : {EACCES, EPERM, EROFS})
        EXPECT_EQ(pcsim::file_error_of(error), pcsim::FileError::WriteRefused) << error;
    for (const int error : {ENOENT, EFBIG, EIO, ENOTDIR, EISDIR, 0})
        EXPECT_EQ(pcsim::file_error_of(error), pcsim::FileError::Other) << error;

    ScratchFolder folder;
    File missing;
    EXPECT_FALSE(missing.create("no/such/folder.des"));
    EXPECT_EQ(missing.error(), pcsim::FileError::Other);
    // The kernel's own folders take no new file, from root as from anyone.
    File kernel;
    EXPECT_FALSE(kernel.create("/sys/kernel/work.des"));
    EXPECT_EQ(kernel.error(), pcsim::FileError::WriteRefused);
    // A file system that is full (a small one of this process's own, where that may be made).
    const int full = in_child([] {
        if (!kalvemont_test::mount_full_disk_here(64 * 1024)) return kalvemont_test::kChildNotPrepared;
        File f;
        // The codes tell the failures apart: 10 and up for a create that failed, with its error
        // added, 1 for a close that wrongly succeeded, and 2 for a wrong error or a file left
        // behind.
        if (!f.create("work.des")) return 10 + static_cast<int>(f.error());
        f.write_text(std::string(8192, 'x'));
        if (f.close()) return 1;
        return f.error() == pcsim::FileError::DiskFull && !fs::exists("work.des") ? 0 : 2;
    });
    if (full == kalvemont_test::kChildNotPrepared) GTEST_SKIP() << "no private file system can be mounted here";
    EXPECT_EQ(full, 0);
}

// Runs `body` as a user who may not write the current folder: root takes the nobody user,
// since root writes any folder whatever its permissions.
int as_user_without_folder_rights(const std::function<bool()>& body) {
    return in_child([&body] {
        if (geteuid() == 0) {
            // The group is changed first, because after giving up root the process may no longer
            // change it.
            if (setgid(65534) != 0 || setuid(65534) != 0) return kalvemont_test::kChildNotPrepared;
        } else if (chmod(".", 0555) != 0) {
            return kalvemont_test::kChildNotPrepared;
        }
        return body() ? 0 : 1;
    });
}

TEST(PcsimFileSaving, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    ScratchFolder folder;
    chmod(".", 0755);  // nobody may enter but not write
    write_file("work.des", "a long old content");
    // Set explicitly, because the mask may have kept the write permission for others from a newly
    // made file.
    chmod("work.des", 0666);
    write_file("kept.des", "kept");
    chmod("kept.des", 0666);
    fs::create_symlink("work.des", "link.des");
    const int status = as_user_without_folder_rights([] {
        File probe;  // begun and dropped: the old file is untouched
        // This must succeed although no temporary can be made beside the file, and it must not
        // empty the file yet.
        if (!probe.create("kept.des")) return false;
        probe.discard();
        File fresh;  // a new name needs the folder
        if (fresh.create("new.des") || fresh.error() != pcsim::FileError::WriteRefused) return false;
        // The new text is shorter than the old one, so writing in place must also cut off what is
        // left of it. The name reaches the file through a link and in another case.
        return save("LINK.DES", "shorter");
    });
    // The child may have taken away the folder's write permission. That change is on the disk and
    // outlives the child, so it is undone here.
    chmod(".", 0755);
    if (status == kalvemont_test::kChildNotPrepared) GTEST_SKIP() << "no user without rights to the folder";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file("work.des"), "shorter");
    EXPECT_EQ(read_file("kept.des"), "kept");
    EXPECT_TRUE(fs::is_symlink("link.des"));
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"kept.des", "link.des", "work.des"}));
}

}  // namespace
