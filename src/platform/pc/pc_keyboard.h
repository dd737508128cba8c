// The keyboard buffer: one key byte at a time, never echoed. An extended
// key arrives as 0 followed by its scan code.
#pragma once
#include <cstdint>

// The byte before an extended key's scan code.
constexpr uint8_t EXTENDED_KEY_PREFIX = 0;

// True when a key is waiting; does not read it.
bool key_waiting();
// Reads one key byte, waiting for it when none is there.
uint8_t read_key();
// Waits until a key, or a press of the pointer (pc_pointer.h), is waiting,
// without reading either. The machine sleeps meanwhile; on a real PC this is
// a loop over the key test and the pointer's.
void wait_for_key();
