#include "class_service.h"

#include "class_set.h"
#include "commands.h"
#include "grade_hand_in.h"

namespace classroom::server {

namespace {

Student as_student(const StudentRecord& s) { return Student{s.name, s.dos_name, s.dos_name + kSimulationExtension}; }

}  // namespace

MadeClass ClassService::create_class(Id teacher, const NewClassRequest& request) {
    MadeClass made;
    const ClassSetResult set = make_class_set_from(request.template_bytes, request.roster,
                                                   request.seed ? *request.seed : drawn_seed(), request.bill);
    if (set.refused) {
        const char* what = *set.refused == ClassInput::Template ? "The template" : "The roster";
        made.problem = *set.refused == ClassInput::Bill ? "The run cost and budget cannot be used: " + set.problem
                                                        : std::string(what) + " cannot be used: " + set.problem;
        return made;
    }
    NewClass c;
    c.teacher = teacher;
    c.name = request.name;
    c.seed = set.set.seed;
    c.deadline = request.deadline;
    if (request.bill) {
        c.run_cost = request.bill->run_cost;
        c.budget = request.bill->budget;
    }
    c.template_bytes = request.template_bytes;
    for (const ClassMember& m : set.set.members) {
        const std::string token = random_token();
        c.students.push_back(NewStudent{m.student.name, m.student.stem, m.student.file, m.simulation, token_hash(token),
                                        seal_token(key_, token)});
    }
    made.id = db_.add_class(c);
    made.seed = c.seed;
    return made;
}

std::string ClassService::student_token(const StudentRecord& student) const {
    return open_token(key_, student.token_sealed).value_or("");
}

std::string ClassService::new_token(const StudentRecord& student) {
    const std::string token = random_token();
    db_.replace_token(student.id, token_hash(token), seal_token(key_, token));
    return token;
}

std::vector<HandInView> ClassService::hand_ins(const StudentRecord& student, std::optional<Seconds> deadline) {
    std::vector<HandInView> views;
    for (HandInRecord& r : db_.hand_ins(student.id)) {
        HandInView v;
        v.late = deadline && r.at > *deadline;
        v.record = std::move(r);
        views.push_back(std::move(v));
    }
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (!it->late) {
            it->counting = true;
            break;
        }
    return views;
}

HandedIn ClassService::hand_in(const StudentRecord& student, const std::string& file_name, Seconds now) {
    HandedIn result;
    const std::optional<FileRecord> file = db_.file(student.folder, file_name);
    if (!file) {
        result.problem = "There is no file " + file_name + " in your folder.";
        return result;
    }
    formats::SimulationFile truth;
    if (const std::string problem = simulation_bytes_problem(student.simulation, truth); !problem.empty()) {
        result.problem = "Your process cannot be read (" + problem + "); ask your teacher.";
        return result;
    }
    const HandInGrade grade = grade_hand_in(as_student(student), truth, file->name, file->bytes);
    if (!grade.design_file) {
        result.problem = file->name + " is not a design file: " + grade.problem;
        return result;
    }
    const std::optional<ClassRecord> c = db_.class_by_id(student.class_id);
    result.at = now;
    result.late = c && c->deadline && now > *c->deadline;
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
    for (const HandInView& v : hand_ins(student, deadline))
        if (v.counting) return v.record.report;
    return no_hand_in_report(as_student(student));
}

std::string ClassService::grades_csv(const ClassRecord& class_record) {
    std::string csv = grades_header_line();
    for (const StudentRecord& student : db_.students(class_record.id)) {
        std::string row = no_hand_in_row(as_student(student));
        for (const HandInView& v : hand_ins(student, class_record.deadline))
            if (v.counting) row = v.record.grades_row;
        csv += row;
    }
    return csv;
}

}  // namespace classroom::server
