/*
 * Decides from the command line whether a program is to run, and makes the text to show when it is
 * not. Nothing is printed or ended here: the answer holds a kind and its text, and acting on it is
 * left to the caller. Arguments are taken left to right, and the first that is not one of the
 * program's own switches settles the answer. The help text joins what the program says of itself
 * with fixed paragraphs that are the same for whichever program asks.
 */
#include "arguments.h"

#include <string>

namespace pcsim::detail {
namespace {

// The settings a user is most likely to want, in the order a newcomer meets them; the README
// lists them all.
const char kSettings[] =
    "Settings (environment variables; docs/SETTINGS.md lists them all):\n"
    "  PCSIM_VIDEO=headless       run without a window, typing a key script\n"
    "  PCSIM_KEYS=FILE            a key script typed before the live keyboard\n"
    "  PCSIM_SCALE=N              the window's starting size: N pixels a picture pixel\n"
    "  PCSIM_ASPECT=4:3           every mode shaped as a PC monitor shows it (else doubled:\n"
    "                             200-line modes with doubled rows)\n"
    "  PCSIM_SMOOTH=1             smooth scaling that fills the window (else whole-number scales)\n"
    "  PCSIM_PRINTER=FILE         where printouts go (appended); |COMMAND pipes each to it\n"
    "                             (|lp prints it), pdf:FILE makes a PDF, text:FILE plain text\n"
    "  PCSIM_PRINTER_TIMEOUT=S    a printer that takes nothing for S seconds fails the job\n"
    "                             (default 30)\n"
    "  PCSIM_SCREENSHOT=FILE.png  a screenshot when the program ends\n"
    "  PCSIM_SCREENSHOT_SCALE=N   that screenshot N times the picture, shaped as PCSIM_ASPECT;\n"
    "                             window: as the window shows it\n"
    "  PCSIM_TEXTDUMP=FILE        the words on the screen at the end, as UTF-8 text\n"
    "  PCSIM_ADAPTER=NAME         the graphics hardware: vga, ega, ega64, egamono, cga, mcga,\n"
    "                             herc or none\n"
    "  PCSIM_MOUSE=0              no mouse\n"
    "  PCSIM_DATA=FOLDER          the folder of the fixed data files\n";

const char kFiles[] =
    "Files: the program reads and saves its files in the current folder, and prints into\n"
    "lpt1.txt there. Its fixed data files are looked for in the current folder and then in\n"
    "the suite's data folder (PCSIM_DATA sets another).\n";

const char kWindow[] =
    "In the window: Alt+Enter or F11 switches fullscreen on and off; F12 saves\n"
    "screenshot-NNN.png at the mode's resolution, Shift+F12 one as the window shows it;\n"
    "closing the window ends the program.\n";

std::string help_text(const ProgramInfo& p) {
    std::string usage = std::string("Usage: ") + p.name;
    for (const ProgramSwitch& s : p.switches) usage += std::string(" [") + s.name + "]";
    std::string text = usage + "\n       " + p.name + " --help | --version\n\n" + p.name + ": " + p.description +
                       ", part of the Kalvemont suite " + suite_version() + ".\n\n";
    const auto option = [&text](const std::string& name, const std::string& meaning) {
        // Pads the name to 12 columns so the meanings line up: "--help, -h" has 10 characters and
        // gets 2 spaces. A name of 12 or more gets a single space, since the subtraction would
        // give none or wrap round.
        text += "  " + name + std::string(name.size() < 12 ? 12 - name.size() : 1, ' ') + meaning + "\n";
    };
    text += "Options:\n";
    for (const ProgramSwitch& s : p.switches) option(s.name, s.meaning);
    option("--help, -h", "show this help and end");
    option("--version", "show the version and end");
    text += "\n";
    // Null is tested before the text is looked at; with null or empty notes the blank line after
    // them is left out too.
    if (p.notes && *p.notes) text += std::string(p.notes) + "\n";
    return text + kFiles + "\n" + kSettings + "\n" + kWindow;
}

// Compares the whole argument, case included, so "--run=1" does not match a switch "--run".
bool is_switch(const ProgramInfo& p, const std::string& arg) {
    for (const ProgramSwitch& s : p.switches)
        if (arg == s.name) return true;
    return false;
}

}  // namespace

// Only a pointer is handed out, so the macro must give a string that outlives the call, as a
// literal does.
const char* suite_version() { return KALVEMONT_VERSION; }

ArgumentsAnswer read_arguments(const ProgramInfo& program, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // A std::string must not be made from a null pointer, so a null entry counts as an empty
        // argument.
        const std::string arg = argv[i] ? argv[i] : "";
        // Tested first, so a program that lists "-h" itself keeps it. With "--run --help", a known
        // "--run" is passed over and help is still the answer.
        if (is_switch(program, arg)) continue;
        if (arg == "--help" || arg == "-h") return {ArgumentsAnswer::Kind::Help, help_text(program)};
        if (arg == "--version")
            return {ArgumentsAnswer::Kind::Version,
                    std::string(program.name) + " (Kalvemont suite) " + suite_version() + "\n"};
        return {ArgumentsAnswer::Kind::Refuse, std::string(program.name) + ": unknown argument '" + arg + "'\nTry '" +
                                                   program.name + " --help' for what it takes.\n"};
    }
    // Also reached with no arguments at all; which switches were given is not passed on.
    return {ArgumentsAnswer::Kind::Run, ""};
}

}  // namespace pcsim::detail
