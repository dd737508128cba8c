// The terminal's mouse reports as the game reads them: a left press on the
// screen is taken at its cell; a release, another button, a malformed or
// overlong report and a place past the screen (however large its number)
// are not; a character that cannot belong to a report ends it and stays a
// key of its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/mouse_report.h"

namespace {

struct Case {
    const char* what;
    MouseReportForm form;
    std::string after_introducer;  // what follows ESC [ < (or ESC [ M)
    MouseReportStep last_step;
    int column;  // 0: no press is taken
    int row;
};

std::string many_numbers(int count) {
    std::string numbers = "0";
    for (int i = 1; i < count; ++i) numbers += ";1";
    return numbers + "M";
}

std::string old_form(int button, int column, int row) {
    return {char(32 + button), char(32 + column), char(32 + row)};
}

}  // namespace

TEST(MouseReport, OnlyALeftPressOnTheScreenIsTaken) {
    const Case cases[] = {
        {"a left press", MOUSE_REPORT_SGR, "0;10;5M", MOUSE_REPORT_ENDED, 10, 5},
        {"the screen's far corner", MOUSE_REPORT_SGR, "0;80;25M", MOUSE_REPORT_ENDED, 80, 25},
        {"with Ctrl held", MOUSE_REPORT_SGR, "16;3;4M", MOUSE_REPORT_ENDED, 3, 4},
        {"a release", MOUSE_REPORT_SGR, "0;10;5m", MOUSE_REPORT_ENDED, 0, 0},
        {"the right button", MOUSE_REPORT_SGR, "2;10;5M", MOUSE_REPORT_ENDED, 0, 0},
        {"the wheel", MOUSE_REPORT_SGR, "64;10;5M", MOUSE_REPORT_ENDED, 0, 0},
        {"a column past the screen", MOUSE_REPORT_SGR, "0;81;5M", MOUSE_REPORT_ENDED, 0, 0},
        {"a row past the screen", MOUSE_REPORT_SGR, "0;10;26M", MOUSE_REPORT_ENDED, 0, 0},
        {"column 0", MOUSE_REPORT_SGR, "0;0;5M", MOUSE_REPORT_ENDED, 0, 0},
        {"a column that wraps round to 10 in 32 bits", MOUSE_REPORT_SGR, "0;4294967306;5M",
         MOUSE_REPORT_ENDED, 0, 0},
        {"a row that wraps round to 5 in 64 bits", MOUSE_REPORT_SGR, "0;10;18446744073709551621M",
         MOUSE_REPORT_ENDED, 0, 0},
        {"40 numbers", MOUSE_REPORT_SGR, many_numbers(40), MOUSE_REPORT_ENDED, 0, 0},
        {"four numbers", MOUSE_REPORT_SGR, "0;10;5;1M", MOUSE_REPORT_ENDED, 0, 0},
        {"two numbers", MOUSE_REPORT_SGR, "0;10M", MOUSE_REPORT_ENDED, 0, 0},
        {"an empty number", MOUSE_REPORT_SGR, "0;;5M", MOUSE_REPORT_ENDED, 0, 0},
        {"a key in the middle", MOUSE_REPORT_SGR, "0;10q", MOUSE_REPORT_BROKEN, 0, 0},
        {"the older form's left press", MOUSE_REPORT_OLD, old_form(0, 10, 5), MOUSE_REPORT_ENDED, 10, 5},
        {"the older form's release", MOUSE_REPORT_OLD, old_form(3, 10, 5), MOUSE_REPORT_ENDED, 0, 0},
        {"the older form past column 223", MOUSE_REPORT_OLD, std::string{char(32), char(0), char(37)},
         MOUSE_REPORT_ENDED, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseReport report = mouse_report_start(c.form);
        MouseReportStep step = MOUSE_REPORT_GOES_ON;
        size_t taken = 0;
        while (step == MOUSE_REPORT_GOES_ON && taken < c.after_introducer.size()) {
            step = mouse_report_take(report, uint8_t(c.after_introducer[taken++]));
        }
        EXPECT_EQ(step, c.last_step);
        EXPECT_EQ(taken, c.after_introducer.size()) << "the report ended before its last character";
        int column = 0;
        int row = 0;
        const bool pressed = mouse_report_left_press(report, 80, 25, column, row);
        EXPECT_EQ(pressed, c.column != 0);
        if (pressed) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }
}
