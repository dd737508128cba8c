// Reading the terminal's mouse reports one character at a time, into fixed
// fields: no report, however long or strange, can overrun anything, and a
// number past the screen stays past it instead of wrapping round onto it.
#include "platform/hosts/mouse_report.h"

namespace {

// Larger than any screen; a number is held at this once it passes it.
constexpr uint32_t CAP = 100000;
// The older form adds 32 to each byte.
constexpr uint32_t OLD_OFFSET = 32;

// Button numbers: the low two bits the button (3 a release in the older
// form), then Shift, Alt and Ctrl held, motion, the wheel and the extra
// buttons.
constexpr uint32_t BUTTON_BITS = 3;
constexpr uint32_t MODIFIER_BITS = 4 | 8 | 16;
constexpr uint32_t LEFT = 0;

bool is_digit(uint32_t character) { return character >= '0' && character <= '9'; }

MouseReportStep take_sgr(MouseReport& report, uint32_t character) {
    if (is_digit(character)) {
        if (report.numbers == 0) report.numbers = 1;
        if (report.numbers <= 3) {
            uint32_t& value = report.value[report.numbers - 1];
            value = value >= CAP ? CAP : value * 10 + (character - '0');
        }
        return MOUSE_REPORT_GOES_ON;
    }
    if (character == ';') {
        if (report.numbers == 0) report.numbers = 1;  // an empty first number
        report.malformed = report.malformed || report.numbers >= 3;
        if (report.numbers < 255) ++report.numbers;
        return MOUSE_REPORT_GOES_ON;
    }
    if (character == 'M' || character == 'm') {
        report.pressed = character == 'M';
        report.malformed = report.malformed || report.numbers != 3;
        return MOUSE_REPORT_ENDED;
    }
    return MOUSE_REPORT_BROKEN;
}

MouseReportStep take_old(MouseReport& report, uint32_t character) {
    // Each byte is 32 and more; a terminal that cannot say a place sends 0
    // there (past column 223), and that stays past the screen.
    const uint32_t value = character >= OLD_OFFSET ? character - OLD_OFFSET : CAP;
    report.value[report.numbers] = value >= CAP ? CAP : value;
    ++report.numbers;
    if (report.numbers < 3) return MOUSE_REPORT_GOES_ON;
    report.pressed = (report.value[0] & BUTTON_BITS) != 3;
    return MOUSE_REPORT_ENDED;
}

}  // namespace

MouseReport mouse_report_start(MouseReportForm form) { return MouseReport{form, 0, false, false, {0, 0, 0}}; }

MouseReportStep mouse_report_take(MouseReport& report, uint32_t character) {
    return report.form == MOUSE_REPORT_SGR ? take_sgr(report, character) : take_old(report, character);
}

bool mouse_report_left_press(const MouseReport& report, int width, int height, int& column, int& row) {
    if (report.malformed || !report.pressed || report.numbers != 3) return false;
    const uint32_t button = report.value[0] & ~MODIFIER_BITS;
    if (button != LEFT) return false;
    const uint32_t x = report.value[1];
    const uint32_t y = report.value[2];
    if (x < 1 || y < 1 || x > uint32_t(width) || y > uint32_t(height)) return false;
    column = int(x);
    row = int(y);
    return true;
}
