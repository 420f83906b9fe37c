/*
 * Turns a SimulationFile into one flat byte string and back, and keeps a run-mode mark, with or
 * without a bill, among its scenario lines. Encoder and decoder walk the fields in the same fixed
 * order, with no tags or offsets, so a change to one must be mirrored in the other. Read errors
 * gather in the Reader and are tested once, after the last field. The mark is plain scenario text
 * and is stored like any other line.
 */
#include "formats/simulation_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/real48.h"

namespace formats {

namespace {

constexpr uint8_t kSignature[5] = {251, 252, 253, 254, 255};

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void byte(uint8_t b) { out_ += static_cast<char>(b); }
    // Six bytes hold fewer digits than a double, so a value can come back slightly rounded.
    void real(double v) {
        const Real48 r = encode_real48(v);
        out_.append(r.begin(), r.end());
    }
    // Stores a length byte, unshifted, then the shifted characters: three characters take four
    // bytes. Longer text is cut to the limit without an error. The outer cast wraps the sum to one
    // byte, which the reader's subtraction undoes.
    void text(const std::string& s) {
        const size_t n = std::min(s.size(), kMaxSimulationText);
        byte(static_cast<uint8_t>(n));
        for (size_t i = 0; i < n; ++i) byte(static_cast<uint8_t>(static_cast<uint8_t>(s[i]) + kCharacterShift));
    }

private:
    std::string& out_;
};

// A failure is remembered: ok_ only ever goes from true to false, so a caller may read every field
// and ask once at the end. Values read after a failure mean nothing.
class Reader {
public:
    static constexpr size_t kRealBytes = 6;
    explicit Reader(const std::string& in) : in_(in) {}
    bool ok() const { return ok_; }
    uint8_t byte() {
        if (pos_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(in_[pos_++]);
    }
    double real() {
        // The subtraction cannot wrap, because pos_ never passes the size. With 4 bytes left the
        // read fails and moves to the end, so later reads fail too.
        if (in_.size() - pos_ < kRealBytes) {
            ok_ = false;
            pos_ = in_.size();
            return 0.0;
        }
        const double value = decode_real48(reinterpret_cast<const uint8_t*>(in_.data() + pos_));
        pos_ += kRealBytes;
        return value;
    }
    std::string text() {
        const size_t n = byte();
        // An overlong length spoils the whole read, and the loop then takes no characters.
        if (n > kMaxSimulationText) ok_ = false;
        std::string s;
        for (size_t i = 0; i < n && ok_; ++i) s += static_cast<char>(static_cast<uint8_t>(byte() - kCharacterShift));
        return s;
    }

private:
    const std::string& in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string encode_simulation_file(const SimulationFile& d) {
    std::string out;
    Writer w(out);
    for (uint8_t b : kSignature) w.byte(b);
    for (int i = 1; i <= kSimulationFactors; ++i) w.real(d.low[i]);
    for (int i = 1; i <= kSimulationFactors; ++i) w.real(d.high[i]);
    for (int i = 1; i <= kScenarioLines; ++i) w.text(d.scenario[i]);
    // Every factor slot is written, whatever factor_count says, so the layout does not depend on
    // the count. Slot 0 is left out.
    for (int i = 1; i <= kSimulationFactors; ++i) {
        w.text(d.factor_name[i]);
        w.byte(static_cast<uint8_t>(d.factor_type[i]));
    }
    w.text(d.response_name);
    w.real(d.response_low);
    w.real(d.response_high);
    w.byte(static_cast<uint8_t>(d.dispersion_level));
    w.byte(static_cast<uint8_t>(d.objective));
    w.byte(static_cast<uint8_t>(d.dispersion_factor));
    w.byte(static_cast<uint8_t>(d.factor_count));
    w.real(d.intercept);
    // Rows start at 0 but columns at 1, unlike the other tables.
    for (int i = 0; i <= kSimulationFactors; ++i)
        for (int j = 1; j <= kSimulationFactors; ++j) w.real(d.coef[i][j]);
    w.real(d.sigma);
    w.real(d.optimum);
    w.real(d.dispersion_multiplier);
    w.real(d.spec_sds);
    return out;
}

// Fills a local copy first, so the caller's object is untouched unless the result is Ok.
SimulationDecodeResult decode_simulation_file(const std::string& bytes, SimulationFile* simulation) {
    if (bytes.size() > kMaxSimulationFileBytes) return SimulationDecodeResult::Damaged;
    Reader r(bytes);
    bool signature = true;
    // The read stands left of the && so that all five bytes are consumed even after a mismatch.
    // Bytes past the end read as 0, which matches none of these, so an empty input gives
    // WrongSignature rather than Damaged.
    for (uint8_t b : kSignature) signature = (r.byte() == b) && signature;
    if (!signature) return SimulationDecodeResult::WrongSignature;
    SimulationFile d;
    for (int i = 1; i <= kSimulationFactors; ++i) d.low[i] = r.real();
    for (int i = 1; i <= kSimulationFactors; ++i) d.high[i] = r.real();
    for (int i = 1; i <= kScenarioLines; ++i) d.scenario[i] = r.text();
    for (int i = 1; i <= kSimulationFactors; ++i) {
        d.factor_name[i] = r.text();
        d.factor_type[i] = static_cast<char>(r.byte());
    }
    d.response_name = r.text();
    d.response_low = r.real();
    d.response_high = r.real();
    d.dispersion_level = static_cast<char>(r.byte());
    d.objective = static_cast<char>(r.byte());
    d.dispersion_factor = static_cast<char>(r.byte());
    d.factor_count = r.byte();
    d.intercept = r.real();
    for (int i = 0; i <= kSimulationFactors; ++i)
        for (int j = 1; j <= kSimulationFactors; ++j) d.coef[i][j] = r.real();
    d.sigma = r.real();
    d.optimum = r.real();
    d.dispersion_multiplier = r.real();
    d.spec_sds = r.real();
    // The count is bounded here before the loop below uses it as an index.
    if (!r.ok() || d.factor_count < 2 || d.factor_count > kSimulationFactors) return SimulationDecodeResult::Damaged;
    // Every factor in use needs a range: with the upper limit not above the lower one no
    // setting could ever be typed (or coded) for it.
    for (int i = 1; i <= d.factor_count; ++i)
        if (!(d.high[i] > d.low[i])) return SimulationDecodeResult::Damaged;
    *simulation = d;
    return SimulationDecodeResult::Ok;
}

namespace {

// Shared by run_mode_line and run_bill, so writer and parser agree. The leading blank also lets
// is_mark_line recognise a line that carries a bill.
constexpr const char* kBillCost = " Run cost ";
constexpr const char* kBillBudget = ", budget ";

// The line is the mark, or the mark with text after a blank (the bill).
bool is_mark_line(const std::string& line) {
    // A line shorter than the mark fails the compare, so line[n] is reached only when that
    // character exists.
    const size_t n = std::char_traits<char>::length(kRunModeMark);
    return line.compare(0, n, kRunModeMark) == 0 && (line.size() == n || line[n] == ' ');
}

// The shortest form that reads back as the same double; whole numbers without an exponent.
std::string shortest(double v) {
    char text[32];
    // Keeps 1000000 from coming out as 1e+06, which the loop below would choose.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", v);
        return text;
    }
    // Tries more digits until the text reads back equal: 12.5 fails with one and two digits and
    // stops at three. Seventeen are enough for any finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

// A number above 0 spanning the whole of `text`.
std::optional<double> positive(const std::string& text) {
    // strtod would skip a leading blank, so it is refused beforehand.
    if (text.empty() || text.front() == ' ') return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Refuses trailing text such as "12x", NaN, and an overflow such as "1e999", which strtod
    // returns as infinity.
    if (end != text.c_str() + text.size() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

bool marked_for_run_mode(const SimulationFile& simulation) {
    for (int i = 1; i <= kScenarioLines; ++i)
        if (is_mark_line(simulation.scenario[i])) return true;
    return false;
}

// An existing mark is left alone, with its bill if it has one. Otherwise the last empty line is
// taken; with none empty, nothing changes and the result is false.
bool mark_for_run_mode(SimulationFile& simulation) {
    if (marked_for_run_mode(simulation)) return true;
    for (int i = kScenarioLines; i >= 1; --i)
        if (simulation.scenario[i].empty()) {
            simulation.scenario[i] = kRunModeMark;
            return true;
        }
    return false;
}

// A cost of 12.5 and a budget of 300 give the mark followed by " Run cost 12.5, budget 300.".
std::string run_mode_line(const RunBill& bill) {
    return std::string(kRunModeMark) + kBillCost + shortest(bill.run_cost) + kBillBudget + shortest(bill.budget) + ".";
}

// The first line that parses completely wins; a malformed bill is passed over and the search goes
// on.
std::optional<RunBill> run_bill(const SimulationFile& simulation) {
    const std::string head = std::string(kRunModeMark) + kBillCost;
    for (int i = 1; i <= kScenarioLines; ++i) {
        const std::string& line = simulation.scenario[i];
        if (line.compare(0, head.size(), head) != 0 || line.back() != '.') continue;
        // The length cannot wrap: a line equal to the head ends in a blank, not a full stop, and
        // was skipped above. What remains looks like "12.5, budget 300".
        const std::string numbers = line.substr(head.size(), line.size() - head.size() - 1);
        const size_t comma = numbers.find(kBillBudget);
        if (comma == std::string::npos) continue;
        const auto cost = positive(numbers.substr(0, comma));
        const auto budget = positive(numbers.substr(comma + std::char_traits<char>::length(kBillBudget)));
        if (cost && budget) return RunBill{*cost, *budget};
    }
    return std::nullopt;
}

// Replaces the first marked line, so a new bill takes the place of an old one, before it looks for
// an empty line.
bool mark_for_run_mode(SimulationFile& simulation, const RunBill& bill) {
    const std::string line = run_mode_line(bill);
    // A longer line would be cut when encoded and lose the full stop that run_bill needs.
    if (line.size() > kMaxSimulationText) return false;
    for (int i = 1; i <= kScenarioLines; ++i)
        if (is_mark_line(simulation.scenario[i])) {
            simulation.scenario[i] = line;
            return true;
        }
    for (int i = kScenarioLines; i >= 1; --i)
        if (simulation.scenario[i].empty()) {
            simulation.scenario[i] = line;
            return true;
        }
    return false;
}

}  // namespace formats
