// A screenshot written where a file of that name lies already replaces all of it: the same
// bytes as in an empty folder, whatever the older file held and however long it was.
#include <gtest/gtest.h>

#include <string>

#include "platform_run.h"

namespace {

using kalvemont_test::read_file;
using kalvemont_test::read_png;
using kalvemont_test::ScratchFolder;
using kalvemont_test::write_file;

int marked_screen(int, char**) {
    int driver = pcsim::EGA, mode = pcsim::EGALO;
    pcsim::initgraph(&driver, &mode, "");
    pcsim::putpixel(10, 5, pcsim::RED);
    pcsim::getch();  // the <shot> is taken here, then the script is used up
    return 0;
}

// The scripted shot.png of the marked screen, in the current folder.
std::string shot_here() {
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = "<shot shot.png>";
    pcsim::run_program(settings, marked_screen, 0, nullptr);
    return read_file("shot.png");
}

TEST(PcsimScreenshotFile, AShotOverAnOlderFileHoldsTheNewPictureOnly) {
    ScratchFolder folder;
    const std::string fresh = shot_here();
    ASSERT_FALSE(fresh.empty());
    const struct {
        const char* older;
        std::string bytes;
    } cases[] = {
        {"longer, of other bytes", std::string(4 * fresh.size() + 100000, '\xFF')},
        {"shorter", fresh.substr(0, fresh.size() / 2)},
        {"the same picture", fresh},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        write_file("shot.png", c.bytes);
        EXPECT_EQ(shot_here(), fresh) << "over an older file " << c.older;
    }
    const auto image = read_png("shot.png");
    EXPECT_EQ(image.count(0, 0, image.width - 1, image.height - 1, pcsim::RED), 1);
}

}  // namespace
