// The picture file the build draws, and how the program meets a missing or damaged one.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "ostrane_runs.h"
#include "pictures.h"

namespace {

using kalvemont_test::read_file;
using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;

const std::string kBuilt = ostrane_test::built_picture_file();

// The sizes the program reads, picture by picture.
const std::vector<size_t> kSizes = {358,  3858, 46, 132, 86, 26, 318, 318, 318, 318, 24,  24,
                                    4086, 26,   62, 46,  48, 48, 48,  48,  48,  150, 150, 150};

TEST(OstranePictureFile, EveryBlockHasItsSize) {
    const std::vector<std::string> blocks = ostrane_test::picture_blocks(kBuilt);
    ASSERT_EQ(blocks.size(), kSizes.size());
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].size(), kSizes[i]) << "picture " << i + 1;
    EXPECT_EQ(read_file(kBuilt).size(), std::accumulate(kSizes.begin(), kSizes.end(), size_t{0}));
}

TEST(OstranePictureFile, PicturesFitWhereTheyAreDrawn) {
    using ostrane_test::picture;
    EXPECT_EQ(picture(2).width + 170, 451);  // the factory ends before the conveyor's far end
    EXPECT_EQ(picture(13).width, 640);       // the bottom panel spans the screen
    EXPECT_EQ(picture(13).height, 51);       // from row 149 to the last row
    EXPECT_EQ(picture(17).width, 20);        // pieces as wide as the slots are apart
    EXPECT_EQ(picture(6).width, picture(11).width);
    EXPECT_EQ(picture(6).height, picture(11).height + 1);
}

TEST(OstranePictureFile, AnimationPhasesDiffer) {
    using ostrane_test::picture;
    for (int a = 7; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) EXPECT_NE(picture(a).pixels, picture(b).pixels) << a << " " << b;
    for (int a = 17; a <= 21; ++a)
        for (int b = a + 1; b <= 21; ++b) EXPECT_NE(picture(a).pixels, picture(b).pixels) << a << " " << b;
    EXPECT_NE(picture(22).pixels, picture(23).pixels);
    EXPECT_NE(picture(22).pixels, picture(24).pixels);
}

TEST(OstranePictureFile, ReadOnlyWhenWhole) {
    const std::string whole = read_file(kBuilt);
    ASSERT_EQ(whole.size(), 10736u);
    ScratchFolder folder;
    EXPECT_FALSE(ostrane::read_pictures("factdata.dat"));
    write_file("factdata.dat", whole.substr(0, whole.size() - 1));
    EXPECT_FALSE(ostrane::read_pictures("factdata.dat"));
    std::string damaged = whole;
    damaged[358] = '\xFF';  // the factory's width: its block would be larger than its place
    write_file("factdata.dat", damaged);
    EXPECT_FALSE(ostrane::read_pictures("factdata.dat"));
    // The dial's block as one row 2816 pixels wide: its size fits, but no screen holds it.
    damaged = whole;
    damaged.replace(0, 4, std::string("\xFF\x0A\x00\x00", 4));
    write_file("factdata.dat", damaged);
    EXPECT_FALSE(ostrane::read_pictures("factdata.dat"));
    write_file("factdata.dat", whole);
    EXPECT_TRUE(ostrane::read_pictures("factdata.dat"));
    EXPECT_EQ(ostrane::picture_width(ostrane::kPicHand), 16);
    EXPECT_EQ(ostrane::picture_height(ostrane::kPicHand), 10);
    EXPECT_EQ(ostrane::picture_width(0), 0);
    EXPECT_EQ(ostrane::picture_width(25), 0);
    ostrane::forget_pictures();
    EXPECT_EQ(ostrane::picture_width(ostrane::kPicHand), 0);
    EXPECT_EQ(ostrane::picture_height(ostrane::kPicHand), 0);
}

TEST(OstranePictureFile, ShortFileIsReportedAndNothingIsDrawnFromIt) {
    const std::string whole = read_file(kBuilt);
    for (size_t keep : {size_t{0}, size_t{358}, whole.size() - 2}) {
        ScratchFolder folder;  // the current folder's file comes before the data folder's
        write_file("factdata.dat", whole.substr(0, keep));
        const auto result = ostrane_test::run("<wait 10>x<wait 10>x");
        EXPECT_EQ(result.status, 1) << keep;
        EXPECT_TRUE(result.trace_has("text 40 160 0 \"Cannot read the pictures in factdata.dat.\"")) << keep;
        EXPECT_TRUE(result.trace_has("Press any key to end...")) << keep;
        EXPECT_FALSE(result.trace_has("Press any key to continue...")) << keep;
        EXPECT_FALSE(result.trace_has("Thickness")) << keep;
        EXPECT_EQ(result.trace.back(), "exit 1") << keep;
    }
}

// A file larger than any picture file is refused before it is read, though the whole picture
// file begins it (a sparse file: it costs no disk), as a damaged one is; the picture file
// padded to the largest size read is used.
TEST(OstranePictureFile, FilesLargerThanAnyPictureFileAreRefused) {
    const std::string whole = read_file(kBuilt);
    ScratchFolder folder;
    write_file("factdata.dat", whole);
    std::filesystem::resize_file("factdata.dat", ostrane::kMaxPictureFileBytes + 1);
    auto result = ostrane_test::run("<wait 10>x<wait 10>x");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.trace_has("text 40 160 0 \"Cannot read the pictures in factdata.dat.\""));
    EXPECT_TRUE(result.trace_has("Press any key to end..."));
    EXPECT_EQ(result.trace.back(), "exit 1");
    write_file("factdata.dat", whole + std::string(ostrane::kMaxPictureFileBytes - whole.size(), '\0'));
    result = ostrane_test::run("<wait 10>x<wait 10>x");
    EXPECT_FALSE(result.trace_has("Cannot read the pictures"));
    EXPECT_TRUE(result.trace_has("Press any key to continue..."));
    EXPECT_TRUE(result.trace_has("Thickness"));
}

}  // namespace
