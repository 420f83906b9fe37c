// The command line every program shares: --help, --version, the program's own switches, and
// a refusal of anything else, before any window opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "pcsim/machine.h"

namespace {

using pcsim::detail::ArgumentsAnswer;

// Checks how a command line becomes an answer and what a program start does with that answer. Two
// program descriptions, one without switches and one with --run, serve all the tests. One helper
// gives an argument list to the parser alone and returns its answer; the other goes through the
// whole start with both output streams captured and an entry function that counts its calls. The
// expected texts are joined at compile time with KALVEMONT_TEST_VERSION, so that macro must be a
// string literal equal to the version the suite reports.
const pcsim::ProgramInfo kPlain{"plain", "a program without switches", {}, "Plain's own notes.\n"};
const pcsim::ProgramInfo kSwitched{"switched", "a program with a switch", {{"--run", "run mode"}}};

ArgumentsAnswer read(const pcsim::ProgramInfo& program, std::vector<std::string> args) {
    // The name goes in before any pointer is taken, since inserting moves the strings. The list is
    // a copy of the caller's, so the pointers into it last until the answer is returned.
    args.insert(args.begin(), program.name);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The closing null follows the convention for argv and is not counted: {"--help"} gives a
    // count of 2 and three pointers.
    argv.push_back(nullptr);
    return pcsim::detail::read_arguments(program, static_cast<int>(args.size()), argv.data());
}

TEST(PcsimArguments, EachCommandLineIsAnsweredAsAUserExpects) {
    struct Case {
        const pcsim::ProgramInfo* program;
        std::vector<std::string> args;
        ArgumentsAnswer::Kind kind;
    };
    const Case cases[] = {
        {&kPlain, {}, ArgumentsAnswer::Kind::Run},
        {&kPlain, {"--help"}, ArgumentsAnswer::Kind::Help},
        {&kPlain, {"-h"}, ArgumentsAnswer::Kind::Help},
        {&kPlain, {"--version"}, ArgumentsAnswer::Kind::Version},
        {&kPlain, {"--run"}, ArgumentsAnswer::Kind::Refuse},  // another program's switch
        {&kPlain, {"file.des"}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {""}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {"-"}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {"--"}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {"--HELP"}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {"--help=all"}, ArgumentsAnswer::Kind::Refuse},
        {&kPlain, {"-help"}, ArgumentsAnswer::Kind::Refuse},
        {&kSwitched, {"--run"}, ArgumentsAnswer::Kind::Run},
        {&kSwitched, {"--run", "--help"}, ArgumentsAnswer::Kind::Help},
        {&kSwitched, {"--run", "extra"}, ArgumentsAnswer::Kind::Refuse},
        // The first argument that is not a switch decides.
        {&kSwitched, {"--bogus", "--help"}, ArgumentsAnswer::Kind::Refuse},
        {&kSwitched, {"--version", "--bogus"}, ArgumentsAnswer::Kind::Version},
        {&kSwitched, {"--help", "--version"}, ArgumentsAnswer::Kind::Help},
    };
    for (const Case& c : cases) {
        // Each argument is quoted, so that an empty one still shows in a failure message, as ''.
        std::string line;
        for (const std::string& a : c.args) line += " '" + a + "'";
        EXPECT_EQ(read(*c.program, c.args).kind, c.kind) << c.program->name << line;
    }
}

TEST(PcsimArguments, ARefusalNamesTheArgumentAndPointsToHelp) {
    // The known switch before it is passed over, so the text names 'nonsense' and not '--run'.
    EXPECT_EQ(read(kSwitched, {"--run", "nonsense"}).text,
              "switched: unknown argument 'nonsense'\nTry 'switched --help' for what it takes.\n");
}

TEST(PcsimArguments, HelpShowsUsageSwitchesNotesFilesAndSettings) {
    const std::string help = read(kSwitched, {"--help"}).text;
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this line.
    EXPECT_EQ(help.rfind("Usage: switched [--run]\n", 0), 0u) << help;
    EXPECT_NE(help.find("switched: a program with a switch, part of the Kalvemont suite " KALVEMONT_TEST_VERSION),
              std::string::npos);
    EXPECT_NE(help.find("  --run       run mode\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  --help, -h  "), std::string::npos);
    EXPECT_NE(help.find("  --version   "), std::string::npos);
    EXPECT_NE(help.find("current folder"), std::string::npos);  // where files go
    for (const char* setting : {"PCSIM_VIDEO", "PCSIM_KEYS", "PCSIM_SCALE", "PCSIM_ASPECT", "PCSIM_SMOOTH",
                                "PCSIM_PRINTER", "PCSIM_SCREENSHOT_SCALE", "PCSIM_TEXTDUMP", "PCSIM_DATA"})
        EXPECT_NE(help.find(setting), std::string::npos) << setting;
    EXPECT_NE(help.find("Alt+Enter or F11"), std::string::npos);
    EXPECT_NE(read(kPlain, {"-h"}).text.find("\nPlain's own notes.\n"), std::string::npos);
}

TEST(PcsimArguments, TheVersionIsTheSuitesFromTheBuild) {
    EXPECT_EQ(std::string(pcsim::detail::suite_version()), KALVEMONT_TEST_VERSION);
    EXPECT_EQ(read(kPlain, {"--version"}).text, "plain (Kalvemont suite) " KALVEMONT_TEST_VERSION "\n");
}

// The count lives outside the tests because the entry function has only the argument count and
// list as parameters.
int g_started = 0;
int counting_entry(int, char**) {
    ++g_started;
    return 0;
}

struct Started {
    int status;
    std::string out, err;
};

Started start(std::vector<std::string> args) {
    args.insert(args.begin(), kSwitched.name);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Reset on every call, so a count read afterwards belongs to the latest start alone.
    g_started = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = pcsim::start_program(kSwitched, counting_entry, static_cast<int>(args.size()), argv.data());
    // Fetching the text also ends the capture, so both streams must be fetched before the checks
    // that follow can print normally.
    const std::string out = testing::internal::GetCapturedStdout();
    return Started{status, out, testing::internal::GetCapturedStderr()};
}

// They answer before the settings are read or a window opened, and the program never starts.
TEST(PcsimArguments, StartProgramAnswersOnStandardOutputOrRefusesWithStatusTwo) {
    const Started help = start({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: switched", 0), 0u);
    EXPECT_EQ(help.err, "");
    const Started version = start({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "switched (Kalvemont suite) " KALVEMONT_TEST_VERSION "\n");
    const Started refused = start({"--verbose"});
    // A refusal has its own status and leaves standard output empty, so a script that reads the
    // output gets no error text mixed in.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("switched: unknown argument '--verbose'\n", 0), 0u);
    EXPECT_EQ(g_started, 0);
}

}  // namespace
