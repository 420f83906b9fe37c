// DOS file rules on a Linux disk. A name that does not exist as typed is matched
// case-insensitively in its folder (each folder of the path likewise); new files are created
// as typed. A file written with `create` replaces the old one only when it is closed
// successfully, so a failure never leaves half a file. A save through a symbolic link
// replaces the link's target, keeping the old file's permissions (and owner where it may); a
// read-only file (no write permission for its owner) is refused as DOS refused it, and so is
// anything that is not a plain file (a device, a FIFO, a folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pcsim {

// Why a file could not be written, for the programs that tell the user more than "no".
enum class FileError {
    None,
    DiskFull,      // no space left, or the user's quota used up
    WriteRefused,  // the file system or the permissions refuse the write
    Other,         // anything else: a bad name, a device, a missing folder, ...
};
// The kind of a system error number.
FileError file_error_of(int error_number);

// How a bounded read ended.
enum class ReadResult { Read, Failed, TooLarge };

// The host path a DOS name stands for ("\" separators become "/").
std::string dos_path(const std::string& name);
// False for names DOS could not create: empty, or holding * ? " < > | or control characters.
bool valid_file_name(const std::string& name);
bool file_exists(const std::string& name);
bool remove_file(const std::string& name);
// File names in the pattern's folder that match it ("*.des", "data/*.dat"), compared without
// regard to case, sorted without regard to case. Only plain files; folder part not included.
std::vector<std::string> find_files(const std::string& pattern);
// A fixed data file: found in the current folder, else in the program's data folder.
// Returns the path to open (the name as given when it is in neither).
std::string data_file(const std::string& name);

class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool open_read(const std::string& name);
    // A new file under this name, written to a temporary name and put in place by close().
    // False for a read-only file, as for any file that cannot be written. Where the folder
    // refuses the temporary but the old file may be written, the old file is written in place
    // instead (from its start, cut to the new length by close()).
    bool create(const std::string& name);
    // Fails when the file already exists.
    bool create_new(const std::string& name);
    // False for a read-only file.
    bool open_append(const std::string& name);
    bool is_open() const { return handle_ != nullptr; }

    bool read_byte(uint8_t& byte);
    // Reads up to `count` bytes; returns how many were read.
    size_t read(void* data, size_t count);
    bool read_exact(void* data, size_t count) { return read(data, count) == count; }
    // A line without its CR/LF, of at most `max_length` characters; Failed at the end of the
    // file. A longer line is TooLarge: `line` then holds its first `max_length` characters, and
    // the next read goes on after them (after a CR that follows them), so a file with no line
    // ends costs no more memory than that.
    ReadResult read_line(std::string& line, size_t max_length);
    // The rest of the file when it holds at most `cap` bytes, else TooLarge with `text` empty.
    // A plain file's size is looked at before anything is read, and no more than `cap` bytes
    // are ever kept, so a huge file, one that grows meanwhile or a pipe costs at most `cap`.
    ReadResult read_all(std::string& text, size_t cap);
    bool at_end();

    bool write(const void* data, size_t count);
    bool write_byte(uint8_t byte) { return write(&byte, 1); }
    bool write_text(const std::string& text) { return write(text.data(), text.size()); }

    // Ends the file; false when anything written since it was opened failed. For a created
    // file: flushes it to the disk and puts it in place of any old one, or leaves the old one
    // untouched and no temporary behind.
    bool close();
    // Drops a created file without touching the old one (an old file written in place keeps
    // what was written into it).
    void discard();
    // Why the last create, open, write or close of this object failed.
    FileError error() const { return error_; }

private:
    std::FILE* handle_ = nullptr;
    std::string final_path_;
    std::string temp_path_;
    bool failed_ = false;
    bool in_place_ = false;
    FileError error_ = FileError::None;
    // Remembers errno as the failure's cause, when no earlier failure gave one.
    void note_failure();
};

}  // namespace pcsim
