// Curses' function keys as PC scan codes, and the key sequences terminals
// send that their descriptions leave out.
#include "platform/hosts/terminal_keys.h"

#include "platform/pc/scan_codes.h"

namespace {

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
    {"\033Ow", KEY_A1},    {"\033Ox", KEY_UP},    {"\033Oy", KEY_A3},     {"\033Ot", KEY_LEFT},
    {"\033Ou", KEY_B2},    {"\033Ov", KEY_RIGHT}, {"\033Oq", KEY_C1},     {"\033Or", KEY_DOWN},
    {"\033Os", KEY_C3},    {"\033Op", KEY_IC},    {"\033On", KEY_DC},     {"\033OM", KEY_ENTER},
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},  {"\033[F", KEY_END},   {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
    {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT},  {"\033OD", KEY_LEFT},
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END},  {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
};

}  // namespace

int curses_scan_code(wint_t key) {
    switch (key) {
    case KEY_UP: return SCAN_UP;
    case KEY_DOWN: return SCAN_DOWN;
    case KEY_LEFT: return SCAN_LEFT;
    case KEY_RIGHT: return SCAN_RIGHT;
    case KEY_HOME:
    case KEY_A1: return SCAN_HOME;
    case KEY_END:
    case KEY_C1: return SCAN_END;
    case KEY_PPAGE:
    case KEY_A3: return SCAN_PAGE_UP;
    case KEY_NPAGE:
    case KEY_C3: return SCAN_PAGE_DOWN;
    case KEY_IC: return SCAN_INSERT;
    case KEY_DC: return SCAN_DELETE;
    default: break;
    }
    if (key >= KEY_F(1) && key <= KEY_F(10)) return SCAN_F1 + int(key - KEY_F(1));
    return -1;
}

void define_extra_keys() {
    for (const KeySequence& extra : EXTRA_KEY_SEQUENCES) {
        if (key_defined(extra.sequence) == 0) define_key(extra.sequence, extra.key);
    }
}
