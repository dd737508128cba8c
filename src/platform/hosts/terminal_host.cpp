// The terminal host: the emulated PC's text screen in the terminal the game
// was started from (ncursesw), in the PC's colours; keys read through
// terminfo; the speaker through SDL audio, or the terminal's bell. The
// terminal is handed back as it was found however the game ends: by its own
// quit, by Ctrl+C, by a signal, by a crash or by the terminal going away.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/emulated/cp437.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/video_memory.h"
#include "platform/emulated/alt_keys.h"
#include "platform/hosts/live_audio.h"
#include "platform/hosts/live_host.h"
#include "platform/hosts/host_openers.h"
#include "platform/hosts/mouse_report.h"
#include "platform/hosts/terminal_colours.h"
#include "platform/hosts/terminal_keys.h"
#include "platform/hosts/terminal_restore.h"

namespace {

constexpr int NEEDED_COLUMNS = 80;
constexpr int NEEDED_ROWS = 24;  // the game never writes on row 25
constexpr char TOO_SMALL[] =
    "Quorvel needs a terminal of at least 80 x 24: please enlarge it. The game waits until then.";
constexpr char UNUSABLE[] = "this terminal cannot be used for the text display (check TERM).";
constexpr wint_t ESCAPE = 27;
// How long the rest of a mouse report may take to come: the terminal writes
// it at once, so a longer pause means it was cut short.
constexpr int REPORT_WAIT_MS = 50;
constexpr char SGR_REPORTS_ON[] = "\033[?1006h";
constexpr char SGR_REPORTS_OFF[] = "\033[?1006l";
constexpr auto NOTICE_TIME = std::chrono::seconds(2);

char notice[256] = "";

// A tone played here would sound on another machine than the player's.
bool over_ssh() {
    for (const char* variable : {"SSH_CONNECTION", "SSH_TTY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != 0) return true;
    }
    return false;
}

// Whether TERM names a terminal the game can draw on: one whose description
// is known and can put the cursor anywhere (not "dumb", say, which would
// get the screen as a stream of characters).
bool terminal_can_address_cursor() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    const char* move = tigetstr("cup");
    const bool can = move != nullptr && move != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return can;
}

// An escape curses knows nothing of, straight to the terminal (curses'
// putp would hold it in the C library's buffer until the program ends).
void send_escape(const char* escape) {
    for (size_t left = std::strlen(escape); left > 0;) {
        const ssize_t put = ::write(STDOUT_FILENO, escape, left);
        if (put <= 0) return;
        escape += put;
        left -= size_t(put);
    }
}

// Ctrl+S, a player reaching for S, would stop the terminal's output until
// Ctrl+Q, and the game would look hung: while it runs, the two are plain
// keys. Curses keeps these modes for the game (so they come back after
// Ctrl+Z), and its end, or the restore list on a signal, puts back the
// modes the terminal was found in.
void stop_flow_control() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~tcflag_t(IXON | IXOFF);
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) == 0) def_prog_mode();
}

// The terminal's input reports an end or an error: the terminal has gone
// (closed while the game ignores hang-ups, as under nohup).
bool terminal_gone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return false;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

class TerminalHost final : public LiveHost {
public:
    const char* start(bool with_sound) override {
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            return "the text display needs a terminal, and standard input or output is not one.";
        }
        std::setlocale(LC_ALL, "");
        // Box drawing needs wide characters; they come out blank unless the
        // locale speaks UTF-8, which every current terminal does.
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
            std::setlocale(LC_CTYPE, "C.UTF-8");
        }
        if (!terminal_can_address_cursor()) return UNUSABLE;
        // Seen before the game's screen covers it (and again after).
        if (notice[0] != 0) {
            std::printf("%s\n", notice);
            std::fflush(stdout);
            std::this_thread::sleep_for(NOTICE_TIME);
        }
        // Before curses owns the screen: SDL may still talk on stderr.
        if (with_sound && !over_ssh()) live_audio_open();
        save_terminal_modes();
        set_escdelay(0);
        screen = newterm(nullptr, stdout, stdin);
        if (screen == nullptr) return UNUSABLE;
        take_over_terminal(notice);
        cbreak();
        stop_flow_control();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        take_mouse_presses();
        define_extra_keys();
        start_pc_colours();
        leaveok(stdscr, FALSE);
        curs_set(0);
        cursor_shown = false;
        full_redraw = true;
        return nullptr;
    }

    void present(Machine& pc) override {
        pc.video_dirty = false;
        draw(pc);
    }

    void mode_set(Machine&) override { full_redraw = true; }

