// The machine's settings from the environment, and the values the layer refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform_run.h"

namespace {

// Sets real environment variables and checks what settings_from_environment makes of them, then
// how start_program and run_program act on good and bad settings. The fixture clears the variables
// listed here before a test and restores them afterwards, so a test starts from the defaults and
// sets just what it is about. A variable missing from this list would leak from the user's shell
// into the tests. Tests of whether the program was started share the counter g_started and set it
// to 0 first. Key scripts are tried as files, folders, devices and pipes, the pipes being filled
// by child processes.
const char* const kVariables[] = {
    "PCSIM_VIDEO",
    "PCSIM_KEYS",
    "PCSIM_SCREENSHOT",
    "PCSIM_TRACE",
    "PCSIM_TEXTDUMP",
    "PCSIM_PRINTER",
    "PCSIM_PRINTER_STATUS",
    "PCSIM_PRINTER_TIMEOUT",
    "PCSIM_ADAPTER",
    "PCSIM_MOUSE",
    "PCSIM_SEED",
    "PCSIM_IDLE_MS",
    "PCSIM_SCALE",
    "PCSIM_DATA",
    "PCSIM_PRINTER_FONT",
    "PCSIM_ASPECT",
    "PCSIM_SMOOTH",
    "PCSIM_SCREENSHOT_SCALE",
    // What tells the layer there is a display to open a window on.
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "SDL_VIDEODRIVER",
};

// Every PCSIM_ variable (and the display's) unset for the test, then put back.
class PcsimEnvironment : public ::testing::Test {
protected:
    // The value is copied into a string before unsetenv, as the pointer from getenv need not
    // outlive the change. A variable that is set but empty is saved as well, so it comes back
    // empty and not unset.
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* v = getenv(name)) saved_.emplace_back(name, v);
            unsetenv(name);
        }
    }
    // Unsetting the whole list first removes what the test itself set; restoring alone would leave
    // behind variables that did not exist before the test.
    void TearDown() override {
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    static pcsim::Settings read(std::string* error) { return pcsim::settings_from_environment(error); }

private:
    // Holds only the variables that were set. GoogleTest builds a new fixture object for each
    // test, so it starts empty.
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PcsimEnvironment, DefaultsWhenNothingIsSet) {
    // Starts with text in it, so the check for "" shows that a good read clears the error and does
    // not merely leave it alone.
    std::string error = "untouched";
    const pcsim::Settings s = read(&error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.video, pcsim::Video::Window);
    EXPECT_EQ(s.printer, "lpt1.txt");
    EXPECT_EQ(s.printer_status, "ready");
    EXPECT_EQ(s.printer_timeout_s, 30u);
    EXPECT_EQ(s.adapter, "vga");
    EXPECT_FALSE(s.mouse.has_value());
    EXPECT_FALSE(s.seed.has_value());
    EXPECT_EQ(s.idle_ms, 60000u);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.aspect, pcsim::Aspect::Doubled);
    EXPECT_FALSE(s.smooth);
    EXPECT_EQ(s.screenshot_scale, pcsim::kScreenshotAsMode);
    EXPECT_EQ(s.keys, "");
}

TEST_F(PcsimEnvironment, GoodValuesAreTaken) {
    kalvemont_test::ScratchFolder folder;
    // PCSIM_KEYS names a file, and Settings::keys is expected to hold that file's content, not its
    // name.
    kalvemont_test::write_file("s.keys", "abc<Enter>");
    setenv("PCSIM_VIDEO", "headless", 1);
    setenv("PCSIM_KEYS", "s.keys", 1);
    setenv("PCSIM_PRINTER", "|lp", 1);
    setenv("PCSIM_PRINTER_STATUS", "paperout", 1);
    // The largest value taken; 86401 is refused in the next test. The seed 4294967295 (the top of
    // 32 bits) and the screenshot scale 16 are limits in the same way.
    setenv("PCSIM_PRINTER_TIMEOUT", "86400", 1);
    setenv("PCSIM_ADAPTER", "cga", 1);
    setenv("PCSIM_MOUSE", "1", 1);
    setenv("PCSIM_SEED", "4294967295", 1);
    setenv("PCSIM_IDLE_MS", "250", 1);
    setenv("PCSIM_SCALE", "3", 1);
    setenv("PCSIM_DATA", "/opt/data", 1);
    setenv("PCSIM_ASPECT", "4:3", 1);
    setenv("PCSIM_SMOOTH", "1", 1);
    setenv("PCSIM_SCREENSHOT_SCALE", "16", 1);
    setenv("PCSIM_TRACE", "", 1);  // empty counts as unset
    std::string error;
    const pcsim::Settings s = read(&error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.video, pcsim::Video::Headless);
    EXPECT_EQ(s.keys, "abc<Enter>");
    EXPECT_EQ(s.printer, "|lp");
    EXPECT_EQ(s.printer_status, "paperout");
    EXPECT_EQ(s.printer_timeout_s, 86400u);
    EXPECT_EQ(s.adapter, "cga");
    EXPECT_EQ(s.mouse, std::optional<bool>(true));
    EXPECT_EQ(s.seed, std::optional<uint32_t>(4294967295u));
    EXPECT_EQ(s.idle_ms, 250u);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.aspect, pcsim::Aspect::FourThree);
    EXPECT_TRUE(s.smooth);
    EXPECT_EQ(s.screenshot_scale, 16);
    EXPECT_EQ(s.data_folder, "/opt/data");
    EXPECT_EQ(s.trace_path, "");
}

