/*
 * Runs programs headless for the tests and collects what they leave behind. run_headless works
 * inside the test's own process: it points the outputs at a new temporary folder, reads them back
 * after the run and deletes the folder. run_headless_in_child forks first, so that a preparation
 * which cannot be undone, such as a file size limit, stays in the child; its trace comes back
 * through a pipe. The rest reads pictures and files, compares goldens and gives a test a scratch
 * folder. That folder becomes the current one of the whole process, so relative names depend on it
 * while it lives.
 */
#include "program_run.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace kalvemont_test {

namespace fs = std::filesystem;

// Counts pixels by colour number, edges included; the parts of the rectangle outside the picture
// are skipped.
int Image::count(int left, int top, int right, int bottom, uint8_t color) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height && at(x, y) == color) ++n;
    return n;
}

// Keeps the colour numbers rather than the colours, so only PNGs with a palette and 8 bits a pixel
// are read. Another kind, or a file that does not open, gives an empty image.
Image read_png(const std::string& path) {
    Image image;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero. A
    // half-read picture is dropped for an empty one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Image{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
        image.width = static_cast<int>(png_get_image_width(png, info));
        image.height = static_cast<int>(png_get_image_height(png, info));
        png_colorp palette = nullptr;
        int entries = 0;
        png_get_PLTE(png, info, &palette, &entries);
        for (int i = 0; i < entries; ++i) image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        // At 8 bits a pixel a row is exactly width bytes, so libpng can write straight into place.
        for (int y = 0; y < image.height; ++y)
            png_read_row(png, &image.pixels[static_cast<size_t>(y) * image.width], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

// A line shorter than the prefix does not match, and an empty prefix gives the whole trace.
std::vector<std::string> RunResult::trace_lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : trace)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

bool RunResult::trace_has(const std::string& needle) const {
    for (const std::string& line : trace)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// A missing file reads as an empty string, just like an empty file. Callers who must tell them
// apart have to test for the file themselves.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so the bytes can be read back at once.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

namespace {

// A line break at the very end adds no empty line: "a\nb\n" gives two lines, while "a\n\nb" gives
// three.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// With KALVEMONT_CAPTURE_DIR set, every headless run leaves a copy of what it produced
// (trace, text dump, screenshot, printer output, the files of its scratch folder) under
// DIR/<suite>.<test>/<run number>/, so two builds can be compared output for output.
void capture_outputs(const std::string& outputs) {
    const char* dir = std::getenv("KALVEMONT_CAPTURE_DIR");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!dir || !*dir || !test) return;
    // Counts the runs of each test within this process, from 0, so a test that runs several
    // programs keeps them apart.
    static std::map<std::string, int> runs;
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const fs::path into = fs::path(dir) / name / std::to_string(runs[name]++);
    // Errors in capturing are dropped, so that they cannot change a test's result.
    std::error_code ignored;
    fs::create_directories(into / "folder", ignored);
    fs::copy(outputs, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
    const fs::path here = fs::current_path();
    // Only a folder named as ScratchFolder names its own is copied. Without this, a test run from
    // elsewhere would copy its whole working folder.
    if (here.filename().string().rfind("kalvemont-", 0) == 0)
        fs::copy(here, into / "folder", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
}

// The process number keeps test programs running side by side apart, and the counter does the same
// for runs within one.
std::string scratch_outputs() {
    static int counter = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("kalvemont-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace

RunResult run_headless(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options) {
    const std::string out = scratch_outputs();
    pcsim::Settings settings;
    settings.video = pcsim::Video::Headless;
    settings.keys = script;
    settings.screenshot_path = out + "/screen.png";
    settings.trace_path = out + "/trace.txt";
    settings.textdump_path = out + "/text.txt";
    // The result's printer text is read from the file in the output folder, so it stays empty when
    // the options send the printer elsewhere.
    settings.printer = options.printer.empty() ? out + "/printer.txt" : options.printer;
    settings.printer_status = options.printer_status;
    settings.printer_timeout_s = options.printer_timeout_s;
    settings.adapter = options.adapter;
    settings.mouse = options.mouse;
    settings.seed = options.seed;
    settings.idle_ms = options.idle_ms;
    settings.run_limit_ms = options.run_limit_ms;
    settings.data_folder = options.data_folder;
    std::vector<std::string> args{"program"};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    // Pointers are taken only once args is complete, since growing it could move the strings. The
    // closing null is not counted in argc: two options give an argc of 3.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    RunResult result;
    result.status = pcsim::run_program(settings, entry, static_cast<int>(args.size()), argv.data());
    result.trace = lines_of(read_file(out + "/trace.txt"));
    result.text = lines_of(read_file(out + "/text.txt"));
    result.screen = read_png(out + "/screen.png");
    result.printer = read_file(out + "/printer.txt");
    // Must come before the folder is removed, and after the run has finished writing.
    capture_outputs(out);
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return result;
}

namespace {

// Carries the limit to limit_file_size, which takes no arguments. It is set before the fork, so
// the child gets it with its copy of memory.
size_t g_file_size_limit = 0;

// Lowers the hard limit too, which an ordinary process cannot raise again, so this belongs in a
// child. The limit holds for files and not for pipes, so the trace still gets out.
bool limit_file_size() {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the run
    const rlimit small{g_file_size_limit, g_file_size_limit};
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

bool write_proc_file(const char* path, const std::string& text) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    const bool ok = std::fputs(text.c_str(), f) >= 0;
    // Closing is what sends the buffered text to the kernel, so a refused write may show only
    // here. fclose stands first so that the file is closed even after a failed fputs.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

// Puts a small, full file system over the current folder, seen by this process and its children
// only. It changes the process for good, so it should run in a child; false means the system did
// not allow a step.
bool mount_full_disk_here(size_t bytes) {
    const std::string here = fs::current_path().string();
    // Read before unshare, because in a new user namespace without a map these calls no longer
    // give the real numbers.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // A privileged process needs only its own mount namespace. Others also take a user namespace,
    // in which they may mount.
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The order matters: the kernel refuses an unprivileged gid_map until setgroups is denied.
        // "0 1000 1" makes user 1000 outside user 0 inside, for that one number.
        if (!write_proc_file("/proc/self/setgroups", "deny") ||
            !write_proc_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write_proc_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Stops the mount below from spreading to the rest of the system.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string size = "size=" + std::to_string(bytes);
    // The process still stands in the folder underneath the mount; entering it again by name leads
    // onto the new file system.
    if (::mount("tmpfs", here.c_str(), "tmpfs", 0, size.c_str()) != 0 || ::chdir(here.c_str()) != 0) return false;
    std::FILE* filler = std::fopen("filler", "wb");
    if (!filler) return false;
    const std::string block(4096, 'f');
    // Flushing after each block makes a full disk show at once. The file is left there to keep the
    // space taken.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
    std::fclose(filler);
    return true;
}

RunResult run_headless_on_full_disk(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options,
                                    size_t limit) {
    g_file_size_limit = limit;
    return run_headless_in_child(entry, script, options, limit_file_size);
}

// Runs the program in a forked child, after prepare has run there. Only the status and the trace
// of the result are filled in.
RunResult run_headless_in_child(pcsim::ProgramEntry entry, const std::string& script, const RunOptions& options,
                                bool (*prepare)()) {
    int trace_pipe[2];
    RunResult result;
    if (::pipe(trace_pipe) != 0) {
        ADD_FAILURE() << "no pipe for the trace";
        return result;
    }
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(trace_pipe[0]);
        // Reaches the caller as the run's status. _exit skips the exit handlers and buffers copied
        // from the test program.
        if (!prepare()) ::_exit(kChildNotPrepared);
        pcsim::Settings settings;
        settings.video = pcsim::Video::Headless;
        settings.keys = script;
        // Names the pipe's write end as a path, since the setting takes a file name. A full disk
        // or a size limit does not touch it.
        settings.trace_path = "/dev/fd/" + std::to_string(trace_pipe[1]);
        settings.printer = "/dev/null";
        settings.printer_status = options.printer_status;
        settings.printer_timeout_s = options.printer_timeout_s;
        settings.adapter = options.adapter;
        settings.mouse = options.mouse;
        settings.seed = options.seed;
        settings.idle_ms = options.idle_ms;
        settings.data_folder = options.data_folder;
        std::string name = "program";
        char* argv[] = {name.data(), nullptr};
        const int status = pcsim::run_program(settings, entry, 1, argv);
        ::close(trace_pipe[1]);
        ::_exit(status);
    }
    ::close(trace_pipe[1]);
    std::string trace;
    char buffer[65536];
    // Read before waiting: a pipe holds only so much, and a child blocked on a full one would
    // never end. The read gives 0 once the write ends are all closed, which is why the parent
    // closes its own first.
    for (ssize_t n; (n = ::read(trace_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        trace.append(buffer, static_cast<size_t>(n));
    }
    ::close(trace_pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A child ended by a signal gets 128 plus its number, as shells do: 139 for signal 11.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.trace = lines_of(trace);
    return result;
}

// A missing script fails the test but does not stop it; the caller goes on with an empty string.
std::string script_file(const std::string& relative_path) {
    const std::string path = std::string(KALVEMONT_SCRIPTS_DIR) + "/" + relative_path;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing key script " << path;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ScratchFolder::ScratchFolder() {
    previous_ = fs::current_path().string();
    std::string templ = (fs::temp_directory_path() / "kalvemont-XXXXXX").string();
    // mkdtemp writes the chosen name into templ itself. If it fails, path_ equals previous_, which
    // tells the destructor to delete nothing.
    path_ = ::mkdtemp(templ.data()) ? templ : previous_;
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    // Leaves the folder before removing it, so the process does not stand in a deleted one.
    fs::current_path(previous_);
    std::error_code ignored;
    if (path_ != previous_) fs::remove_all(path_, ignored);
}

void expect_golden(const std::string& actual, const std::string& golden_relative_path) {
    const std::string path = std::string(KALVEMONT_SCRIPTS_DIR) + "/" + golden_relative_path;
    const char* update = std::getenv("KALVEMONT_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        // Rewritten, never passed: a switch left in the environment cannot turn a check green.
        const bool changed = !std::ifstream(path).good() || read_file(path) != actual;
        write_file(path, actual);
        ADD_FAILURE() << (changed ? "rewrote " : "checked nothing, the same as ") << path
                      << " (KALVEMONT_UPDATE_GOLDEN=1 rewrites goldens; unset it to check them)";
        return;
    }
    // Without this a missing golden would read as empty and match an empty output. The ASSERT
    // below leaves only this function, so the calling test goes on.
    std::ifstream probe(path);
    ASSERT_TRUE(probe.good()) << "no golden file " << path << " (run with KALVEMONT_UPDATE_GOLDEN=1 to make it)";
    EXPECT_EQ(read_file(path), actual) << "differs from " << path;
}

}  // namespace kalvemont_test
