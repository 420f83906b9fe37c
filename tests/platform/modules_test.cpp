// The window (SDL) and PDF printing (cairo, FreeType, fontconfig) are modules the layer opens
// when a run needs them: a headless run maps none of their libraries, a PDF printer opens its
// module when it is set, and a module that cannot be found is named in the refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/backend.h"
#include "pcsim/printer.h"
#include "platform_run.h"
#include "printing/pdf_document.h"

namespace {

using kalvemont_test::ScratchFolder;
using platform_test::print_run;
using platform_test::run_body;

// The shared libraries this process has mapped whose file name holds `part`.
bool maps_library(const std::string& part) {
    // Each mapping is one line that ends in the file's path. Putting "/lib" in front ties the
    // match to the start of a name: "cairo" finds /usr/lib/libcairo.so.2 but not kalvemont-pdf.so.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(".so") != std::string::npos && line.find("/lib" + part) != std::string::npos) return true;
    return false;
}

// Mappings belong to the whole process, so this holds only while no earlier test in the same
// process has left one of these libraries loaded. It therefore stands before the test that prints
// a PDF.
TEST(PcsimModules, AHeadlessRunMapsNoWindowOrPdfLibrary) {
    ScratchFolder folder;
    const auto r = run_body([] {
        int driver = pcsim::VGA, mode = pcsim::VGAHI;
        pcsim::initgraph(&driver, &mode, "");
        pcsim::outtextxy(10, 10, "headless");
        pcsim::sound(440);
        pcsim::nosound();
        return 0;
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(print_run("text:out.txt", [] { pcsim::printer_write("a line\r\n"); }), 0);
    for (const char* library : {"SDL2", "cairo", "freetype", "fontconfig", "X11", "wayland", "asound", "pulse"})
        EXPECT_FALSE(maps_library(library)) << "a headless run mapped lib" << library;
}

TEST(PcsimModules, APdfPrinterOpensItsModuleWhenItPrints) {
    if (!KALVEMONT_HAVE_PDF) GTEST_SKIP() << "built without PDF printing";
    ScratchFolder folder;
    // Checked before printing, so that the mapping found afterwards can be put down to this print
    // job.
    EXPECT_FALSE(maps_library("cairo"));
    EXPECT_EQ(print_run("pdf:out.pdf", [] { pcsim::printer_write("a line\r\n"); }), 0);
    EXPECT_TRUE(maps_library("cairo"));
    EXPECT_EQ(kalvemont_test::read_file("out.pdf").compare(0, 5, "%PDF-"), 0);
}

TEST(PcsimModules, AModuleThatIsNotThereIsNamedInTheRefusal) {
    ScratchFolder folder;
    ::setenv("PCSIM_MODULES", folder.path().c_str(), 1);
    ::setenv("PCSIM_PRINTER", "pdf:out.pdf", 1);
    std::string error;
    // The settings are read while both variables are set. They are unset before anything is
    // checked, so later tests in this process do not inherit them.
    pcsim::settings_from_environment(&error);
    ::unsetenv("PCSIM_PRINTER");
    ::unsetenv("PCSIM_MODULES");
    if (KALVEMONT_HAVE_PDF)
        EXPECT_NE(
            error.find("PCSIM_PRINTER=pdf: cannot be used: no PDF printing: the module kalvemont-pdf.so is missing"),
            std::string::npos)
            << error;
    else
        EXPECT_NE(error.find("this build has no PDF printing"), std::string::npos) << error;

    // Here the folder comes from the settings, not the environment. The null result is expected in
    // every build, the wording only in one that has the window.
    pcsim::Settings settings;
    settings.module_folder = folder.path();
    std::string why;
    EXPECT_EQ(pcsim::detail::make_display_backend(settings, &why), nullptr);
    if (KALVEMONT_HAVE_WINDOW) {
        EXPECT_NE(why.find("the window cannot be opened: the module kalvemont-window.so is missing"), std::string::npos)
            << why;
    }
    EXPECT_FALSE(maps_library("SDL2"));
}

TEST(PcsimModules, AFileThatIsNoModuleIsRefused) {
    if (!KALVEMONT_HAVE_WINDOW) GTEST_SKIP() << "built without the window";
    ScratchFolder folder;
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the module is opened.
    std::ofstream("kalvemont-window.so") << "not a shared object";
    pcsim::Settings settings;
    settings.module_folder = folder.path();
    std::string why;
    EXPECT_EQ(pcsim::detail::make_display_backend(settings, &why), nullptr);
    // The file exists this time, so the reason is a failed open with the full path, not a missing
    // module.
    EXPECT_NE(why.find("cannot open " + folder.path() + "/kalvemont-window.so"), std::string::npos) << why;
}

}  // namespace
