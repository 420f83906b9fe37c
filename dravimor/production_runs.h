// "1 --> Make Production Runs.": many runs at one setting, judged against the spec limits.
#pragma once

namespace dravimor {

void make_production_runs();

}  // namespace dravimor
