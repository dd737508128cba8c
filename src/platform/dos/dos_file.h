// The two DOS file calls only the DOS programs use: their own file
// replacing, the test build's picture files and the font dump. The game
// and the installer never create or delete a file but through file_replace.
#pragma once
#include <cstdint>

// Creates the file, or truncates an existing one, open for writing. A
// read-only file is neither truncated nor opened.
int16_t file_create(const char* name);
// Deletes a file; false on failure.
bool file_delete(const char* name);
