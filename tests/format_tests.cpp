// The screen's own formatter: the conversions the game uses, agreeing with
// the C library's, what it leaves alone, and the cut at the buffer's end.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "screen/format.h"

namespace {

// The size is the limit under test and may not exceed the 64 bytes of the buffer. The returned
// length must be that of the text actually written, even when it was cut, unlike snprintf, which
// returns the length the full text would have had.
std::string formatted(int size, const char* format, ...) {
    char buffer[64];
    va_list values;
    va_start(values, format);
    const int length = format_text(buffer, size, format, values);
    va_end(values);
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size())) << format;
    return buffer;
}

TEST(FormatText, WritesTheGamesConversions) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // The width is a minimum: 100 under %2d keeps its three digits, and the sign counts towards
    // it, so -4 is not padded. INT_MIN is included because its positive counterpart does not fit
    // in an int.
    const Case cases[] = {
        {formatted(64, "Level %d  : 2\n", 3), "Level 3  : 2\n"},
        {formatted(64, "%2d\n", 7), " 7\n"},
        {formatted(64, "%2d", 64), "64"},
        {formatted(64, "%2d", 100), "100"},
        {formatted(64, "%2d", -4), "-4"},
        {formatted(64, "%3d|%d", -4, 0), " -4|0"},
        {formatted(64, "%d", INT_MIN), "-2147483648"},
        {formatted(64, "%d", INT_MAX), "2147483647"},
        {formatted(64, "Cannot open %s.", "QUORVEL.EXE"), "Cannot open QUORVEL.EXE."},
        {formatted(64, "[%s]", ""), "[]"},
        {formatted(64, "   What level? 1 - %d   ", 3), "   What level? 1 - 3   "},
        {formatted(64, ""), ""},
        // Conversions the game never uses stay as written and take no value.
        {formatted(64, "%x %5s %% %", 1), "%x %5s %% %"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatText, NumbersMatchTheCLibrary) {
    for (int value = -1200; value <= 1200; ++value) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d,%2d", value, value);
        // An assertion, so the first wrong number ends the loop instead of reporting up to 2401
        // failures.
        ASSERT_EQ(formatted(64, "%d,%2d", value, value), expected) << value;
    }
}

// The size includes the ending zero, so 6 leaves room for five characters and 1 for none. The cut
// may fall inside a converted value.
TEST(FormatText, CutsAtTheBufferEndAndAlwaysEndsTheText) {
    EXPECT_EQ(formatted(6, "Quorvel"), "Quorv");
    EXPECT_EQ(formatted(4, "%2d%s", 5, "xyz"), " 5x");
    EXPECT_EQ(formatted(3, "%d", -123), "-1");
    EXPECT_EQ(formatted(1, "%s", "anything"), "");
}

}  // namespace
