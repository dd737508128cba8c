// DOS file services on binary files (no translation of any byte).
// Handles are small non-negative numbers; -1 means the call failed.
#pragma once
#include <cstdint>

enum FileAccess : uint8_t { FILE_READ = 0, FILE_READ_WRITE = 2 };

// Creates the file, or truncates an existing one, open for writing.
int16_t file_create(const char* name);
// Opens an existing file; never creates one.
int16_t file_open(const char* name, FileAccess access);
// The open file's length in bytes, or -1.
int32_t file_length(int16_t handle);
// Reads up to length bytes; the count read, or -1.
int32_t file_read(int16_t handle, void* buffer, uint32_t length);
// Writes length bytes; the count written, or -1.
int32_t file_write(int16_t handle, const void* buffer, uint32_t length);
// Moves the file position to the start; false on failure.
bool file_seek_start(int16_t handle);
// Closes the file; false when the system reports a failure (data not kept).
bool file_close(int16_t handle);
// Renames a file, replacing an existing file of the new name; false on failure.
bool file_rename(const char* old_name, const char* new_name);
// Deletes a file; false on failure.
bool file_delete(const char* name);
