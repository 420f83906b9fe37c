// A key script typed to a whole program, in process and headless: every screen, dialog and
// file the keys reach. Built once per program (FUZZ_PROGRAM_ENTRY and its header name it).
//
// Each input runs in the same scratch folder, filled afresh with the same few files (design,
// data, simulation and definition files, the picture file), so an input does the same
// whatever ran before; the program resets its own globals when it starts. Runs are bounded:
// scripts of at most kMaxScriptBytes whose waits add up to at most kMaxWaitMs of virtual
// time, a short idle limit once the keys are used up (or left unread), and no screenshots
// (a <shot> could name any path). The program may touch no file outside the folder. The
// layer must end every such run by the script's end or the idle limit: a run that reaches
// kRunLimitMs of virtual time (a mouse button held down while keys wait unread, say) would
// have run for ever, and is a finding.
//
// A first line "#args A B" (a comment to the key script) gives the program arguments.
// KALVEMONT_FUZZ_TRACE=FILE writes the trace of the (last) run there, to see what an input
// reached.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include FUZZ_PROGRAM_HEADER
#include "key_script.h"
#include "pcsim/clock.h"
#include "pcsim/machine.h"

namespace {

namespace fs = std::filesystem;
using pcsim::detail::ScriptEvent;

constexpr size_t kMaxScriptBytes = 4096;
constexpr uint64_t kMaxWaitMs = 60000;
constexpr uint64_t kIdleMs = 100;
constexpr uint64_t kRunLimitMs = 2 * kMaxWaitMs;

struct FolderFile {
    std::string name;
    std::string bytes;
};
std::vector<FolderFile> folder_files;
std::string scratch;

// The scratch folder is the current folder while an input runs; libFuzzer's own paths
// (corpus folders, crash files) stay relative to the folder it was started in.
class InScratchFolder {
public:
    InScratchFolder() : previous_(fs::current_path()) { fs::current_path(scratch); }
    ~InScratchFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz target: missing %s\n", path.c_str());
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder as every run finds it.
void refill_folder() {
    for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path());
    for (const FolderFile& f : folder_files) std::ofstream(fs::path(scratch) / f.name, std::ios::binary) << f.bytes;
}

// False for scripts outside the bounds of a run.
bool within_bounds(const std::string& script) {
    if (script.size() > kMaxScriptBytes) return false;
    std::deque<ScriptEvent> events;
    if (!pcsim::detail::parse_key_script(script, events, nullptr)) return true;  // refused at once
    uint64_t waits = 0;
    for (const ScriptEvent& e : events) {
        if (e.kind == ScriptEvent::Kind::Shot) return false;
        waits += e.wait_ms;
    }
    return waits <= kMaxWaitMs;
}

std::vector<std::string> arguments_of(const std::string& script) {
    std::vector<std::string> args{"program"};
    if (script.rfind("#args ", 0) != 0) return args;
    std::istringstream words(script.substr(6, script.find('\n') - 6));
    for (std::string w; words >> w;) args.push_back(w);
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"ff4.def", "factdata.dat"})
        folder_files.push_back({name, read_bytes(fs::path(KALVEMONT_DATA_DIR) / name)});
    for (const auto& entry : fs::directory_iterator(KALVEMONT_FUZZ_FOLDER))
        folder_files.push_back({entry.path().filename().string(), read_bytes(entry.path())});
    scratch = (fs::temp_directory_path() / "kalvemont-fuzz-program-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!within_bounds(script)) return 0;
    refill_folder();
    const InScratchFolder here;
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = script;
    settings.printer = "/dev/null";
    settings.seed = 1;
    settings.idle_ms = kIdleMs;
    settings.run_limit_ms = kRunLimitMs;
    settings.mouse = FUZZ_PROGRAM_MOUSE;
    settings.data_folder = scratch;
    settings.files_in_current_folder_only = true;
    if (const char* trace = std::getenv("KALVEMONT_FUZZ_TRACE")) settings.trace_path = trace;
    std::vector<std::string> args = arguments_of(script);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pcsim::run_program(settings, FUZZ_PROGRAM_ENTRY, static_cast<int>(args.size()), argv.data());
    if (pcsim::millis() >= kRunLimitMs) {
        std::fprintf(stderr, "fuzz target: the layer let the run go on to the run limit\n");
        std::abort();
    }
    return 0;
}
