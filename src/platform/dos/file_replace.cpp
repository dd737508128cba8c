// Replacing a whole small file on DOS, whose rename will not replace a file:
// the new contents go to a scratch file and onto the disk first, then the
// old file is deleted and the scratch file renamed to its name.
#include "platform/pc/pc_file.h"

#include "bios.h"

namespace {

// DOS's file attributes (function 43h).
constexpr uint16_t READ_ONLY = 0x01;
constexpr uint16_t HIDDEN = 0x02;
constexpr uint16_t SYSTEM = 0x04;
constexpr uint16_t VOLUME_LABEL = 0x08;
constexpr uint16_t DIRECTORY = 0x10;
constexpr uint16_t ARCHIVE = 0x20;

bool get_attributes(const char* name, uint16_t& attributes) {
    Registers r;
    r.eax = 0x4300;
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
    if (r.carry) return false;
    attributes = low_word(r.ecx);
    return true;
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

}  // namespace

bool file_replace(const char* name, const char* scratch_name, const void* data, uint16_t length) {
    uint16_t attributes = 0;
    const bool exists = get_attributes(name, attributes);
    // DOS's own create refuses a read-only file, and nothing is saved.
    if (exists && (attributes & (READ_ONLY | VOLUME_LABEL | DIRECTORY)) != 0) return false;
    const int16_t scratch = file_create(scratch_name);
    if (scratch < 0) {
        // No scratch file (a full root directory, a read-only leftover):
        // the file itself truncated and written, as DOS's create would.
        const int16_t handle = file_create(name);
        return handle >= 0 && write_committed(handle, data, length);
    }
    if (!write_committed(scratch, data, length)) {
        file_delete(scratch_name);
        return false;
    }
    // A power cut from here on leaves, before the delete, the old file whole
    // and the new contents whole in the scratch file; between the delete and
    // the rename, no file of the name but the new contents whole in the
    // scratch file, where a person can rename them; after the rename, the
    // new file.
    if (exists && !file_delete(name)) {
        file_delete(scratch_name);
        return false;
    }
    // Should the rename fail, the new contents stay in the scratch file.
    if (!file_rename(scratch_name, name)) return false;
    // A hidden or system file stays one; the rest of its attributes were
    // the plain file's anyway.
    if ((attributes & (HIDDEN | SYSTEM)) != 0) set_attributes(name, attributes | ARCHIVE);
    return true;
}
