// Placeholder until the drawn font is generated.
#include "font8x8.h"
const uint8_t FONT_8X8[FONT_GLYPHS][8] = {};
