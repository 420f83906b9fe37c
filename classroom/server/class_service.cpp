/*
 * Makes classes, takes in hand-ins and writes reports and the grades file, with the database as
 * the lasting store and ClassGrader doing the marking. A class set becomes rows for its students,
 * each with a token kept only as a hash and a sealed copy. Reports are not simply read back: the
 * stored bytes are graded again with the hand-in's present place among the student's others, so a
 * moved deadline shows at once. The flags late and counting are worked out on each call by
 * hand_in_views and are never stored. The map of graders is the state that calls share, and it is
 * reached under its mutex.
 */
#include "class_service.h"

#include "class_set.h"
#include "commands.h"
#include "request_bodies.h"

namespace classroom::server {

namespace {

std::string hand_ins_word(size_t n) { return std::to_string(n) + (n == 1 ? " hand-in" : " hand-ins"); }

// On the server the last hand-in before the deadline counts: the report says which one this
// is, in the student's words, and lists the others as grade lists a student's other files.
HandInPlace place_of(const std::vector<HandInView>& views, size_t at, bool has_deadline) {
    // The counting flags must be set already and at must be a valid index, since views[at] is read
    // unchecked. With three hand-ins, the third late and the second counting, on_time is 2 and
    // late is 1: why becomes "the last of your 2 hand-ins before the deadline" and note says that
    // 1 hand-in after the deadline is late.
    HandInPlace place;
    size_t on_time = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        on_time += !views[i].late;
        if (i != at)
            place.others.push_back(views[i].record.file + ", handed in " + utc_time(views[i].record.at) +
                                   (views[i].late ? " (late)" : ""));
    }
    const size_t late = views.size() - on_time;
    const HandInView& v = views[at];
    if (v.counting) {
        // The order of the tests matters: a single file is described without any deadline. on_time
        // == 1 among several means the others are late, which needs a deadline, so that wording
        // need not look at has_deadline.
        if (views.size() == 1)
            place.why = "your only file";
        else if (on_time == 1)
            place.why = "your only hand-in before the deadline";
        else
            place.why = "the last of your " + hand_ins_word(on_time) + (has_deadline ? " before the deadline" : "");
        if (late > 0)
            place.note =
                hand_ins_word(late) + " after the deadline " + (late == 1 ? "is" : "are") + " late and not counted";
    } else if (v.late) {
        place.note = "this hand-in came after the deadline: it is late and not counted";
    } else {
        // On time but not counting means that a later hand-in was on time too.
        place.note = std::string("this hand-in is not counted: the last one") +
                     (has_deadline ? " before the deadline" : "") + " counts";
    }
    return place;
}

}  // namespace

std::shared_ptr<ClassGrader> ClassService::grader(Id class_id) {
    // Held while the grader is built, so two requests for one class cannot build it twice. The
    // caller gets its own shared pointer and can go on using the grader after the lock is
    // released.
    const std::lock_guard<std::mutex> hold(graders_lock_);
    std::shared_ptr<ClassGrader>& g = graders_[class_id];
    // If reading the students throws, the map keeps a null entry and the next call tries again.
    if (!g) g = std::make_shared<ClassGrader>(db_.students(class_id));
    return g;
}

std::string ClassService::graded_report(const StudentRecord& student, Id teacher, const std::vector<HandInView>& views,
                                        size_t at, bool has_deadline, std::string* grades_row) {
    // The views carry no bytes, so the hand-in is read again with them; the teacher must own its
    // class or nothing comes back.
    const std::optional<HandInRecord> h = db_.hand_in(teacher, views[at].record.id);
    const std::shared_ptr<ClassGrader> g = grader(student.class_id);
    const std::optional<size_t> position = g->position(student.id);
    // Without the bytes or the student's position the report stored at hand-in time is given, and
    // grades_row keeps what the caller put there.
    if (!h || !position) return views[at].record.report;
    const HandInGrade graded = g->grade(*position, h->file, h->bytes, place_of(views, at, has_deadline));
    if (grades_row) *grades_row = graded.grades_row;
    return graded.report;
}

MadeClass ClassService::create_class(Id teacher, const NewClassRequest& request) {
    MadeClass made;
    const ClassSetResult set = make_class_set_from(request.template_bytes, request.roster,
                                                   request.seed ? *request.seed : drawn_seed(), request.bill);
    // A refusal returns before anything is stored, with id still 0. The bill has a sentence of its
    // own, so the word chosen first matters only for the template and the roster.
    if (set.refused) {
        const char* what = *set.refused == ClassInput::Template ? "The template" : "The roster";
        made.problem = *set.refused == ClassInput::Bill ? "The run cost and budget cannot be used: " + set.problem
                                                        : std::string(what) + " cannot be used: " + set.problem;
        return made;
    }
    NewClass c;
    c.teacher = teacher;
    c.name = request.name;
    // Taken from the finished set and not from the request, so a drawn seed is kept and shown to
    // the teacher too.
    c.seed = set.set.seed;
    c.deadline = request.deadline;
    if (request.bill) {
        c.run_cost = request.bill->run_cost;
        c.budget = request.bill->budget;
    }
    c.template_bytes = request.template_bytes;
    for (const ClassMember& m : set.set.members) {
        // The plain token lives only for this turn of the loop. The hash lets a student be found
        // by token, and the sealed copy lets the address be shown again.
        const std::string token = random_token();
        c.students.push_back(NewStudent{m.student.name, m.student.stem, m.student.file, m.simulation, token_hash(token),
                                        seal_token(key_, token)});
    }
    made.id = db_.add_class(c);
    made.seed = c.seed;
    return made;
}

