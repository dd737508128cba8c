// The DOS file services on the web page. The program's folder is emscripten's
// in-memory file system; the browser's storage (IndexedDB, reached through
// the page's script) keeps each file on its own, so a tab writes only the
// file it changes. A file is read afresh from the storage as it is opened,
// and a write counts as done only once the storage holds it: when the
// browser refuses it (storage full, no storage, no answer) the write fails
// and the file is as the storage still holds it.
#include "platform/pc/pc_file.h"

#include <emscripten.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

// The page's side, in site/quorvel_page.js.
// clang-format off
EM_ASYNC_JS(void, page_refresh_file, (const char* name), { await Quorvel.refreshFile(UTF8ToString(name)); });
EM_ASYNC_JS(int, page_write_kept, (int descriptor, const void* data, int length), {
    return await Quorvel.writeKept(descriptor, HEAPU8.slice(data, data + length));
});
EM_ASYNC_JS(int, page_replace_kept, (const char* name, const void* data, int length), {
    return await Quorvel.replaceKept(UTF8ToString(name), HEAPU8.slice(data, data + length)) ? 1 : 0;
});
// clang-format on

namespace {

FileFault open_fault = FILE_FAULT_NONE;

}  // namespace

FileFault file_open_fault() { return open_fault; }

int16_t file_open(const char* name, FileAccess access) {
    page_refresh_file(name);
    const int descriptor = ::open(name, access == FILE_READ_WRITE ? O_RDWR : O_RDONLY);
    open_fault = descriptor >= 0 ? FILE_FAULT_NONE : errno == ENOENT ? FILE_FAULT_MISSING : FILE_FAULT_OTHER;
    return descriptor < 0 || descriptor > INT16_MAX ? -1 : static_cast<int16_t>(descriptor);
}

int32_t file_length(int16_t handle) {
    struct stat status {};
    if (handle < 0 || ::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<int32_t>(status.st_size);
}

int32_t file_read(int16_t handle, void* buffer, uint32_t length) {
    if (handle < 0 || length > INT32_MAX) return -1;
    const ssize_t got = ::read(handle, buffer, length);
    return got < 0 ? -1 : static_cast<int32_t>(got);
}

int32_t file_write(int16_t handle, const void* buffer, uint32_t length) {
    if (handle < 0 || length > INT32_MAX) return -1;
    return page_write_kept(handle, buffer, static_cast<int>(length));
}

bool file_seek_start(int16_t handle) { return handle >= 0 && ::lseek(handle, 0, SEEK_SET) == 0; }

// Every write is in the storage when it returns.
bool file_commit(int16_t handle) { return handle >= 0; }

bool file_close(int16_t handle) { return handle >= 0 && ::close(handle) == 0; }

// Only the program that opened a file here changes the page's folder.
bool file_is_named(int16_t handle, const char*) { return handle >= 0; }

// Neither program renames a file here (the page keeps no scratch file); the
// page's folder refuses it rather than change only its memory.
bool file_rename(const char*, const char*) { return false; }

// The page's folder holds plain files only. (Neither program keeps a
// scratch file here, so what the folder shows of a name is enough.)
FileKind file_kind(const char* name) {
    struct stat status {};
    if (::stat(name, &status) != 0) return FILE_MISSING;
    return S_ISREG(status.st_mode) ? FILE_PLAIN : FILE_OTHER;
}

// One put of the whole file replaces it in the storage at once, so no
// scratch file is needed.
bool file_replace(const char* name, const char*, const void* data, uint16_t length) {
    return page_replace_kept(name, data, length) != 0;
}
