// What the class server does, apart from HTTP: classes made by make's code, the students'
// addresses, hand-ins checked, graded and kept, the counting hand-in, reveal, grades.csv.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "database/class_database.h"
#include "formats/simulation_file.h"
#include "grade_hand_in.h"
#include "secrets.h"

namespace classroom::server {

struct NewClassRequest {
    std::string name;
    std::string template_bytes;
    std::string roster;
    std::optional<uint64_t> seed;  // none: drawn as make draws it
    std::optional<Seconds> deadline;
    std::optional<formats::RunBill> bill;
};

struct MadeClass {
    Id id = 0;
    uint64_t seed = 0;
    std::string problem;  // a refusal in make's words; empty when made
};

struct HandInView {
    HandInRecord record;
    bool late = false;      // after the deadline
    bool counting = false;  // the last one before it
};

struct HandedIn {
    std::optional<Id> id;  // none: refused, nothing stored
    Seconds at = 0;
    bool late = false;
    std::string problem;
};

// A student's hand-ins, oldest first, each marked late or counting by the deadline.
std::vector<HandInView> hand_in_views(ClassDatabase& database, const StudentRecord& student,
                                      std::optional<Seconds> deadline);

// A folder's limits: what a student or teacher may keep on the server.
constexpr FolderLimits kFolderLimits{8 << 20, 200};

class ClassService {
public:
    ClassService(ClassDatabase& database, ServerKey key) : db_(database), key_(std::move(key)) {}

    ClassDatabase& database() { return db_; }

    MadeClass create_class(Id teacher, const NewClassRequest& request);

    // The student's token (for their address), from its sealed copy.
    std::string student_token(const StudentRecord& student) const;
    // A new token for the student; the old one opens nothing from now on.
    std::string new_token(const StudentRecord& student);

    std::vector<HandInView> hand_ins(const StudentRecord& student, std::optional<Seconds> deadline);
    HandedIn hand_in(const StudentRecord& student, const std::string& file_name, Seconds now);

    // What reveal prints for the student's process.
    std::string revealed(const StudentRecord& student) const;
    // The report of the counting hand-in (or of none).
    std::string report(const StudentRecord& student, std::optional<Seconds> deadline);
    // The report of one hand-in of the teacher's classes, as it stands among the student's
    // hand-ins now; none when it is no hand-in of theirs.
    std::optional<std::string> hand_in_report(Id teacher, Id hand_in_id);
    // The bytes grade writes as grades.csv, from each student's counting hand-in.
    std::string grades_csv(const ClassRecord& class_record);

private:
    // The class's grader, made at its first use: its students' processes do not change.
    std::shared_ptr<ClassGrader> grader(Id class_id);
    // The hand-in of the views at `at`, graded again from its bytes where it stands now.
    std::string graded_report(const StudentRecord& student, Id teacher, const std::vector<HandInView>& views, size_t at,
                              bool has_deadline, std::string* grades_row = nullptr);

    ClassDatabase& db_;
    ServerKey key_;
    std::mutex graders_lock_;
    std::map<Id, std::shared_ptr<ClassGrader>> graders_;
};

}  // namespace classroom::server
