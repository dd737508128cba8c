// Formatting the screen's texts without the C library: the game formats only
// whole numbers ("%d", "%2d") and strings ("%s").
#pragma once
#include <cstdarg>

// Writes the format with its values into buffer, cut to size - 1 characters
// and always ended by a 0; returns the length written. "%d" is an int, "%Nd"
// one right-aligned in at least N columns (N 1..9), "%s" a string; any other
// '%' and the character after it are written as they stand.
int format_text(char* buffer, int size, const char* format, va_list values);
