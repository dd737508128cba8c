// The PC speaker: timer channel 2 makes the square wave, and bits 0 and 1 of
// port 61h gate it to the speaker.
#include "platform/pc/pc_speaker.h"

#include "bios.h"
#include "clock.h"

namespace {

constexpr uint16_t PIT_CHANNEL_2 = 0x42;
constexpr uint16_t PIT_CONTROL = 0x43;
constexpr uint8_t CHANNEL_2_SQUARE_WAVE = 0xB6;
constexpr uint16_t SPEAKER_PORT = 0x61;
constexpr uint8_t SPEAKER_GATES = 0x03;

}  // namespace

void speaker_on(uint16_t hertz) {
    if (hertz == 0) {
        speaker_off();
        return;
    }
    uint32_t divisor = PIT_HERTZ / hertz;
    if (divisor > 0xFFFF) divisor = 0xFFFF;  // below 19 Hz: the lowest tone there is
    port_out(PIT_CONTROL, CHANNEL_2_SQUARE_WAVE);
    port_out(PIT_CHANNEL_2, low_byte(divisor));
    port_out(PIT_CHANNEL_2, high_byte(divisor));
    port_out(SPEAKER_PORT, static_cast<uint8_t>(port_in(SPEAKER_PORT) | SPEAKER_GATES));
}

void speaker_off() { port_out(SPEAKER_PORT, static_cast<uint8_t>(port_in(SPEAKER_PORT) & ~SPEAKER_GATES)); }
