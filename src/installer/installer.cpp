// The installer's menu and its writes into QUORVEL.EXE, on the PC services
// alone. The file is rewritten where it stands (never replaced by another
// file), so its links, owner and mode stay, and as only two bytes change a
// write that stops part-way can leave no worse than one of them new.
#include "installer/installer.h"

#include <cstdint>

#include "install_block/install_block.h"
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_file.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_memory.h"

namespace {

constexpr char GAME_FILE[] = "QUORVEL.EXE";

// A failure must not look like success to a script.
constexpr uint8_t EXIT_FAILED = 1;

constexpr char REPLACED[] = " was replaced by another copy meanwhile; run install again\n";

// The console takes bytes as they are; each line end goes out as CR LF, as
// C's text mode writes it on DOS.
void print(const char* text) {
    uint16_t start = 0;
    uint16_t end = 0;
    for (; text[end] != 0; ++end) {
        if (text[end] != '\n') continue;
        if (end > start) console_write(text + start, static_cast<uint16_t>(end - start));
        console_write("\r\n", 2);
        start = static_cast<uint16_t>(end + 1);
    }
    if (end > start) console_write(text + start, static_cast<uint16_t>(end - start));
}

// One line with the file's name inside it.
void print_about_file(const char* before, const char* after) {
    print(before);
    print(GAME_FILE);
    print(after);
}

[[noreturn]] void fail(const char* line) {
    print(line);
    program_exit(EXIT_FAILED);
}

[[noreturn]] void fail_about_file(const char* before, const char* after) {
    print_about_file(before, after);
    program_exit(EXIT_FAILED);
}

const char* display_word(uint8_t flag) { return flag == FLAG_NO ? "graphics" : "ascii"; }

const char* sound_word(uint8_t flag) { return flag == FLAG_NO ? "silent" : "make noise"; }

uint8_t toggled(uint8_t flag) { return flag == FLAG_NO ? FLAG_YES : FLAG_NO; }

// Exactly 24 lines and never a clear: on a 25-line screen each menu scrolls
// the last one away and stands on the top row with the cursor at the bottom.
void print_menu(uint8_t display, uint8_t sound) {
    print("Quorvel installation facility\n\n");
    print("press\n\n");
    print("1) to change display mode, currently ");
    print(display_word(display));
    print("\n\n");
    print("2) to change sound mode, currently ");
    print(sound_word(sound));
    print("\n\n");
    print("3) to exit, saving changes\n\n");
    print("4) to exit, without saving changes\n\n");
    print("\n\n\n\n\n\n\n\n\n\n\n\n");
}

// Waits for 1 to 4; every other key is ignored.
uint8_t read_choice() {
    for (;;) {
        const uint8_t key = read_key();
        if (key >= '1' && key <= '4') {
            return key;
        }
    }
}

struct Image {
    uint8_t* bytes;
    uint32_t length;
    uint32_t flags;  // the display byte's offset; the sound byte follows
};

// Writes the whole image over the file from its start and puts it on the
// disk, then says honestly what the file holds and ends.
[[noreturn]] void save(int16_t handle, const Image& image, uint8_t old_display, uint8_t old_sound) {
    // A newer game may have been put in the file's place while the menu was
    // open (the Linux launcher renews the player's copy by a rename): the
    // changes would go to the old file, which the folder no longer holds.
    if (!file_is_named(handle, GAME_FILE)) {
        file_close(handle);
        fail_about_file("The changes could not be saved: ", REPLACED);
    }
    const int32_t count = file_seek_start(handle) ? file_write(handle, image.bytes, image.length) : -1;
    const uint32_t written = count < 0 ? 0 : static_cast<uint32_t>(count);
    const bool whole = written == image.length && file_commit(handle);
    const bool still_named = file_is_named(handle, GAME_FILE);
    file_close(handle);
    if (whole && !still_named) fail_about_file("The changes could not be saved: ", REPLACED);
    if (whole) {
        print_about_file("Changes saved to ", "\n\n");
        program_exit(0);
    }
    // Every byte before the flags was written with the value it had, so
    // only the flag bytes that the write reached can have changed.
    const uint8_t display = written > image.flags ? image.bytes[image.flags] : old_display;
    const uint8_t sound = written > image.flags + 1 ? image.bytes[image.flags + 1] : old_sound;
    if (display == old_display && sound == old_sound) {
        fail_about_file("The changes could not be saved: ", " is as it was\n");
    }
    print_about_file("The save failed part-way: ", " now holds display mode ");
    print(display_word(display));
    print(" and sound mode ");
    print(sound_word(sound));
    fail("\n");
}

}  // namespace

void run_installer() {
    const int16_t handle = file_open(GAME_FILE, FILE_READ_WRITE);
    if (handle < 0) {
        // The cause, where the machine tells it: "not present" for a file
        // that is there would send the player looking for the wrong fault.
        switch (file_open_fault()) {
        case FILE_FAULT_MISSING: fail_about_file("The file ", " is not present\n");
        case FILE_FAULT_IN_USE: fail_about_file("", " is in use: quit the game first\n");
        case FILE_FAULT_READ_ONLY_DISK: fail_about_file("", " cannot be changed: its disk is read-only\n");
        case FILE_FAULT_DENIED:
            fail_about_file("", " cannot be changed: you have no permission to write it\n");
        default: fail_about_file("The file ", " cannot be opened\n");
        }
    }
    const int32_t length = file_length(handle);
    if (length < 0) {
        fail_about_file("There is a problem with file ", "\n");
    }
    Image image{static_cast<uint8_t*>(memory_allocate(static_cast<uint32_t>(length))),
                static_cast<uint32_t>(length), 0};
    if (image.bytes == nullptr) {
        fail("There is not enough memory for the program to run\n");
    }
    if (file_read(handle, image.bytes, image.length) != length) {
        fail_about_file("There is a problem reading the file ", "\n");
    }
    const int32_t block = find_install_block(image.bytes, image.length);
    if (block < 0) {
        fail("The executable file has been corrupted\n");
    }
    image.flags = static_cast<uint32_t>(block) + INSTALL_MARKER_LENGTH;
    const uint8_t old_display = image.bytes[image.flags];
    const uint8_t old_sound = image.bytes[image.flags + 1];

    uint8_t display = old_display;
    uint8_t sound = old_sound;
    for (;;) {
        print_menu(display, sound);
        const uint8_t choice = read_choice();
        if (choice == '1') {
            display = toggled(display);
        } else if (choice == '2') {
            sound = toggled(sound);
        } else if (choice == '3') {
            image.bytes[image.flags] = display;
            image.bytes[image.flags + 1] = sound;
            save(handle, image, old_display, old_sound);
        } else {
            file_close(handle);
            program_exit(0);
        }
    }
}
