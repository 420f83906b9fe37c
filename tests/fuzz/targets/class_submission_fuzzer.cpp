// The teacher's tool's reading of what students hand in: any bytes as a design file graded
// against a student's process, and any simulation file as a template varied for a student.
// A file the decoder accepts is graded or given a reason; a mark lies in 0..100; the
// report and the grades line are made whatever the file held. A template the tool accepts
// always gives a valid simulation file marked for run mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/design_file.h"
#include "formats/simulation_file.h"
#include "fuzz_check.h"
#include "grade_report.h"
#include "grading.h"
#include "variation.h"

namespace {

// A student's process of four factors, as a class set holds them.
formats::SimulationFile student_process() {
    formats::SimulationFile s;
    s.factor_count = 4;
    for (int j = 1; j <= 5; ++j) {
        s.factor_name[j] = std::string(1, static_cast<char>('A' + j - 1));
        s.factor_type[j] = formats::kQuantitative;
        s.low[j] = 0;
        s.high[j] = 10 * j;
    }
    s.intercept = 50;
    s.coef[0][1] = 6;
    s.coef[0][3] = -5;
    s.coef[1][2] = 4;
    s.coef[1][1] = 2;
    s.sigma = 1;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    formats::DesignFile file;
    if (formats::decode_design_file(bytes, file)) {
        classroom::StudentGrade g;
        g.student = {"Ann Smith", "ASMITH", "ASMITH.SIM"};
        g.analysis = classroom::analyse_submission(student_process(), file);
        g.mark = classroom::mark_of(g.analysis);
        FUZZ_CHECK(g.mark.total >= 0 && g.mark.total <= 100);
        FUZZ_CHECK(g.analysis.problem.empty() || g.mark.total == 0);
        g.status = g.analysis.problem.empty() ? classroom::GradeStatus::Graded : classroom::GradeStatus::Unreadable;
        g.problem = g.analysis.problem;
        FUZZ_CHECK(!classroom::grade_report(g).empty());
        FUZZ_CHECK(classroom::grades_row(g).size() == classroom::grades_header().size());
    }

    formats::SimulationFile model;
    if (formats::decode_simulation_file(bytes, &model) == formats::SimulationDecodeResult::Ok &&
        classroom::template_problem(model).empty()) {
        classroom::SeededRandom random = classroom::student_random(size, "Ann Smith");
        const formats::SimulationFile student = classroom::vary_template(model, random);
        formats::SimulationFile back;
        FUZZ_CHECK(formats::decode_simulation_file(formats::encode_simulation_file(student), &back) ==
                   formats::SimulationDecodeResult::Ok);
        FUZZ_CHECK(formats::marked_for_run_mode(back));
        FUZZ_CHECK(back.factor_count == model.factor_count);
    }
    return 0;
}
