// Saves made at once through two handles of one class database, as two server processes make
// them: of saves over the same version one takes the next version and the others go beside it
// under names of their own; saves to other folders all land, each its own version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "database/class_database.h"
#include "server_fixture.h"
#include "test_postgresql.h"

namespace class_server_test {
namespace {

namespace fs = std::filesystem;
using namespace classroom::server;

// Sets eight threads saving at the same time through two handles of one database and checks what
// is left when all have joined. The fixture makes a class with one student, and so one folder, for
// each thread; at_once then gives each thread its number and a handle. One test sends all the
// saves to one folder and name, the other gives each thread a folder of its own.
constexpr int kThreads = 8;
constexpr int kSavesEach = 6;
// Far above the 48 saves of 8 threads with 6 each, so no save should meet FolderFull.
const FolderLimits kRoomy{1 << 24, 1000};

std::string beside(const std::string& name, int k) { return name + "~" + std::to_string(k); }

class FolderSaves : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string url;
        if (GetParam() == Backend::Postgresql) {
            postgresql_ = std::make_unique<TestPostgresql>();
            if (postgresql_->url().empty()) GTEST_SKIP() << "PostgreSQL: " << postgresql_->why();
            url = postgresql_->url();
        } else {
            folder_ = fs::temp_directory_path() / ("kalvemont-folder-saves-" + std::to_string(::getpid()));
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            url = "sqlite:" + (folder_ / "class.db").string();
        }
        std::string error;
        for (auto& db : databases_) {
            db = open_database(url, error);
            ASSERT_TRUE(db) << error;
        }
        NewClass c;
        c.teacher = *databases_[0]->add_teacher("Ada Teacher", "hash");
        c.name = "Saves";
        c.template_bytes = "template";
        for (int i = 0; i < kThreads; ++i) {
            const std::string dos = "S" + std::to_string(i);
            c.students.push_back(
                NewStudent{"Student " + dos, dos, dos + ".SIM", "simulation", dos + "-hash", dos + "-sealed"});
        }
        for (const StudentRecord& s : databases_[0]->students(databases_[0]->add_class(c)))
            folders_.push_back(s.folder);
    }
    void TearDown() override {
        // The handles close before the SQLite file under them is removed; folder_ stays empty on
        // PostgreSQL.
        for (auto& db : databases_) db.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Each thread saves through one of the two handles in turn.
    template <typename Work>
    void at_once(Work work) {
        std::vector<std::thread> threads;
        // t is copied because the loop changes it while threads run; work can stay a reference
        // since the join comes before the return. Even numbers use handle 0 and odd ones handle 1,
        // four threads on each.
        for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { work(t, *databases_[t % 2]); });
        for (std::thread& t : threads) t.join();
    }

    std::unique_ptr<TestPostgresql> postgresql_;
    fs::path folder_;
    std::unique_ptr<ClassDatabase> databases_[2];
    std::vector<Id> folders_;
};

TEST_P(FolderSaves, OfSavesOverOneVersionOneTakesItAndTheOthersGoBeside) {
    const Id folder = folders_[0];
    // Sized beforehand so that each thread writes slots of its own and needs no lock: save 3 of
    // thread 2 goes to 2 * 6 + 3 = 15.
    std::vector<SaveResult> results(kThreads * kSavesEach);
    at_once([&](int t, ClassDatabase& db) {
        for (int i = 0; i < kSavesEach; ++i)
            results[t * kSavesEach + i] = db.save_file(folder, "SAME.DES", "bytes", 0, kRoomy, beside);
    });
    std::set<std::string> names;
    int first = 0;
    for (const SaveResult& r : results) {
        EXPECT_NE(r.outcome, SaveOutcome::FolderFull);
        if (r.outcome == SaveOutcome::Saved) ++first;
        names.insert(r.name);
    }
    // All 48 saves name version 0, so one is Saved and 47 go beside.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(names.size(), results.size()) << "two saves took the same name";
    EXPECT_EQ(databases_[0]->files(folder).size(), results.size() + 1);  // and the simulation file
}

TEST_P(FolderSaves, SavesToEveryFolderAtOnceAllLandEachItsOwnVersion) {
    at_once([&](int t, ClassDatabase& db) {
        for (int version = 0; version < kSavesEach; ++version) {
            // Each save names the version left by the one before, 0 for a file not there yet, so
            // none is a conflict.
            const SaveResult r =
                db.save_file(folders_[t], "MINE.DES", std::to_string(version), version, kRoomy, beside);
            EXPECT_EQ(r.outcome, SaveOutcome::Saved);
            EXPECT_EQ(r.version, version + 1);
        }
    });
    for (const Id folder : folders_) {
        // The lower-case name must find MINE.DES, and handle 1 must see what was saved through
        // handle 0 as well. Six saves leave version 6 holding the text 5.
        const std::optional<FileRecord> mine = databases_[1]->file(folder, "mine.des");
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->version, kSavesEach);
        EXPECT_EQ(mine->bytes, std::to_string(kSavesEach - 1));
    }
}

KALVEMONT_ON_BOTH_DATABASES(FolderSaves);

}  // namespace
}  // namespace class_server_test
