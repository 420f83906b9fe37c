// The class set in memory, shared by make and the class server.
#include "class_set.h"

#include <random>

#include "roster.h"
#include "seeded_random.h"
#include "variation.h"

namespace classroom {

// Fills simulation as a side effect of the decoding, so a caller may use it only after an empty
// return. A result without a case of its own also reads as not a simulation file.
std::string simulation_bytes_problem(const std::string& bytes, formats::SimulationFile& simulation) {
    switch (formats::decode_simulation_file(bytes, &simulation)) {
        case formats::SimulationDecodeResult::Ok: return "";
        case formats::SimulationDecodeResult::WrongSignature: return "it is not a simulation file";
        case formats::SimulationDecodeResult::Damaged: return "it is a damaged simulation file";
    }
    return "it is not a simulation file";
}

ClassSetResult make_class_set_from(const std::string& template_bytes, const std::string& roster_text, uint64_t seed,
                                   const std::optional<formats::RunBill>& bill) {
    ClassSetResult result;
    formats::SimulationFile model;
    // The template is judged before the roster, and template_problem sees the model only once the
    // bytes have decoded. When both inputs are bad, only the template's problem is reported.
    result.problem = simulation_bytes_problem(template_bytes, model);
    if (result.problem.empty()) result.problem = template_problem(model);
    if (!result.problem.empty()) {
        result.refused = ClassInput::Template;
        return result;
    }
    const RosterResult roster = read_roster(roster_text);
    if (!roster.problem.empty()) {
        result.refused = ClassInput::Roster;
        result.problem = roster.problem;
        return result;
    }
    result.set.seed = seed;
    // All stems come from one call over the whole list, and stems[i] belongs to roster.names[i].
    const std::vector<std::string> stems = dos_stems(roster.names);
    for (size_t i = 0; i < roster.names.size(); ++i) {
        ClassMember member;
        member.student = Student{roster.names[i], stems[i], stems[i] + kSimulationExtension};
        // Each student gets a new generator from the seed and the name alone, so moving a line in
        // the roster leaves the draws as they were.
        SeededRandom random = student_random(seed, member.student.name);
        formats::SimulationFile varied = vary_template(model, random);
        if (bill && !formats::mark_for_run_mode(varied, *bill)) {
            // Members made before this point stay in result.set, so callers must look at refused
            // before using the set.
            result.refused = ClassInput::Bill;
            result.problem = "the run cost and budget do not fit in the template's scenario line";
            return result;
        }
        member.simulation = formats::encode_simulation_file(varied);
        // Reading the encoded bytes back gives the model the rounding of the file, which varied
        // does not have.
        formats::decode_simulation_file(member.simulation, &member.model);
        result.set.members.push_back(std::move(member));
    }
    return result;
}

uint64_t drawn_seed() { return std::random_device{}(); }

std::optional<uint64_t> parse_seed(const std::string& text) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With value
        // 1844674407370955161 a digit 5 passes and gives 2^64-1, while a digit 6 lowers the limit
        // to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace classroom