std::string ClassService::student_token(const StudentRecord& student) const {
    // A sealed copy that does not open under this key gives an empty string.
    return open_token(key_, student.token_sealed).value_or("");
}

std::string ClassService::new_token(const StudentRecord& student) {
    const std::string token = random_token();
    // Hash and sealed copy are replaced together so that they stay a pair. The record passed in
    // still holds the old sealed copy, so read the student again before calling student_token.
    db_.replace_token(student.id, token_hash(token), seal_token(key_, token));
    return token;
}

std::vector<HandInView> hand_in_views(ClassDatabase& database, const StudentRecord& student,
                                      std::optional<Seconds> deadline) {
    std::vector<HandInView> views;
    for (HandInRecord& r : database.hand_ins(student.id)) {
        HandInView v;
        // A hand-in at the very second of the deadline is on time: with deadline 1000, 1000 counts
        // and 1001 is late. Without a deadline nothing is late.
        v.late = deadline && r.at > *deadline;
        v.record = std::move(r);
        views.push_back(std::move(v));
    }
    // The views are oldest first, so the first one from the back that is not late is the one that
    // counts. When all are late, none is marked.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (!it->late) {
            it->counting = true;
            break;
        }
    return views;
}

std::vector<HandInView> ClassService::hand_ins(const StudentRecord& student, std::optional<Seconds> deadline) {
    return hand_in_views(db_, student, deadline);
}

HandedIn ClassService::hand_in(const StudentRecord& student, const std::string& file_name, Seconds now) {
    HandedIn result;
    const std::optional<FileRecord> file = db_.file(student.folder, file_name);
    if (!file) {
        result.problem = "There is no file " + file_name + " in your folder.";
        return result;
    }
    // The checks run before anything is stored, so a refused hand-in leaves no trace and its id
    // stays empty.
    const std::shared_ptr<ClassGrader> g = grader(student.class_id);
    const std::optional<size_t> position = g->position(student.id);
    if (!position || !g->model(*position)) {
        result.problem = "Your process cannot be read; ask your teacher.";
        return result;
    }
    const std::optional<ClassRecord> c = db_.class_by_id(student.class_id);
    const std::optional<Seconds> deadline = c ? c->deadline : std::nullopt;
    // Graded where it will stand: the last of the student's hand-ins.
    std::vector<HandInView> views = hand_ins(student, deadline);
    HandInView added;
    added.record.file = file->name;
    added.record.at = now;
    added.late = deadline && now > *deadline;
    // Being the newest, an on-time hand-in takes the count from the earlier one. A late one leaves
    // that mark where it was.
    added.counting = !added.late;
    if (added.counting)
        for (HandInView& v : views) v.counting = false;
    views.push_back(added);
    const HandInGrade grade =
        g->grade(*position, file->name, file->bytes, place_of(views, views.size() - 1, deadline.has_value()));
    // Only a file that is no design file is refused here; the others are stored with the status
    // the grader gave.
    if (!grade.design_file) {
        result.problem = file->name + " is not a design file: " + grade.problem;
        return result;
    }
    result.at = now;
    result.late = added.late;
    result.id = db_.add_hand_in(
        NewHandIn{student.id, file->name, file->bytes, now, grade.status, grade.mark, grade.report, grade.grades_row});
    return result;
}

std::string ClassService::revealed(const StudentRecord& student) const {
    formats::SimulationFile s;
    if (!simulation_bytes_problem(student.simulation, s).empty()) return "";
    return revealed_model(student.dos_name + kSimulationExtension, s);
}

std::string ClassService::report(const StudentRecord& student, std::optional<Seconds> deadline) {
    const std::vector<HandInView> views = hand_ins(student, deadline);
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].counting) {
            // The class is read for its teacher, whom graded_report needs to fetch the bytes.
            const std::optional<ClassRecord> c = db_.class_by_id(student.class_id);
            if (c) return graded_report(student, c->teacher, views, i, deadline.has_value());
        }
    // Also reached when every hand-in is late.
    return no_hand_in_report(as_student(student));
}

std::optional<std::string> ClassService::hand_in_report(Id teacher, Id hand_in_id) {
    const std::optional<HandInRecord> h = db_.hand_in(teacher, hand_in_id);
    if (!h) return std::nullopt;
    // The hand-in names its student but not the class, so the teacher's classes are tried in turn
    // until one has that student; its deadline then decides what is late.
    for (const ClassRecord& c : db_.classes(teacher)) {
        const std::optional<StudentRecord> student = db_.student(c.id, h->student);
        if (!student) continue;
        const std::vector<HandInView> views = hand_ins(*student, c.deadline);
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].record.id == hand_in_id)
                return graded_report(*student, teacher, views, i, c.deadline.has_value());
    }
    return h->report;
}

std::string ClassService::grades_csv(const ClassRecord& class_record) {
    std::string csv = grades_header_line();
    for (const StudentRecord& student : db_.students(class_record.id)) {
        // The row starts as that of a student without a hand-in and is overwritten only when a
        // counting one is graded, so every student gets a row.
        std::string row = no_hand_in_row(as_student(student));
        const std::vector<HandInView> views = hand_ins(student, class_record.deadline);
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].counting)
                graded_report(student, class_record.teacher, views, i, class_record.deadline.has_value(), &row);
        csv += row;
    }
    return csv;
}

}  // namespace classroom::server
