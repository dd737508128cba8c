// The terminal's mouse reports, read by the game itself rather than by
// curses (whose reader overruns on a report of many numbers): xterm's SGR
// form, ESC [ < button ; column ; row M (m for a release), and the older
// one, ESC [ M and three bytes. The terminal host reads the introducer and
// hands every character after it to mouse_report_take.
#pragma once
#include <cstdint>

enum MouseReportForm : uint8_t { MOUSE_REPORT_SGR, MOUSE_REPORT_OLD };

// A report part-way read: a fixed size however long the report is.
struct MouseReport {
    MouseReportForm form;
    uint8_t numbers;    // the numbers begun (SGR) or the bytes read (the older form)
    bool malformed;     // more than three numbers, an empty one, or one too large
    bool pressed;       // ended by M (SGR): a press, not a release
    uint32_t value[3];  // button, column and row; capped, never wrapped
};

MouseReport mouse_report_start(MouseReportForm form);

enum MouseReportStep : uint8_t {
    MOUSE_REPORT_GOES_ON,  // the character was the report's
    MOUSE_REPORT_ENDED,    // the character ended the report
    MOUSE_REPORT_BROKEN,   // the character is no part of a report: the report
                           // is dropped and the character is a key of its own
};
MouseReportStep mouse_report_take(MouseReport& report, uint32_t character);

// The cell (column 1..width, row 1..height) of an ended report that is a
// press of the left button on the screen; false for anything else, and for
// a report that reaches past the screen.
bool mouse_report_left_press(const MouseReport& report, int width, int height, int& column, int& row);
