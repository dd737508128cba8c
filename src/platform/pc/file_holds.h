// The save's read-back, shared by every machine's file_replace: whether a
// file, opened anew, holds exactly the bytes just written to it.
#pragma once
#include <cstdint>

// True when the named file is exactly data, neither more nor less. A disk
// can report a write, its commit and the close as done and still lose it
// (a full network or FUSE disk, DOSBox on a full host disk): this is where
// that is found, before the old file is touched.
bool file_holds(const char* name, const void* data, uint16_t length);
