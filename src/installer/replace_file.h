// Writing a whole file anew so that a failure leaves the old one whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// The name of the file the new contents are written to before they replace
// the old file: beside it, so the replacement is a rename on one disk.
constexpr const char* REPLACEMENT_SUFFIX = ".new";

// Writes data to <name>.new with the permission bits mode, then renames it
// over name. False, with name untouched and no <name>.new left, when any
// step fails or writes short.
bool replace_file(const char* name, const uint8_t* data, size_t length, mode_t mode);
