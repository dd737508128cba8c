// DOS's date (function 2Ah) and time (2Ch) turned into calendar seconds.
#include "calendar.h"

#include "bios.h"

namespace {

struct Date {
    uint32_t year, month, day;
};

Date read_date() {
    Registers r;
    r.eax = 0x2A00;
    call_interrupt<0x21>(r);
    return Date{low_word(r.ecx), high_byte(r.edx), low_byte(r.edx)};
}

// Days from 1 January 1970 to a date of the Gregorian calendar (years from
// 1980 on, as DOS keeps them).
uint32_t days_since_1970(const Date& date) {
    const uint32_t year = date.month <= 2 ? date.year - 1 : date.year;
    const uint32_t era = year / 400;
    const uint32_t year_of_era = year - era * 400;
    const uint32_t shifted_month = date.month > 2 ? date.month - 3 : date.month + 9;
    const uint32_t day_of_year = (153 * shifted_month + 2) / 5 + date.day - 1;
    const uint32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

}  // namespace

uint32_t dos_calendar_seconds() {
    Date date = read_date();
    Registers time;
    for (;;) {
        time = Registers{};
        time.eax = 0x2C00;
        call_interrupt<0x21>(time);
        // A time read just after midnight belongs to the next day's date.
        const Date again = read_date();
        if (again.day == date.day && again.month == date.month && again.year == date.year) break;
        date = again;
    }
    const uint32_t hours = high_byte(time.ecx);
    const uint32_t minutes = low_byte(time.ecx);
    const uint32_t seconds = high_byte(time.edx);
    return days_since_1970(date) * 86400 + hours * 3600 + minutes * 60 + seconds;
}
