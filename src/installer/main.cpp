// install: shows the display and sound settings kept in QUORVEL.EXE, toggles
// them from a numbered menu and writes them back into the file.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "install_block/install_block.h"
#include "installer/image_scan.h"
#include "installer/key_input.h"
#include "installer/replace_file.h"

namespace {

constexpr const char* GAME_FILE = "QUORVEL.EXE";

// A failure must not look like success to a script, unlike the DOS original.
constexpr int EXIT_FAILED = 1;

uint8_t toggled(uint8_t flag)
{
    return flag == FLAG_NO ? FLAG_YES : FLAG_NO;
}

// Exactly 24 lines and never a clear: on a 25-line screen each menu scrolls
// the last one away and stands on the top row with the cursor at the bottom.
void print_menu(uint8_t display, uint8_t sound)
{
    std::printf("Quorvel installation facility\n\n");
    std::printf("press\n\n");
    std::printf("1) to change display mode, currently %s\n\n",
                display == FLAG_NO ? "graphics" : "ascii");
    std::printf("2) to change sound mode, currently %s\n\n",
                sound == FLAG_NO ? "silent" : "make noise");
    std::printf("3) to exit, saving changes\n\n");
    std::printf("4) to exit, without saving changes\n\n");
    std::printf("\n\n\n\n\n\n\n\n\n\n\n\n");
    std::fflush(stdout);
}

// Waits for 1 to 4; every other key is ignored. The end of the input means
// leaving without saving.
int read_choice()
{
    for (;;) {
        const int key = read_key();
        if (key < 0) {
            return '4';
        }
        if (key >= '1' && key <= '4') {
            return key;
        }
    }
}

bool read_whole(int descriptor, uint8_t* image, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t got = read(descriptor, image + done, length - done);
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

int main()
{
    // A write past the file-size limit must fail and be reported, not kill
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // Opened for writing even though the save replaces the file: a file the
    // user may not write must not be replaced either.
    const int descriptor = open(GAME_FILE, O_RDWR);
    if (descriptor < 0) {
        std::printf("The file %s is not present\n", GAME_FILE);
        return EXIT_FAILED;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        std::printf("There is a problem with file %s\n", GAME_FILE);
        return EXIT_FAILED;
    }
    // The superuser may open anything; a file nobody may write is read-only
    // all the same, as the DOS attribute makes it.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        std::printf("The file %s is not present\n", GAME_FILE);
        return EXIT_FAILED;
    }
    const size_t length = static_cast<size_t>(status.st_size);
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[length]);
    if (!image) {
        std::printf("There is not enough memory for the program to run\n");
        return EXIT_FAILED;
    }
    if (!read_whole(descriptor, image.get(), length)) {
        std::printf("There is a problem reading the file %s\n", GAME_FILE);
        return EXIT_FAILED;
    }
    const int64_t block = locate_install_block(image.get(), length);
    if (block < 0) {
        std::printf("The executable file has been corrupted\n");
        return EXIT_FAILED;
    }
    const size_t flags = static_cast<size_t>(block) + INSTALL_MARKER_LENGTH;
    uint8_t display = image[flags];
    uint8_t sound = image[flags + 1];

    open_keyboard();
    int exit_code = 0;
    for (;;) {
        print_menu(display, sound);
        const int choice = read_choice();
        if (choice == '1') {
            display = toggled(display);
        } else if (choice == '2') {
            sound = toggled(sound);
        } else {
            if (choice == '3') {
                image[flags] = display;
                image[flags + 1] = sound;
                if (replace_file(GAME_FILE, image.get(), length, status.st_mode)) {
                    std::printf("Changes saved to %s\n\n", GAME_FILE);
                } else {
                    std::printf("The changes could not be saved: %s is as it was\n", GAME_FILE);
                    exit_code = EXIT_FAILED;
                }
            }
            break;
        }
    }
    close_keyboard();
    close(descriptor);
    return exit_code;
}
