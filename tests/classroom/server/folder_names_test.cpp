// The names a save made over a newer version takes beside it: the stem cut so that ~K fits
// its eight characters, and never the name itself.
#include <gtest/gtest.h>

#include "folder_names.h"

namespace {

TEST(FolderNames, ASaveBesideANewerVersionTakesADosNameOfItsOwn) {
    struct Case {
        const char* name;
        int k;
        const char* beside;
    };
    const Case cases[] = {
        {"ASMITH.DES", 1, "ASMITH~1.DES"},
        {"RESPONSE.DES", 1, "RESPON~1.DES"},
        {"NOTES", 10, "NOTES~10"},
        {"1234~999.123", 999, "123~999.123"},  // it ends in the mark already: cut one further
        {"abcd~999.des", 999, "abc~999.des"},  // the same without regard to case
        {"X~999999", 999999, "~999999"},
        {"A.DES", 10000000, ""},  // K past seven digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classroom::server::conflict_name(c.name, c.k), c.beside) << c.name << " " << c.k;
        if (*c.beside) {
            EXPECT_TRUE(classroom::server::valid_folder_name(c.beside)) << c.beside;
        }
    }
}

}  // namespace
