// The real processor is its own pace: the work's time has already passed.
#include "platform/pc/pc_processor.h"

void spend_cycles(uint32_t) {}
