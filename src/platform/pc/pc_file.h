// DOS file services on binary files (no translation of any byte).
// Handles are small non-negative numbers; -1 means the call failed.
#pragma once
#include <cstdint>

enum FileAccess : uint8_t { FILE_READ = 0, FILE_READ_WRITE = 2 };

// Why the last file_open failed, as DOS's extended error tells it: the file
// is not there; another program has it open (on Linux, a program running
// from it); its disk cannot be written; the system refuses this user; or any
// other cause.
enum FileFault : uint8_t {
    FILE_FAULT_NONE,
    FILE_FAULT_MISSING,
    FILE_FAULT_IN_USE,
    FILE_FAULT_READ_ONLY_DISK,
    FILE_FAULT_DENIED,
    FILE_FAULT_OTHER
};
FileFault file_open_fault();

// Opens an existing file; never creates one, and never waits (a pipe with no
// writer opens at once). A read-only file does not open for writing.
int16_t file_open(const char* name, FileAccess access);
// The open file's length in bytes, or -1, as for anything that is not a
// plain file on a disk (a device, a pipe, a directory).
int32_t file_length(int16_t handle);
// Reads up to length bytes; the count read, or -1.
int32_t file_read(int16_t handle, void* buffer, uint32_t length);
// Writes length bytes; the count written, which is short when the disk fills
// or fails part-way, or -1 when nothing could be written.
int32_t file_write(int16_t handle, const void* buffer, uint32_t length);
// Moves the file position to the start; false on failure.
bool file_seek_start(int16_t handle);
// Puts what was written to the file on the disk (DOS function 68h); false
// when the disk may not hold it.
bool file_commit(int16_t handle);
// Closes the file; false when the system reports a failure.
bool file_close(int16_t handle);
// Whether the open file is still the one its name stands for. Where another
// program can put a new file in its place meanwhile (a rename over it, as
// the Linux launcher does to renew the player's game), what is written to
// the open file reaches nothing the name leads to. True where a name cannot
// change under an open file.
bool file_is_named(int16_t handle, const char* name);
// Renames a file; false on failure. Whether a file of the new name is
// replaced depends on the machine (DOS refuses): file_replace replaces.
bool file_rename(const char* old_name, const char* new_name);

enum FileKind : uint8_t { FILE_MISSING, FILE_PLAIN, FILE_OTHER };
// What a name stands for (DOS's function 43h): nothing at all; a plain file
// of its own (where files can have links, not a link and without another
// name); or anything else, a directory, a device or a link.
FileKind file_kind(const char* name);

// Gives the file name the contents data, so that a failure at any point
// leaves either its old contents or the new ones, never a part: the data is
// written to scratch_name first and committed, then takes the old file's
// place once it has been read back whole. The file keeps what makes it the
// user's: a file that cannot be opened for writing (read-only, or refused
// by the system) is not replaced, and a link, the owner and the permissions
// stay as they were. Where no scratch file can be made, or the file has
// other names, it is written in place, over its old bytes before its length
// is cut. Where several programs can save at once, the scratch file is
// named after scratch_name but is the process's own. True only when the new
// contents are in the file.
bool file_replace(const char* name, const char* scratch_name, const void* data, uint16_t length);
