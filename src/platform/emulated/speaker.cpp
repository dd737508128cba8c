// The PC speaker, driven by timer channel 2: a tone until switched off.
#include "platform/pc/pc_speaker.h"

#include "host.h"
#include "machine.h"

void speaker_on(uint16_t hertz) {
    Machine& pc = machine();
    if (hertz == 0) {
        speaker_off();
        return;
    }
    pc.speaker_hertz = hertz;
    show_screen(pc);
    host().speaker(pc, hertz);
}

void speaker_off() {
    Machine& pc = machine();
    if (pc.speaker_hertz == 0) return;
    pc.speaker_hertz = 0;
    show_screen(pc);
    host().speaker(pc, 0);
}
