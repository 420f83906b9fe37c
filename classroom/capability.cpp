#include "capability.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "class_files.h"
#include "model_terms.h"

namespace classroom {

namespace {

using formats::SimulationFile;

constexpr int kFactors = formats::kSimulationFactors;
constexpr double kSlack = 1e-9;  // how far past the box's edge a rounded setting may lie

int dispersion_factor(const SimulationFile& s) {
    const int d = s.dispersion_factor - 'A' + 1;
    return d >= 1 && d <= s.factor_count ? d : 0;
}

// The coefficient of x_i x_j, i != j, in either order.
double cross(const SimulationFile& s, int i, int j) { return i < j ? s.coef[i][j] : s.coef[j][i]; }

double mean_at(const SimulationFile& s, const CodedSettings& x) { return model_mean(s, x.data()); }

// Solves m y = rhs for each right-hand side, in place, by elimination with partial
// pivoting; false when m is singular (to rounding).
bool solve(std::vector<std::vector<double>> m, std::vector<std::vector<double>>& rhs) {
    const size_t n = m.size();
    double scale = 0;
    for (const auto& row : m)
        for (double v : row) scale = std::max(scale, std::fabs(v));
    if (scale == 0) return n == 0;
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
        if (std::fabs(m[pivot][col]) <= 1e-12 * scale) return false;
        std::swap(m[col], m[pivot]);
        for (auto& b : rhs) std::swap(b[col], b[pivot]);
        for (size_t r = col + 1; r < n; ++r) {
            const double f = m[r][col] / m[col][col];
            for (size_t c = col; c < n; ++c) m[r][c] -= f * m[col][c];
            for (auto& b : rhs) b[r] -= f * b[col];
        }
    }
    for (auto& b : rhs)
        for (size_t r = n; r-- > 0;) {
            double v = b[r];
            for (size_t c = r + 1; c < n; ++c) v -= m[r][c] * b[c];
            b[r] = v / m[r][r];
        }
    return true;
}

// The real roots of a t^2 + b t + c = 0 (of b t + c when a is 0), by the stable formula.
std::vector<double> roots(double a, double b, double c) {
    if (a == 0) return b == 0 ? std::vector<double>{} : std::vector<double>{-c / b};
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return {};
    const double q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
    if (q == 0) return {0};
    return {q / a, c / q};
}

// Where the search moves: the continuous factors other than the dispersion factor move
// freely in -1..1; the dispersion factor, when continuous and of consequence, is the axis t
// the rest is searched along; every other factor is fixed (a qualitative one at a level,
// one of no consequence at its centre).
struct SearchBox {
    CodedSettings fixed{};
    std::vector<int> free;
    int along = 0;
};

// The stationary points of one face of the box as t moves: the settings p + q t, within
// the box for t in lo..hi, where the mean is a t^2 + b t + c.
struct Piece {
    CodedSettings p{}, q{};
    double lo = -1, hi = 1;
    double a = 0, b = 0, c = 0;
    CodedSettings at(double t) const {
        CodedSettings x{};
        for (int j = 1; j <= kFactors; ++j) x[j] = std::clamp(p[j] + q[j] * t, -1.0, 1.0);
        return x;
    }
};

// Every face whose stationary points are unique: each free factor at -1, at +1 or free to
// move, the free ones where the mean's gradient along them is 0. A quadratic's extremes over
// a box are at such a point for every t: a face whose stationary points are not unique
// takes its extreme on an edge of its own as well.
std::vector<Piece> face_pieces(const SimulationFile& s, const SearchBox& box) {
    std::vector<Piece> pieces;
    const int n = static_cast<int>(box.free.size());
    int faces = 1;
    for (int i = 0; i < n; ++i) faces *= 3;
    for (int face = 0; face < faces; ++face) {
        Piece piece;
        piece.p = box.fixed;
        if (box.along) piece.q[box.along] = 1;
        std::vector<int> moving;
        for (int i = 0, code = face; i < n; ++i, code /= 3) {
            const int j = box.free[i];
            if (code % 3 == 2)
                moving.push_back(j);
            else
                piece.p[j] = code % 3 == 0 ? -1 : 1;
        }
        // The gradient along a moving factor u: g_u + 2 b_uu x_u + sum of cross(u, j) x_j.
        const size_t m = moving.size();
        std::vector<std::vector<double>> h(m, std::vector<double>(m));
        std::vector<std::vector<double>> rhs(2, std::vector<double>(m));
        for (size_t r = 0; r < m; ++r) {
            const int u = moving[r];
            for (size_t c = 0; c < m; ++c) h[r][c] = r == c ? 2 * s.coef[u][u] : cross(s, u, moving[c]);
            double constant = s.coef[0][u];
            for (int j = 1; j <= s.factor_count; ++j)
                if (j != u && j != box.along && std::find(moving.begin(), moving.end(), j) == moving.end())
                    constant += cross(s, u, j) * piece.p[j];
            rhs[0][r] = -constant;
            rhs[1][r] = box.along ? -cross(s, u, box.along) : 0;
        }
        if (!solve(h, rhs)) continue;
        bool inside = true;
        for (size_t r = 0; r < m && inside; ++r) {
            const int u = moving[r];
            piece.p[u] = rhs[0][r];
            piece.q[u] = rhs[1][r];
            if (piece.q[u] == 0) {
                inside = std::fabs(piece.p[u]) <= 1 + kSlack;
                continue;
            }
            const double t1 = (-1 - piece.p[u]) / piece.q[u], t2 = (1 - piece.p[u]) / piece.q[u];
            piece.lo = std::max(piece.lo, std::min(t1, t2));
            piece.hi = std::min(piece.hi, std::max(t1, t2));
            inside = piece.lo <= piece.hi + kSlack;
        }
        if (!inside) continue;
        const auto mean_on_line = [&](double t) {
            CodedSettings x{};
            for (int j = 1; j <= kFactors; ++j) x[j] = piece.p[j] + piece.q[j] * t;
            return mean_at(s, x);
        };
        const double below = mean_on_line(-1), centre = mean_on_line(0), above = mean_on_line(1);
        piece.c = centre;
        piece.b = (above - below) / 2;
        piece.a = (above + below) / 2 - centre;
        pieces.push_back(piece);
    }
    return pieces;
}

// The settings of the dispersion factor where the best Cpk can lie. At the best setting t
// the best mean is one piece's, so t is where that piece's Cpk turns along t, an end of
// where the piece is within the box, a kink of the sd, an end of the range, or (for a
// target) where the piece's mean meets the optimum. With the sd alpha + beta t, (mean -
// limit) / sd turns where a beta t^2 + 2 a alpha t + b alpha - (c - limit) beta = 0.
std::vector<double> dispersion_candidates(const SimulationFile& s, const SearchBox& box,
                                          const std::vector<Piece>& pieces) {
    if (!box.along) return {0};
    std::vector<double> t = {-1, 1};
    const double m = s.dispersion_multiplier;
    const bool high = s.dispersion_level == formats::kLevelHigh;
    // The sd's two lines: the floor 1, and the multiplier's line.
    const double alpha[] = {1, m / 2}, beta[] = {0, high ? m / 2 : -m / 2};
    if (m > 0) t.push_back(high ? 2 / m - 1 : 1 - 2 / m);
    const double limits[] = {spec_lower(s), spec_upper(s)};
    for (const Piece& p : pieces) {
        t.push_back(p.lo);
        t.push_back(p.hi);
        for (double r : roots(p.a, p.b, p.c - s.optimum)) t.push_back(r);
        for (int line = 0; line < 2; ++line)
            for (double limit : limits)
                for (double r :
                     roots(p.a * beta[line], 2 * p.a * alpha[line], p.b * alpha[line] - (p.c - limit) * beta[line]))
                    t.push_back(r);
    }
    std::vector<double> within;
    for (double v : t)
        if (std::isfinite(v) && v >= -1 - kSlack && v <= 1 + kSlack) within.push_back(std::clamp(v, -1.0, 1.0));
    std::sort(within.begin(), within.end());
    within.erase(std::unique(within.begin(), within.end()), within.end());
    return within;
}

// A setting between `low` (mean at most `target`) and `high` (at least `target`) where the
// mean is `target`: the factors moved from the one to the other in turn, the crossing found
// on the move where it happens (the mean is quadratic along each).
CodedSettings setting_at_mean(const SimulationFile& s, CodedSettings low, const CodedSettings& high, double target) {
    for (int j = 1; j <= s.factor_count; ++j) {
        if (low[j] == high[j]) continue;
        CodedSettings x = low;
        const auto mean_moved = [&](double lambda) {
            x[j] = low[j] + lambda * (high[j] - low[j]);
            return mean_at(s, x);
        };
        const double start = mean_moved(0), half = mean_moved(0.5), end = mean_moved(1);
        if (end < target) {
            low[j] = high[j];
            continue;
        }
        const double a = 2 * (end + start - 2 * half), b = end - start - a;
        double lambda = 1;
        for (double r : roots(a, b, start - target))
            if (r >= -kSlack && r <= 1 + kSlack) lambda = std::min(lambda, std::clamp(r, 0.0, 1.0));
        low[j] += lambda * (high[j] - low[j]);
        return low;
    }
    return low;
}

void search_box(const SimulationFile& s, const SearchBox& box, std::optional<BestSetting>& best) {
    const std::vector<Piece> pieces = face_pieces(s, box);
    for (double t : dispersion_candidates(s, box, pieces)) {
        bool any = false;
        CodedSettings lowest{}, highest{};
        double low = 0, high = 0;
        for (const Piece& p : pieces) {
            if (t < p.lo - kSlack || t > p.hi + kSlack) continue;
            const CodedSettings x = p.at(t);
            const double y = mean_at(s, x);
            if (!any || y < low) low = y, lowest = x;
            if (!any || y > high) high = y, highest = x;
            any = true;
        }
        if (!any) continue;
        CodedSettings x = highest;
        if (s.objective == formats::kMinimum) x = lowest;
        if (s.objective == formats::kTarget) {
            if (low > s.optimum)
                x = lowest;
            else if (high >= s.optimum)
                x = setting_at_mean(s, lowest, highest, s.optimum);
        }
        const ProcessAt process = process_at(s, x);
        if (!process.cpk) continue;
        if (!best || *process.cpk > *best->process.cpk + 1e-12 * std::max(1.0, std::fabs(*best->process.cpk))) {
            best = BestSetting{};
            best->x = x;
            best->process = process;
        }
    }
}

}  // namespace

