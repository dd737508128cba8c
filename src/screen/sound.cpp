// The two beeps. The wait is kept when the sound is off so that the game
// keeps the same pace either way.
#include "platform/pc/pc_speaker.h"
#include "platform/pc/pc_timer.h"
#include "screen/sound.h"
#include "screen/video.h"

void sound_cue(int16_t frequency, int16_t duration) {
    if (sound_on == 1) speaker_on(static_cast<uint16_t>(frequency));
    wait_ms(static_cast<uint16_t>(duration));
    speaker_off();
}
