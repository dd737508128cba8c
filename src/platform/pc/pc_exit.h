// The program's end with an exit code (DOS function 4Ch).
#pragma once
#include <cstdint>

[[noreturn]] void program_exit(uint8_t code);
