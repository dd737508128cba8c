// DOS's date and time as seconds since 1 January 1970, as time() counts them
// (the clock is local time: DOS knows no time zone).
#pragma once
#include <cstdint>

uint32_t dos_calendar_seconds();
