// export: a class of the server written as make would have made it, with its hand-ins laid
// out for grade, so grade on the folder gives the marks the server gives.
#pragma once

#include <filesystem>
#include <ostream>

#include "database/class_database.h"

namespace classroom::server {

// Beside the hand-ins: which one of each student's counts (the choice file grade reads), and
// the folder of the hand-ins that do not count, outside the submissions grade reads.
constexpr const char* kSubmissionsFolder = "submissions";
constexpr const char* kNotCountedFolder = "not-counted";

// Writes into `folder` (new, or holding no class set) roster.csv, key.csv and the students'
// simulation files, submissions/DOSNAME/FILE for each counting hand-in with
// submissions/choice.txt naming it, and not-counted/DOSNAME/ for the others. The exit status.
int export_class(ClassDatabase& database, Id class_id, const std::filesystem::path& folder, std::ostream& out,
                 std::ostream& err);

}  // namespace classroom::server
