// QGAM.EXE on DOS: a saved game printed as a transcript, by the same code
// as quorvel-gam on Linux (game/transcript.h). "QGAM" reads QUORVEL.GAM in
// the current directory, "QGAM FILE" another; the transcript goes to DOS's
// standard output with CR LF line ends, so QGAM > GAME.TXT keeps it.
#include "bios.h"
#include "dos_machine.h"
#include "game/game_record.h"
#include "game/saved_game.h"
#include "game/transcript.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_file.h"

namespace {

constexpr int16_t STANDARD_OUTPUT = 1;
constexpr int16_t STANDARD_ERROR = 2;
// The command tail in the program's PSP: its length, then its characters.
constexpr uint16_t COMMAND_TAIL = 0x80;
constexpr uint8_t FAILED = 1;
constexpr uint8_t WRONG_USE = 2;

constexpr char USAGE[] =
    "Usage: QGAM [FILE]\r\n"
    "Prints the saved game FILE (QUORVEL.GAM when none is named) as a\r\n"
    "transcript: its level, who moved first, any set-up pieces, then the\r\n"
    "moves in the notation other Reversi programs use (f5 d6 c3 ...).\r\n";

uint16_t length_of(const char* text) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// True when DOS took every byte (a full disk takes fewer).
bool write_to(int16_t handle, const char* bytes, uint16_t length) {
    return file_write(handle, bytes, length) == length;
}

void say(const char* text) { write_to(STANDARD_ERROR, text, length_of(text)); }

[[noreturn]] void fail(const char* name, const char* why) {
    say("QGAM: ");
    say(name);
    say(why);
    say("\r\n");
    program_exit(FAILED);
}

const char* open_failure() {
    switch (file_open_fault()) {
    case FILE_FAULT_MISSING: return ": no such file";
    case FILE_FAULT_DENIED: return ": access denied";
    case FILE_FAULT_IN_USE: return ": in use by another program";
    default: return " cannot be opened";
    }
}

// The file named on the command line, or QUORVEL.GAM; false when the line
// holds more than one name.
bool file_name(char* name, uint16_t size) {
    const uint16_t segment = program_segment();
    const uint8_t tail_length = far_read(segment, COMMAND_TAIL);
    uint16_t at = 0;
    uint16_t length = 0;
    auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    auto tail = [&](uint16_t i) { return static_cast<char>(far_read(segment, COMMAND_TAIL + 1 + i)); };
    while (at < tail_length && is_blank(tail(at))) ++at;
    while (at < tail_length && !is_blank(tail(at)) && tail(at) != '\r' && length + 1 < size)
        name[length++] = tail(at++);
    name[length] = 0;
    while (at < tail_length && is_blank(tail(at))) ++at;
    if (at < tail_length && tail(at) != '\r') return false;
    if (length == 0) {
        for (const char* c = SAVED_GAME_NAME; *c != 0; ++c) name[length++] = *c;
        name[length] = 0;
    }
    return true;
}

void print_transcript(const char* name) {
    const int16_t handle = file_open(name, FILE_READ);
    if (handle < 0) fail(name, open_failure());
    // Only the first 67 bytes count, as for the game's own load; a device
    // (CON, a printer) has no length and is no saved game.
    GameRecord record{};
    const bool whole =
        file_length(handle) >= RECORD_SIZE && file_read(handle, record.byte, RECORD_SIZE) == RECORD_SIZE;
    file_close(handle);
    char text[TRANSCRIPT_SIZE];
    if (!whole || !write_transcript(record, text)) fail(name, " is not a saved game that Quorvel would load");
    // DOS ends a line with CR LF.
    char lines[2 * TRANSCRIPT_SIZE];
    uint16_t length = 0;
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '\n') lines[length++] = '\r';
        lines[length++] = *c;
    }
    if (!write_to(STANDARD_OUTPUT, lines, length)) fail("the transcript", " could not be written");
}

}  // namespace

void program_exit(uint8_t code) { dos_machine_end(code); }

void dos_start() {
    dos_machine_start(Waits::NONE);
    char name[128];
    const bool one_name = file_name(name, sizeof name);
    if (one_name && name[0] == '/' && name[1] == '?' && name[2] == 0) {
        write_to(STANDARD_OUTPUT, USAGE, length_of(USAGE));
        program_exit(0);
    }
    // A switch is no file name on DOS.
    if (!one_name || name[0] == '/') {
        write_to(STANDARD_ERROR, USAGE, length_of(USAGE));
        program_exit(WRONG_USE);
    }
    print_transcript(name);
    program_exit(0);
}