private:
    SCREEN* screen = nullptr;
    uint16_t shown[TEXT_ROWS][TEXT_COLUMNS] = {};
    bool full_redraw = true;
    bool cursor_shown = false;
    bool mouse_reports_on = false;  // the SGR form, which curses does not switch off

    void hand_back() override {
        if (mouse_reports_on) send_escape(SGR_REPORTS_OFF);
        curs_set(1);
        endwin();
        terminal_handed_back();
    }

    // Where no tone can sound (no audio device, or a player over ssh), the
    // terminal's bell marks each cue; the game's wait keeps its length.
    void cue_without_tone() override { beep(); }

    void take_input(Machine& pc, int timeout_ms) override {
        wint_t key = 0;
        int kind = ERR;
        if (timeout_ms > 0) {
            // Curses times its own timed read by the calendar clock and,
            // on a wait over 100 ms, sleeps again while that clock says the
            // time is not up: a calendar set back, or held still (as
            // libfaketime holds it), stretched the game's pace, which is
            // made of such sleeps, two and three times over. The wait is
            // the terminal's own, on the steady clock, and curses only
            // reads what has come.
            timeout(0);
            kind = get_wch(&key);
            if (kind == ERR) {
                pollfd input{STDIN_FILENO, POLLIN, 0};
                poll(&input, 1, timeout_ms);
                kind = get_wch(&key);
            }
        } else {
            timeout(timeout_ms);
            kind = get_wch(&key);
        }
        if (kind == ERR && terminal_gone()) end_as_interrupted();
        timeout(0);
        for (; kind != ERR; kind = get_wch(&key)) {
            if (kind == KEY_CODE_YES) {
                take_function_key(pc, key);
            } else if (key == ESCAPE) {
                take_escape(pc);
            } else {
                take_character(pc, key);
            }
        }
    }

    // Alt with a letter or a digit comes as Escape and the character at
    // once; a PC gives it as 0 and a scan code. Escape on its own stays 27.
    // A mouse report comes as Escape, "[" and "<" or "M".
    void take_escape(Machine& pc) {
        wint_t next = 0;
        const int kind = get_wch(&next);
        const uint8_t alt_scan = kind == OK ? alt_scan_code(next) : 0;
        if (alt_scan != 0) {
            machine_push_extended_key(pc, alt_scan);
            return;
        }
        if (kind == OK && next == '[' && take_mouse_report(pc)) return;
        machine_push_key(pc, uint8_t(ESCAPE));
        if (kind == KEY_CODE_YES) {
            ungetch(int(next));
        } else if (kind == OK) {
            unget_wch(wchar_t(next));
        }
    }

    // The terminal's mouse reports (xterm's SGR form where the terminal
    // description has it, else the older one): only the left button's
    // presses, reported at once rather than held back to tell a click from a
    // double click. The terminal's own selection stays on Shift. Curses
    // switches the reports on and off (at the end, and around Ctrl+Z), but
    // the game reads them itself (hosts/mouse_report.*): curses' own reader
    // overruns its stack on a report of 35 numbers, which any program can
    // write to the terminal, and ends the game.
    void take_mouse_presses() {
        mouseinterval(0);
        if (mousemask(BUTTON1_PRESSED, nullptr) == 0) return;
        mouse_reports_on = true;
        define_key(nullptr, KEY_MOUSE);
        // The SGR form wherever the terminal has it, even where its
        // description does not ask for it (tmux's): the older form's bytes
        // past column 95 are not characters, and could not be read apart
        // from the keys after them.
        send_escape(SGR_REPORTS_ON);
    }

    // After Escape and "[": a mouse report, read to its end and taken if it
    // is a left press on the screen, which stands at the terminal's top left
    // one cell for a cell. True when the characters were a report's (even
    // one dropped as broken or cut short); false, with the characters put
    // back, when they were not.
    bool take_mouse_report(Machine& pc) {
        wint_t form = 0;
        timeout(REPORT_WAIT_MS);
        const int kind = get_wch(&form);
        if (kind != OK || (form != '<' && form != 'M')) {
            if (kind == KEY_CODE_YES) ungetch(int(form));
            if (kind == OK) unget_wch(wchar_t(form));
            timeout(0);
            return false;
        }
        MouseReport report = mouse_report_start(form == '<' ? MOUSE_REPORT_SGR : MOUSE_REPORT_OLD);
        for (;;) {
            wint_t next = 0;
            const int got = get_wch(&next);
            // Cut short: what came of it is dropped.
            if (got == ERR) break;
            // A key pressed after a broken report is a key of its own.
            if (got == KEY_CODE_YES) {
                ungetch(int(next));
                break;
            }
            const MouseReportStep step = mouse_report_take(report, next);
            if (step == MOUSE_REPORT_BROKEN) unget_wch(wchar_t(next));
            if (step != MOUSE_REPORT_GOES_ON) break;
        }
        timeout(0);
        int column = 0;
        int row = 0;
        // A press is at its cell's corner, as a mouse driver gives it in text mode.
        if (!is_too_small() && mouse_report_left_press(report, TEXT_COLUMNS, rows_shown(), column, row)) {
            machine_push_press(pc, (column - 1) * POINTER_CELL, (row - 1) * POINTER_CELL);
        }
        return true;
    }

    // A mouse that curses reads by other means than the terminal's reports
    // (gpm on the Linux console) still comes as curses' mouse key.
    void take_console_mouse(Machine& pc) {
        MEVENT event;
        if (getmouse(&event) != OK || is_too_small()) return;
        if ((event.bstate & BUTTON1_PRESSED) == 0) return;
        if (event.x < 0 || event.y < 0 || event.x >= TEXT_COLUMNS || event.y >= rows_shown()) return;
        machine_push_press(pc, event.x * POINTER_CELL, event.y * POINTER_CELL);
    }

    void take_function_key(Machine& pc, wint_t key) {
        if (key == KEY_MOUSE) {
            take_console_mouse(pc);
            return;
        }
        if (key == KEY_RESIZE) {
            full_redraw = true;
            draw(pc);
            return;
        }
        if (key == KEY_ENTER) {
            machine_push_key(pc, '\r');
            return;
        }
        if (key == KEY_BACKSPACE) {
            machine_push_key(pc, '\b');
            return;
        }
        const int code = curses_scan_code(key);
        if (code < 0) return;
        machine_push_extended_key(pc, static_cast<uint8_t>(code));
    }

    static void take_character(Machine& pc, wint_t key) {
        // Beyond ASCII there is no PC key to match a character to.
        if (key == 0x7F) key = '\b';
        if (key < 0x80) machine_push_key(pc, static_cast<uint8_t>(key));
    }

    int rows_shown() const { return LINES >= TEXT_ROWS ? TEXT_ROWS : NEEDED_ROWS; }

    static bool is_too_small() { return COLS < NEEDED_COLUMNS || LINES < NEEDED_ROWS; }

    // The notice, its words wrapped to the terminal's width, as many lines
    // as it has rows.
    static void show_too_small() {
        erase();
        const char* word = TOO_SMALL;
        for (int row = 0; row < LINES && *word != 0; ++row) {
            int used = 0;
            while (*word != 0) {
                int length = 0;
                while (word[length] != 0 && word[length] != ' ') ++length;
                const int needed = used == 0 ? length : used + 1 + length;
                if (needed > COLS && used > 0) break;
                if (used > 0) mvaddch(row, used++, ' ');
                const int fits =
                    length < COLS - used ? length : COLS - used;  // a word longer than a line is cut
                mvaddnstr(row, used, word, fits);
                used += fits;
                word += length;
                while (*word == ' ') ++word;
            }
        }
        curs_set(0);
        refresh();
    }

    // Too small a terminal stops the game: it would go on unseen, taking
    // keys the player types blind. Only a resize or the terminal's end is
    // heard until it is large enough; the keys typed and the presses made
    // meanwhile are dropped.
    void pause_while_too_small() {
        pause_game();
        show_too_small();
        while (is_too_small()) {
            timeout(-1);
            wint_t key = 0;
            const int kind = get_wch(&key);
            if (kind == ERR && terminal_gone()) end_as_interrupted();
            if (kind == KEY_CODE_YES && key == KEY_RESIZE) show_too_small();
            MEVENT dropped;
            if (kind == KEY_CODE_YES && key == KEY_MOUSE) getmouse(&dropped);
        }
        timeout(0);
        erase();
        cursor_shown = false;
        full_redraw = true;
        resume_game();
    }

    void draw(const Machine& pc) {
        if (is_too_small()) pause_while_too_small();
        const bool text = !is_graphics_mode(pc.mode);
        const bool monochrome = pc.mode == MODE_TEXT_MONO;
        const int rows = rows_shown();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < TEXT_COLUMNS; ++column) {
                uint16_t cell = 0x0720;  // a graphics screen cannot be shown here
                if (text) {
                    const uint16_t offset = text_cell_offset(uint8_t(column), uint8_t(row));
                    cell = uint16_t(pc.video[offset] | pc.video[offset + 1] << 8);
                }
                if (!full_redraw && shown[row][column] == cell) continue;
                shown[row][column] = cell;
                put_cell(row, column, uint8_t(cell & 0xFF), uint8_t(cell >> 8), monochrome);
            }
        }
        full_redraw = false;
        place_cursor(pc, text, rows);
        refresh();
    }

    static void put_cell(int row, int column, uint8_t code, uint8_t attribute, bool monochrome) {
        wchar_t glyph[2] = {wchar_t(CP437_TO_UNICODE[code]), 0};
        const CellLook look = cell_look(attribute, monochrome);
        cchar_t cell;
        setcchar(&cell, glyph, look.attributes, look.pair, nullptr);
        mvadd_wch(row, column, &cell);
    }

    void place_cursor(const Machine& pc, bool text, int rows) {
        const bool visible = text && pc.cursor_column < TEXT_COLUMNS && pc.cursor_row < rows;
        if (visible) {
            move(pc.cursor_row, pc.cursor_column);
        }
        if (visible != cursor_shown) {
            curs_set(visible ? 1 : 0);
            cursor_shown = visible;
        }
    }
};

TerminalHost terminal_host;

}  // namespace

void set_terminal_notice(const char* line) { std::snprintf(notice, sizeof notice, "%s", line); }

Host* open_terminal_host(bool with_sound, const char** why) {
    return open_live_host(terminal_host, with_sound, why);
}