TEST_F(PcsimEnvironment, UnknownValuesAreRefusedWithTheVariablesName) {
    // Words must match in case, and numbers must be digits from end to end: a sign, a leading
    // space, a fraction, an exponent or a trailing letter is refused. The long PCSIM_IDLE_MS value
    // does not fit even in 64 bits, so an overflow must be noticed and not wrapped round to a
    // number in range.
    const std::pair<const char*, const char*> refused[] = {
        {"PCSIM_VIDEO", "tv"},
        {"PCSIM_VIDEO", "Headless"},
        {"PCSIM_KEYS", "/no/such/script.keys"},
        {"PCSIM_PRINTER_STATUS", "jam"},
        {"PCSIM_PRINTER_TIMEOUT", "0"},
        {"PCSIM_PRINTER_TIMEOUT", "86401"},
        {"PCSIM_PRINTER_TIMEOUT", "1.5"},
        {"PCSIM_ADAPTER", "svga"},
        {"PCSIM_MOUSE", "yes"},
        {"PCSIM_SEED", "12x"},
        {"PCSIM_SEED", "-1"},
        {"PCSIM_SEED", "4294967296"},
        {"PCSIM_SEED", " 5"},
        {"PCSIM_IDLE_MS", "1e3"},
        {"PCSIM_IDLE_MS", "99999999999999999999"},
        {"PCSIM_SCALE", "17"},
        {"PCSIM_SCALE", "+2"},
        {"PCSIM_ASPECT", "16:9"},
        {"PCSIM_ASPECT", "4/3"},
        {"PCSIM_SMOOTH", "yes"},
        {"PCSIM_SCREENSHOT_SCALE", "0"},
        {"PCSIM_SCREENSHOT_SCALE", "17"},
        {"PCSIM_SCREENSHOT_SCALE", "Window"},
    };
    for (const auto& [name, value] : refused) {
        setenv(name, value, 1);
        std::string error;
        read(&error);
        // A bad script is reported as "key script" and not by its variable. The std::string makes
        // == compare the text; two char pointers would compare addresses.
        EXPECT_NE(error.find(name == std::string("PCSIM_KEYS") ? "key script" : name), std::string::npos)
            << name << "=" << value << " gave: " << error;
        // Without this a refused value would stay set for the following rows, and their error
        // could be about the wrong variable.
        unsetenv(name);
    }
}

const pcsim::ProgramInfo kProgram{"program", "a program for the tests", {}};

