// Memory for a program that needs more than its fixed data, such as a whole
// file held at once. A program's blocks are given back when it ends. (On
// DOS they come from the free part of the program's own segment.)
#pragma once
#include <cstdint>

// A block of length bytes (length 0 still gives a block), or nullptr when
// there is not that much memory.
void* memory_allocate(uint32_t length);