double spec_lower(const SimulationFile& s) { return s.optimum - s.spec_sds * s.sigma; }
double spec_upper(const SimulationFile& s) { return s.optimum + s.spec_sds * s.sigma; }

double dispersion_scale(const SimulationFile& s, const CodedSettings& x) {
    const int d = dispersion_factor(s);
    if (d == 0) return 1;
    const double xd = x[d];
    const double multiplier = s.dispersion_multiplier;
    const double m =
        s.dispersion_level == formats::kLevelHigh ? ((xd + 1) / 2) * multiplier : ((1 - xd) * multiplier) / 2;
    return m < 1 ? 1 : m;
}

ProcessAt process_at(const SimulationFile& s, const CodedSettings& x) {
    ProcessAt p;
    p.mean = mean_at(s, x);
    p.sd = dispersion_scale(s, x) * std::fabs(s.sigma);
    if (p.sd > 0) {
        const double to_lsl = (p.mean - spec_lower(s)) / (3 * p.sd), to_usl = (spec_upper(s) - p.mean) / (3 * p.sd);
        p.cpk = s.objective == formats::kMaximum   ? to_lsl
                : s.objective == formats::kMinimum ? to_usl
                                                   : std::min(to_lsl, to_usl);
    }
    return p;
}

std::optional<BestSetting> best_setting(const SimulationFile& s) {
    const int k = s.factor_count;
    const int d = dispersion_factor(s);
    const bool spreads = d != 0 && s.dispersion_multiplier > 1;
    std::array<bool, kFactors + 1> matters{};
    for (int j = 1; j <= k; ++j) {
        matters[j] = s.coef[0][j] != 0 || s.coef[j][j] != 0 || (spreads && j == d);
        for (int i = 1; i <= k; ++i) matters[j] = matters[j] || (i != j && cross(s, i, j) != 0);
    }
    SearchBox box;
    std::vector<int> levels;  // the qualitative factors that matter, tried at both levels
    for (int j = 1; j <= k; ++j) {
        if (!matters[j]) continue;
        if (s.factor_type[j] == formats::kQualitative)
            levels.push_back(j);
        else if (spreads && j == d)
            box.along = j;
        else
            box.free.push_back(j);
    }
    std::optional<BestSetting> best;
    for (int combination = 0; combination < (1 << levels.size()); ++combination) {
        for (size_t i = 0; i < levels.size(); ++i) box.fixed[levels[i]] = (combination >> i) & 1 ? 1 : -1;
        search_box(s, box, best);
    }
    if (best) best->matters = matters;
    return best;
}

std::string setting_text(const SimulationFile& s, const BestSetting& best) {
    std::string text;
    std::vector<std::string> idle;
    for (int j = 1; j <= s.factor_count; ++j) {
        const std::string name =
            s.factor_name[j].empty() ? std::string(1, static_cast<char>('A' + j - 1)) : s.factor_name[j];
        if (!best.matters[j]) {
            idle.push_back(name);
            continue;
        }
        const double x = best.x[j];
        const std::string at = std::fabs(x - 1) <= kSlack ? "high"
                               : std::fabs(x + 1) <= kSlack
                                   ? "low"
                                   : readable_number(s.low[j] + (x + 1) / 2 * (s.high[j] - s.low[j]));
        text += (text.empty() ? "" : ", ") + name + " " + at;
    }
    if (text.empty()) text = "any setting";
    if (!idle.empty()) {
        std::string names = idle.back();
        if (idle.size() > 1) names = idle[idle.size() - 2] + " and " + names;
        for (size_t i = idle.size() - 2; idle.size() > 2 && i-- > 0;) names = idle[i] + ", " + names;
        text += " (" + names + (idle.size() == 1 ? " does" : " do") + " not matter)";
    }
    return text;
}

}  // namespace classroom
