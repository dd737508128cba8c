// Replacing a whole small file on DOS, whose rename will not replace a file:
// the new contents go to a scratch file and onto the disk first and are read
// back, then the old file is deleted and the scratch file renamed to its
// name.
#include "platform/pc/pc_file.h"

#include "platform/pc/file_holds.h"

#include "bios.h"
#include "dos_file.h"

namespace {

// DOS's file attributes (function 43h).
constexpr uint16_t READ_ONLY = 0x01;
constexpr uint16_t HIDDEN = 0x02;
constexpr uint16_t SYSTEM = 0x04;
constexpr uint16_t VOLUME_LABEL = 0x08;
constexpr uint16_t DIRECTORY = 0x10;
constexpr uint16_t ARCHIVE = 0x20;

constexpr uint16_t FILE_NOT_FOUND = 2;
constexpr uint16_t PATH_NOT_FOUND = 3;

// 0 when the name is there, with its attributes; otherwise DOS's error code.
uint16_t get_attributes(const char* name, uint16_t& attributes) {
    Registers r;
    r.eax = 0x4300;
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
    if (r.carry) return low_word(r.eax) != 0 ? low_word(r.eax) : FILE_NOT_FOUND;
    attributes = low_word(r.ecx);
    return 0;
}

void set_attributes(const char* name, uint16_t attributes) {
    Registers r;
    r.eax = 0x4301;
    r.ecx = attributes;
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
}

bool write_committed(int16_t handle, const void* data, uint16_t length) {
    const bool written = file_write(handle, data, length) == length && file_commit(handle);
    return file_close(handle) && written;
}

// Whether DOS lets the file be written: opened for writing and closed at
// once. Besides the read-only attribute, a network drive's rights, a file
// another program holds, and DOSBox's host file without write permission
// (which it never shows as read-only) all refuse.
bool can_write(const char* name) {
    const int16_t handle = file_open(name, FILE_READ_WRITE);
    return handle >= 0 && file_close(handle);
}

}  // namespace

FileKind file_kind(const char* name) {
    uint16_t attributes = 0;
    const uint16_t error = get_attributes(name, attributes);
    if (error == FILE_NOT_FOUND || error == PATH_NOT_FOUND) return FILE_MISSING;
    if (error != 0 || (attributes & (VOLUME_LABEL | DIRECTORY)) != 0) return FILE_OTHER;
    return FILE_PLAIN;
}

bool file_replace(const char* name, const char* scratch_name, const void* data, uint16_t length) {
    uint16_t attributes = 0;
    const uint16_t error = get_attributes(name, attributes);
    const bool exists = error == 0;
    if (!exists && error != FILE_NOT_FOUND) return false;
    // DOS's own create refuses a read-only file, and nothing is saved.
    if (exists && ((attributes & (READ_ONLY | VOLUME_LABEL | DIRECTORY)) != 0 || !can_write(name))) {
        return false;
    }
    const int16_t scratch = file_create(scratch_name);
    if (scratch < 0) {
        // No scratch file (a full root directory, a read-only leftover):
        // the file itself truncated and written, as DOS's create would.
        const int16_t handle = file_create(name);
        return handle >= 0 && write_committed(handle, data, length) && file_holds(name, data, length);
    }
    if (!write_committed(scratch, data, length) || !file_holds(scratch_name, data, length)) {
        file_delete(scratch_name);
        return false;
    }
    // A power cut from here on leaves, before the delete, the old file whole
    // and the new contents whole in the scratch file; between the delete and
    // the rename, no file of the name but the new contents whole in the
    // scratch file, which the game's next load reads and its next save
    // renames (game/saved_game.cpp); after the rename, the new file.
    if (exists && !file_delete(name)) {
        file_delete(scratch_name);
        return false;
    }
    // Should the rename fail, the new contents stay in the scratch file, as
    // after a power cut there.
    if (!file_rename(scratch_name, name)) return false;
    // A hidden or system file stays one; the rest of its attributes were
    // the plain file's anyway.
    if ((attributes & (HIDDEN | SYSTEM)) != 0) set_attributes(name, attributes | ARCHIVE);
    return true;
}