// The printer targets that need more than a name: a file after the colon (before a PDF's
// option) and, for PDF, a font that loads.
TEST_F(PcsimEnvironment, PrinterTargetsAreCheckedBeforeTheProgramStarts) {
    struct Case {
        const char* printer;
        const char* font;
        const char* error;  // empty: taken
    };
    // An empty font counts as unset. /etc/hostname stands for a file that is no font, against a
    // path that does not exist.
    const Case cases[] = {
        {"text:out.txt", "", ""},
        {"pdf:out.pdf", "", ""},
        {"pdf:out.pdf", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", ""},
        {"text:", "", "PCSIM_PRINTER=text: needs a file name after the colon"},
        {"pdf:", "", "PCSIM_PRINTER=pdf: needs a file name after the colon"},
        {"pdf:out.pdf,nofooter", "", ""},
        {"pdf:,nofooter", "", "PCSIM_PRINTER=pdf:,nofooter needs a file name after the colon"},
        {"pdf:out.pdf", "/no/such/font.ttf",
         "PCSIM_PRINTER_FONT /no/such/font.ttf is not a font file that can be loaded"},
        {"pdf:out.pdf", "/etc/hostname", "PCSIM_PRINTER_FONT /etc/hostname is not a font file that can be loaded"},
    };
    const std::string not_built =
        "PCSIM_PRINTER=pdf: cannot be used: this build has no PDF printing (it needs cairo: install libcairo2-dev "
        "and build again)";
    for (const Case& c : cases) {
        setenv("PCSIM_PRINTER", c.printer, 1);
        setenv("PCSIM_PRINTER_FONT", c.font, 1);
        std::string error;
        const pcsim::Settings s = read(&error);
        // In a build without PDF, a pdf: target that has a file name gets the not_built message
        // whatever its font, while a missing name keeps its own message. So "pdf:out.pdf" with the
        // font /no/such/font.ttf expects not_built, but "pdf:,nofooter" still expects the error of
        // its row. The rfind from position 0 tests how the text starts.
        const bool refused_as_not_built = !KALVEMONT_HAVE_PDF && std::string(c.printer).rfind("pdf:", 0) == 0 &&
                                          std::string(c.error).find("needs a file name") == std::string::npos;
        EXPECT_EQ(error, refused_as_not_built ? not_built : c.error) << c.printer << " " << c.font;
        // The printer and font are handed back as given, also when they were refused.
        EXPECT_EQ(s.printer, c.printer);
        EXPECT_EQ(s.printer_font, c.font);
    }
}

// Counts the runs of counting_entry, which shows whether a refused setting stopped the run before
// the program's own code.
int g_started = 0;
int counting_entry(int, char**) {
    ++g_started;
    return 0;
}

TEST_F(PcsimEnvironment, StartProgramStopsAtOnceOnABadSetting) {
    setenv("PCSIM_VIDEO", "headless", 1);
    setenv("PCSIM_ADAPTER", "svga", 1);
    // A writable array, since argv holds char* and a string literal is const. The closing nullptr
    // is not counted in the argc of 1.
    char name[] = "program";
    char* argv[] = {name, nullptr};
    g_started = 0;
    EXPECT_EQ(pcsim::start_program(kProgram, counting_entry, 1, argv), 2);
    EXPECT_EQ(g_started, 0);
    // Only the bad adapter is taken away, so the second call succeeding shows that it alone caused
    // the status 2.
    unsetenv("PCSIM_ADAPTER");
    EXPECT_EQ(pcsim::start_program(kProgram, counting_entry, 1, argv), 0);
    EXPECT_EQ(g_started, 1);
}

TEST_F(PcsimEnvironment, TheScreenshotScaleMayFollowTheWindow) {
    setenv("PCSIM_SCREENSHOT_SCALE", "window", 1);
    std::string error;
    EXPECT_EQ(read(&error).screenshot_scale, pcsim::kScreenshotAsWindow);
    EXPECT_EQ(error, "");
}

// Without a display the program says so at once instead of running unseen; a user who names
// an SDL video driver gets that driver (here the dummy one, or the message of a build
// without a window).
TEST_F(PcsimEnvironment, WithoutADisplayTheWindowIsNotTried) {
    // Handed straight to run_program, so no PCSIM_ variable is read into it here; the display
    // variables matter, and SetUp has unset them.
    pcsim::Settings settings;  // the window
    g_started = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(pcsim::run_program(settings, counting_entry, 0, nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "No display found: set DISPLAY, or run headless with PCSIM_VIDEO=headless\n");
    EXPECT_EQ(g_started, 0);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    const int status = pcsim::run_program(settings, counting_entry, 0, nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("No display found"), std::string::npos) << said;
    // Either outcome is accepted, so the test holds with and without a window in the build: status
    // 0 needs exactly one start, any other status needs the message.
    EXPECT_TRUE(status == 0 ? g_started == 1 : said.find("cannot open a window") != std::string::npos) << said;
}

// Key scripts are read from plain files and pipes, at most 4 MiB; anything else stops the
// run before the program starts.
std::string key_script_error(const std::string& path, std::string* keys = nullptr) {
    // Set and unset within one call, so that several paths can be tried in a row; the user's own
    // value is put back by TearDown.
    setenv("PCSIM_KEYS", path.c_str(), 1);
    std::string error;
    const pcsim::Settings s = pcsim::settings_from_environment(&error);
    if (keys) *keys = s.keys;
    unsetenv("PCSIM_KEYS");
    return error;
}

TEST_F(PcsimEnvironment, KeyScriptsThatAreFoldersDevicesOrTooLargeAreRefused) {
    kalvemont_test::ScratchFolder folder;
    std::filesystem::create_directory("scripts");
    constexpr size_t kLimit = 4u << 20;
    // Exactly 4194304 bytes with the newline, the largest script taken; over.keys is one byte
    // longer.
    kalvemont_test::write_file("limit.keys", std::string(kLimit - 1, 'a') + "\n");
    kalvemont_test::write_file("over.keys", std::string(kLimit + 1, 'a'));
    // Sparse: refused by its size, before any of it is read.
    kalvemont_test::write_file("huge.keys", "");
    std::filesystem::resize_file("huge.keys", uintmax_t{1} << 30);
    const std::pair<const char*, const char*> refused[] = {
        {"scripts", "is a folder"},
        {"/dev/zero", "is a device"},
        {"/dev/null", "is a device"},
        {"over.keys", "is larger than 4 MiB"},
        {"huge.keys", "is larger than 4 MiB"},
    };
    for (const auto& [path, why] : refused) {
        // Text from before the call must be gone afterwards: a refused script leaves no keys, not
        // even a part of them.
        std::string keys = "untouched";
        const std::string error = key_script_error(path, &keys);
        EXPECT_NE(error.find(std::string("the key script ") + path + " " + why), std::string::npos)
            << path << " gave: " << error;
        EXPECT_EQ(keys, "") << path;
    }
    std::string keys;
    EXPECT_EQ(key_script_error("limit.keys", &keys), "");
    EXPECT_EQ(keys.size(), kLimit);
}

// A child process writes `bytes` into a FIFO the way a shell's <(generate) does. A reader
// that refuses the FIFO without opening it, or stops reading without closing it, would leave
// the writer blocked and the test waiting for it: an alarm ends such a writer, which the
// test then sees as a failure instead of hanging.
constexpr unsigned kWriterAlarmS = 60;

// The child restores the default SIGPIPE because an ignored signal stays ignored across fork, and
// then a write without a reader would fail instead of ending it. The alarm is set in the child, as
// alarms are not inherited, and before open, which blocks until a reader comes. _exit skips the
// exit handlers and buffered output copied from the test process.
pid_t write_into_fifo(const std::string& fifo, size_t bytes) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        alarm(kWriterAlarmS);
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string chunk(4096, 'k');
        // The last write is cut to what is left: 10000 bytes go out as 4096, 4096 and 1808.
        for (size_t sent = 0; fd >= 0 && sent < bytes; sent += chunk.size())
            if (write(fd, chunk.data(), std::min(chunk.size(), bytes - sent)) <= 0) break;
        _exit(0);
    }
    return child;
}

