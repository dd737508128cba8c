// The terminal host: the emulated PC's text screen in the terminal the game
// was started from (ncursesw), keys read through terminfo, the speaker
// through SDL audio. The terminal is handed back as it was found however the
// game ends: by its own quit, by Ctrl+C, by a signal or by a crash.
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "platform/emulated/cp437.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/video_memory.h"
#include "platform/hosts/live_audio.h"
#include "platform/hosts/live_host.h"
#include "platform/hosts/live_hosts.h"
#include "platform/pc/scan_codes.h"

namespace {

constexpr int NEEDED_COLUMNS = 80;
constexpr int NEEDED_ROWS = 24;  // the game never writes on row 25
constexpr char TOO_SMALL[] = "Quorvel needs a terminal of at least 80 x 24: please enlarge it.";

// What a signal handler needs to hand the terminal back without curses,
// which is not safe to call there: the terminal modes found at start-up and
// the escapes that leave the full-screen mode.
struct termios original_modes;
bool have_original_modes = false;
char restore_escapes[256];
size_t restore_length = 0;
volatile sig_atomic_t terminal_taken = 0;

void append_escape(const char* capability) {
    char* value = tigetstr(capability);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    size_t length = std::strlen(value);
    if (restore_length + length >= sizeof restore_escapes) return;
    std::memcpy(restore_escapes + restore_length, value, length);
    restore_length += length;
}

void restore_terminal_from_signal() {
    if (!terminal_taken) return;
    terminal_taken = 0;
    if (restore_length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, restore_escapes, restore_length);
        (void)ignored;
    }
    // At once: a hung-up or stopped terminal must not hold the game here.
    if (have_original_modes) tcsetattr(STDIN_FILENO, TCSANOW, &original_modes);
}

void on_fatal_signal(int signal_number) {
    restore_terminal_from_signal();
    // Die of the same signal, so the shell sees how the game ended (and a
    // crash still leaves its core).
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void catch_signals() {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    // Ctrl+C is the PC's Ctrl+Break: it ends the game. A stop signal that
    // whoever started the game chose to ignore (nohup) stays ignored.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction found {};
        if (sigaction(signal_number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(signal_number, &action, nullptr);
    }
}

attr_t cell_attributes(uint8_t attribute, bool monochrome) {
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    attr_t result = A_NORMAL;
    if (foreground == 0 && background != 0) result |= A_REVERSE;
    if (foreground == 0 && background == 0) result |= A_INVIS;
    if (attribute & 0x08) result |= A_BOLD;
    if (attribute & 0x80) result |= A_BLINK;
    if (monochrome && foreground == 1 && background == 0) result |= A_UNDERLINE;
    return result;
}

// PC scan codes of the keys that arrive as 0 and then the code.
int scan_code(wint_t key) {
    switch (key) {
    case KEY_UP: return SCAN_UP;
    case KEY_DOWN: return SCAN_DOWN;
    case KEY_LEFT: return SCAN_LEFT;
    case KEY_RIGHT: return SCAN_RIGHT;
    case KEY_HOME: case KEY_A1: return SCAN_HOME;
    case KEY_END: case KEY_C1: return SCAN_END;
    case KEY_PPAGE: case KEY_A3: return SCAN_PAGE_UP;
    case KEY_NPAGE: case KEY_C3: return SCAN_PAGE_DOWN;
    case KEY_IC: return SCAN_INSERT;
    case KEY_DC: return SCAN_DELETE;
    default: break;
    }
    if (key >= KEY_F(1) && key <= KEY_F(10)) return SCAN_F1 + int(key - KEY_F(1));
    return -1;
}

// Keys as terminals send them in the modes the terminal description leaves
// out: the numeric keypad in application mode (tmux and screen switch it on
// with the cursor keys but list none of its keys), and the cursor keys in
// normal mode (the first key after the game is stopped with Ctrl+Z and
// resumed comes before curses switches the keypad mode back on). Unknown,
// each would arrive as Escape and two letters, and the last letter would act
// as a command: keypad 1 would quit, Left would ask for the level.
struct KeySequence {
    const char* sequence;
    int key;
};
constexpr KeySequence EXTRA_KEY_SEQUENCES[] = {
    {"\033Ow", KEY_A1}, {"\033Ox", KEY_UP}, {"\033Oy", KEY_A3},
    {"\033Ot", KEY_LEFT}, {"\033Ou", KEY_B2}, {"\033Ov", KEY_RIGHT},
    {"\033Oq", KEY_C1}, {"\033Or", KEY_DOWN}, {"\033Os", KEY_C3},
    {"\033Op", KEY_IC}, {"\033On", KEY_DC}, {"\033OM", KEY_ENTER},
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME}, {"\033[F", KEY_END}, {"\033OH", KEY_HOME}, {"\033OF", KEY_END},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
};

// Only where the terminal description says nothing: what it does say wins.
void define_extra_keys() {
    for (const KeySequence& extra : EXTRA_KEY_SEQUENCES) {
        if (key_defined(extra.sequence) == 0) define_key(extra.sequence, extra.key);
    }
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
        // Before curses owns the screen: SDL may still talk on stderr.
        if (with_sound) live_audio_open();
        have_original_modes = tcgetattr(STDIN_FILENO, &original_modes) == 0;
        set_escdelay(0);
        screen = newterm(nullptr, stdout, stdin);
        if (screen == nullptr) return "this terminal cannot be used for the text display (check TERM).";
        append_escape("sgr0");
        append_escape("cnorm");
        append_escape("rmkx");
        append_escape("rmcup");
        terminal_taken = 1;
        catch_signals();
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        define_extra_keys();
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
    bool too_small = false;
    bool cursor_shown = false;

    void hand_back() override {
        curs_set(1);
        endwin();
        terminal_taken = 0;
    }

    void take_input(Machine& pc, int timeout_ms) override {
        timeout(timeout_ms);
        for (;;) {
            wint_t key = 0;
            const int kind = get_wch(&key);
            if (kind == ERR) break;
            timeout(0);
            if (kind == KEY_CODE_YES) {
                take_function_key(pc, key);
            } else {
                take_character(pc, key);
            }
        }
    }

    void take_function_key(Machine& pc, wint_t key) {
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
        const int code = scan_code(key);
        if (code < 0) return;
        machine_push_extended_key(pc, static_cast<uint8_t>(code));
    }

    static void take_character(Machine& pc, wint_t key) {
        // Beyond ASCII there is no PC key to match a character to.
        if (key == 0x7F) key = '\b';
        if (key < 0x80) machine_push_key(pc, static_cast<uint8_t>(key));
    }

    int rows_shown() const { return LINES >= TEXT_ROWS ? TEXT_ROWS : NEEDED_ROWS; }

    void draw(const Machine& pc) {
        if (COLS < NEEDED_COLUMNS || LINES < NEEDED_ROWS) {
            if (!too_small || full_redraw) {
                erase();
                mvaddnstr(0, 0, TOO_SMALL, COLS);
                curs_set(0);
                cursor_shown = false;
                refresh();
            }
            too_small = true;
            full_redraw = true;
            return;
        }
        if (too_small || full_redraw) {
            if (too_small) erase();
            too_small = false;
        }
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
        cchar_t cell;
        setcchar(&cell, glyph, cell_attributes(attribute, monochrome), 0, nullptr);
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

Host* open_terminal_host(bool with_sound, const char** why) {
    return open_live_host(terminal_host, with_sound, why);
}
