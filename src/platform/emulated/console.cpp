// Standard output as DOS hands it to the BIOS teletype, byte for byte.
#include "platform/pc/pc_console.h"

#include "machine.h"
#include "teletype.h"

void console_write(const char* bytes, uint16_t length) { teletype_write(machine(), bytes, length); }