TEST_F(PcsimEnvironment, KeyScriptsMayComeThroughAPipeUpToTheLimit) {
    kalvemont_test::ScratchFolder folder;
    ASSERT_EQ(mkfifo("small.fifo", 0600), 0);
    ASSERT_EQ(mkfifo("endless.fifo", 0600), 0);
    // The writer has to exist before the script is read: opening a FIFO for reading normally waits
    // for a writer, and the waiting test could not start one.
    const pid_t small = write_into_fifo("small.fifo", 10000);
    std::string keys;
    EXPECT_EQ(key_script_error("small.fifo", &keys), "");
    EXPECT_EQ(keys, std::string(10000, 'k'));
    // A generator that would go on for ever is read no further than the limit.
    const pid_t endless = write_into_fifo("endless.fifo", SIZE_MAX);
    EXPECT_NE(key_script_error("endless.fifo").find("is larger than 4 MiB"), std::string::npos);
    int status = 0;
    EXPECT_EQ(waitpid(small, &status, 0), small);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;  // wrote it all
    // SIGPIPE means that the reader closed its end while the child was still writing. A reader
    // that kept the pipe open without reading would show up as SIGALRM after 60 seconds.
    EXPECT_EQ(waitpid(endless, &status, 0), endless);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;  // the reading stopped
}

TEST_F(PcsimEnvironment, ARefusedKeyScriptStopsTheRunWithAMessage) {
    kalvemont_test::ScratchFolder folder;
    std::filesystem::create_directory("scripts");
    // Headless, so that a missing display cannot be what stops the run.
    setenv("PCSIM_VIDEO", "headless", 1);
    setenv("PCSIM_KEYS", "scripts", 1);
    char name[] = "program";
    char* argv[] = {name, nullptr};
    g_started = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(pcsim::start_program(kProgram, counting_entry, 1, argv), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pcsim: the key script scripts is a folder\n");
    EXPECT_EQ(g_started, 0);
}

}  // namespace
