// The DOS file services (INT 21h) on binary handles: DOS never translates a
// byte of a file opened by handle.
#include "platform/pc/pc_file.h"
#include "dos_file.h"

#include "bios.h"

namespace {

// A read or write moves at most this much per call (CX is 16 bits, and a
// count of 0 would truncate the file instead of writing nothing).
constexpr uint32_t CHUNK = 0x8000;
constexpr uint16_t INVALID_FUNCTION = 1;

Registers dos(uint32_t ax) {
    Registers r;
    r.eax = ax;
    return r;
}

bool seek(int16_t handle, uint8_t origin, uint32_t offset, uint32_t& position) {
    Registers r = dos(word_of(0x42, origin));
    r.ebx = static_cast<uint16_t>(handle);
    r.ecx = offset >> 16;
    r.edx = offset & 0xFFFF;
    call_interrupt<0x21>(r);
    if (r.carry) return false;
    position = uint32_t{low_word(r.edx)} << 16 | low_word(r.eax);
    return true;
}

// IOCTL 4400h: bit 7 of the device word marks a device (CON, a printer),
// which has no length.
bool is_device(int16_t handle) {
    Registers r = dos(0x4400);
    r.ebx = static_cast<uint16_t>(handle);
    call_interrupt<0x21>(r);
    return r.carry || (r.edx & 0x80) != 0;
}

// Reads (3Fh) or writes (40h) length bytes a chunk at a time; stops at a
// short count (the end of the file, a full disk) or when DOS refuses a call.
uint32_t transfer(uint16_t function, int16_t handle, uint8_t* bytes, uint32_t length, bool& refused) {
    uint32_t done = 0;
    while (done < length) {
        const uint32_t asked = length - done < CHUNK ? length - done : CHUNK;
        Registers r = dos(function);
        r.ebx = static_cast<uint16_t>(handle);
        r.ecx = asked;
        r.edx = near_offset(bytes + done);
        call_interrupt<0x21>(r);
        if (r.carry) {
            refused = true;
            break;
        }
        done += low_word(r.eax);
        if (low_word(r.eax) < asked) break;
    }
    return done;
}

}  // namespace

int16_t file_create(const char* name) {
    Registers r = dos(0x3C00);
    r.ecx = 0;  // a plain file, no attributes
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
    return r.carry ? -1 : static_cast<int16_t>(low_word(r.eax));
}

namespace {

FileFault open_fault = FILE_FAULT_NONE;

// DOS's error codes: 2 and 3 file or path not found, 5 access denied (the
// read-only attribute, a directory), 13h a write-protected disk, 20h and
// 21h a sharing or lock violation (another program has the file).
FileFault fault_of(uint16_t code) {
    switch (code) {
    case 0x02:
    case 0x03: return FILE_FAULT_MISSING;
    case 0x05: return FILE_FAULT_DENIED;
    case 0x13: return FILE_FAULT_READ_ONLY_DISK;
    case 0x20:
    case 0x21: return FILE_FAULT_IN_USE;
    default: return FILE_FAULT_OTHER;
    }
}

}  // namespace

int16_t file_open(const char* name, FileAccess access) {
    Registers r = dos(word_of(0x3D, access));
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
    open_fault = r.carry ? fault_of(low_word(r.eax)) : FILE_FAULT_NONE;
    return r.carry ? -1 : static_cast<int16_t>(low_word(r.eax));
}

FileFault file_open_fault() { return open_fault; }

int32_t file_length(int16_t handle) {
    if (handle < 0 || is_device(handle)) return -1;
    // DOS has no call for it: seek to the end, and back to where the file was.
    uint32_t here = 0;
    uint32_t end = 0;
    if (!seek(handle, 1, 0, here) || !seek(handle, 2, 0, end) || !seek(handle, 0, here, here)) {
        return -1;
    }
    return end > 0x7FFFFFFF ? -1 : static_cast<int32_t>(end);
}

int32_t file_read(int16_t handle, void* buffer, uint32_t length) {
    if (handle < 0) return -1;
    bool refused = false;
    const uint32_t done = transfer(0x3F00, handle, static_cast<uint8_t*>(buffer), length, refused);
    return refused ? -1 : static_cast<int32_t>(done);
}

int32_t file_write(int16_t handle, const void* buffer, uint32_t length) {
    if (handle < 0) return -1;
    bool refused = false;
    // DOS only reads from the buffer on a write (function 40h).
    auto* bytes = const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer));
    const uint32_t done = transfer(0x4000, handle, bytes, length, refused);
    // What did reach the file is counted, as DOS counts a short write.
    if (done == 0 && length > 0) return -1;
    return static_cast<int32_t>(done);
}

bool file_seek_start(int16_t handle) {
    uint32_t position = 0;
    return handle >= 0 && seek(handle, 0, 0, position);
}

bool file_commit(int16_t handle) {
    if (handle < 0) return false;
    // Function 68h came with DOS 3.3; an older DOS, which does not know it,
    // writes everything out at the close.
    Registers r = dos(0x6800);
    r.ebx = static_cast<uint16_t>(handle);
    call_interrupt<0x21>(r);
    return !r.carry || low_word(r.eax) == INVALID_FUNCTION;
}

// One program runs at a time: nothing renames a file while it is open.
bool file_is_named(int16_t handle, const char*) { return handle >= 0; }

bool file_close(int16_t handle) {
    if (handle < 0) return false;
    Registers r = dos(0x3E00);
    r.ebx = static_cast<uint16_t>(handle);
    call_interrupt<0x21>(r);
    return !r.carry;
}

bool file_delete(const char* name) {
    Registers r = dos(0x4100);
    r.edx = near_offset(name);
    call_interrupt<0x21>(r);
    return !r.carry;
}

bool file_rename(const char* old_name, const char* new_name) {
    // DOS's rename fails when a file of the new name exists (file_replace
    // is how a file is replaced).
    Registers r = dos(0x5600);
    r.edx = near_offset(old_name);
    r.edi = near_offset(new_name);  // ES:DI, and ES is the program's segment
    call_interrupt<0x21>(r);
    return !r.carry;
}
