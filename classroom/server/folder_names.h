// File names of a folder on the server, by the DOS rules the programs use: a name of one to
// eight characters and an extension of up to three, letters, digits and the DOS marks
// (_ - ~ ! # $ % & ' ( ) { } ^ @ `), no paths; compared without regard to case.
#pragma once

#include <string>

namespace classroom::server {

bool valid_folder_name(const std::string& name);

// The K-th name beside NAME for a save made over a newer version: the stem cut so that ~K
// fits its eight characters ("ASMITH.DES" ASMITH~1.DES, "RESPONSE.DES" RESPON~1.DES);
// empty when K needs more than seven digits.
std::string conflict_name(const std::string& name, int k);

}  // namespace classroom::server
