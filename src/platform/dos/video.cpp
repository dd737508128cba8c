// INT 10h as the game uses it, and byte writes to the video memory at B800h.
#include "platform/pc/pc_video.h"

#include "bios.h"
#include "dos_machine.h"

namespace {

constexpr uint16_t VIDEO_SEGMENT = 0xB800;
constexpr uint32_t PAGE_0 = 0x0000;  // BH = 0

}  // namespace

// Weak, so that a program's own definition takes its place.
__attribute__((weak)) void after_mode_set(uint8_t) {}

void bios_set_mode(uint8_t mode) {
    Registers r;
    r.eax = mode;
    call_interrupt<0x10>(r);
    after_mode_set(mode);
}

uint8_t bios_get_mode() {
    Registers r;
    r.eax = 0x0F00;
    call_interrupt<0x10>(r);
    // Bit 7 only says the last mode set kept the screen.
    return static_cast<uint8_t>(low_byte(r.eax) & 0x7F);
}

void bios_set_cursor(uint8_t column, uint8_t row) {
    Registers r;
    r.eax = 0x0200;
    r.ebx = PAGE_0;
    r.edx = word_of(row, column);
    call_interrupt<0x10>(r);
}

uint8_t bios_read_char() {
    Registers r;
    r.eax = 0x0800;
    r.ebx = PAGE_0;
    call_interrupt<0x10>(r);
    return low_byte(r.eax);
}

void bios_write_pixel(uint16_t x, uint16_t y, uint8_t colour) {
    Registers r;
    r.eax = word_of(0x0C, colour);
    r.ebx = PAGE_0;
    r.ecx = x;
    r.edx = y;
    call_interrupt<0x10>(r);
}

void video_poke(uint16_t offset, uint8_t value) { far_write(VIDEO_SEGMENT, offset, value); }
