// The folder's keeper: a backend that keeps the program's folder elsewhere than on this disk
// (the browser's storage) is asked to bring the folder up to date before every use, and
// told of every complete save and every removal, and of nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "machine_state.h"
#include "platform_run.h"

namespace {

using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;

// Headless, and writing down what the files ask of the folder's keeper.
class RecordingBackend : public pcsim::detail::Backend {
public:
    // Only the pointer is kept, so the vector must outlive this backend; TearDown destroys the
    // backend while the fixture's log_ still exists.
    explicit RecordingBackend(std::vector<std::string>* log) : log_(log) {}
    bool headless() const override { return true; }
    uint64_t now_us() override { return 0; }
    void wait_until(uint64_t, bool, pcsim::detail::InputSink&) override {}
    void poll(pcsim::detail::InputSink&) override {}
    void unanswered_poll(pcsim::detail::InputSink&) override {}
    void screen_changed() override {}
    void tone(unsigned) override {}
    void bell() override {}
    bool has_mouse_hardware() const override { return false; }
    void move_pointer(int, int) override {}
    void host_pointer_outside_range(bool) override {}
    bool shown_size(int*, int*) const override { return false; }
    // The call carries no path, so tests can only count the "read" entries and check where they
    // fall among the others.
    void folder_before_use() override { log_->push_back("read"); }
    void file_saved(const std::string& path) override { log_->push_back("saved " + path); }
    void file_removed(const std::string& path) override { log_->push_back("removed " + path); }

private:
    std::vector<std::string>* log_;
};

class PcsimFolderKeeper : public ::testing::Test {
protected:
    void SetUp() override {
        pcsim::detail::Machine& m = pcsim::detail::machine();
        // The machine is reached through a global function, so its backend is moved aside here and
        // must be put back. Otherwise a later test could call a backend whose log is gone.
        old_ = std::move(m.backend);
        m.backend = std::make_unique<RecordingBackend>(&log_);
    }
    void TearDown() override { pcsim::detail::machine().backend = std::move(old_); }

    ScratchFolder folder_;
    std::vector<std::string> log_;
    std::unique_ptr<pcsim::detail::Backend> old_;
};

// The && chain stops at the first failure, and close() counts too: the result is true only if
// creating, writing and closing all succeeded.
bool save(const std::string& name, const std::string& text) {
    pcsim::File f;
    return f.create(name) && f.write_text(text) && f.close();
}

TEST_F(PcsimFolderKeeper, ASaveIsReadBeforeAndKeptOnceComplete) {
    write_file("Road.des", "old");
    ASSERT_TRUE(save("ROAD.DES", "new"));  // replaces the file as it is on the disk
    // There is one "read" for the whole save, not one per step, and the path reported is the
    // spelling found on disk, Road.des, rather than the ROAD.DES passed in.
    EXPECT_EQ(log_, (std::vector<std::string>{"read", "saved Road.des"}));
}

TEST_F(PcsimFolderKeeper, AnAppendIsKeptWhenClosed) {
    write_file("log.txt", "a");
    pcsim::File f;
    ASSERT_TRUE(f.open_append("log.txt"));
    f.write_text("b");
    // Checked between write and close: opening and writing alone must not report a save.
    EXPECT_EQ(log_, (std::vector<std::string>{"read"}));
    ASSERT_TRUE(f.close());
    EXPECT_EQ(log_, (std::vector<std::string>{"read", "saved log.txt"}));
}

TEST_F(PcsimFolderKeeper, WhatIsNotSavedIsNotKept) {
    write_file("a.des", "a");
    ::chmod("a.des", 0444);
    write_file("b.des", "b");
    pcsim::File refused, dropped, read;
    EXPECT_FALSE(refused.create("a.des"));  // read-only
    ASSERT_TRUE(dropped.create("c.des"));
    dropped.write_text("c");
    // Discarding ends the write without a save, so c.des leaves only the "read" from its create.
    dropped.discard();
    ASSERT_TRUE(read.open_read("b.des"));
    EXPECT_TRUE(read.close());
    // One "read" each for the refused create, the dropped create and the open for reading. Even a
    // refused create asks for the folder first, and closing a file that was only read reports
    // nothing.
    EXPECT_EQ(log_, (std::vector<std::string>{"read", "read", "read"}));
}

TEST_F(PcsimFolderKeeper, ARemovalIsKeptAndAFailedOneIsNot) {
    write_file("old.des", "x");
    EXPECT_TRUE(pcsim::remove_file("OLD.DES"));
    EXPECT_FALSE(pcsim::remove_file("never.des"));
    // The last "read" comes from the failed removal: the folder is brought up to date before the
    // name is found to be missing, and no "removed" follows.
    EXPECT_EQ(log_, (std::vector<std::string>{"read", "removed old.des", "read"}));
}

TEST_F(PcsimFolderKeeper, LookingAndListingReadTheFolderFirst) {
    write_file("one.des", "1");
    EXPECT_TRUE(pcsim::file_exists("one.des"));
    EXPECT_EQ(pcsim::find_files("*.des"), std::vector<std::string>{"one.des"});
    EXPECT_EQ(log_, (std::vector<std::string>{"read", "read"}));
}

}  // namespace
