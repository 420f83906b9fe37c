// The two analyses of an array design's effects.
#pragma once

namespace vantor {

enum class AnalysisKind {
    MeanAnova,  // effects on the response mean, with F ratios and the prediction equation
    Deviation,  // effects on the log standard deviation
};

}  // namespace vantor
