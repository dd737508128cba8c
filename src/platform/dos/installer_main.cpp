// INSTALL.EXE on DOS: the installer's menu on DOS's standard input and
// output, so that INSTALL < KEYS.TXT > OUT.TXT works, and the whole of
// QUORVEL.EXE (up to 65,535 bytes) in memory DOS gives it outside the
// program's own segment.
#include "bios.h"
#include "dos_machine.h"
#include "install_block/install_block.h"
#include "platform/pc/pc_file.h"

namespace {

constexpr char GAME_FILE[] = "QUORVEL.EXE";
constexpr uint16_t STANDARD_INPUT = 0;
constexpr uint16_t STANDARD_OUTPUT = 1;

// Standard output as C's text mode writes it: a line end is CR LF.
void write_out(const char* text) {
    while (*text != 0) {
        const char* end = text;
        while (*end != 0 && *end != '\n') ++end;
        if (end > text) {
            Registers r;
            r.eax = 0x4000;
            r.ebx = STANDARD_OUTPUT;
            r.ecx = static_cast<uint32_t>(end - text);
            r.edx = near_offset(text);
            call_interrupt<0x21>(r);
        }
        if (*end == 0) return;
        Registers r;
        r.eax = 0x4000;
        r.ebx = STANDARD_OUTPUT;
        r.ecx = 2;
        r.edx = near_offset("\r\n");
        call_interrupt<0x21>(r);
        text = end + 1;
    }
}

void write_with_name(const char* before, const char* after) {
    write_out(before);
    write_out(GAME_FILE);
    write_out(after);
}

[[noreturn]] void end() { dos_machine_end(0); }

// True once a redirected standard input is used up (IOCTL 4406h says a
// file is at its end; a keyboard is never at its end).
bool input_ended() {
    Registers device;
    device.eax = 0x4400;
    device.ebx = STANDARD_INPUT;
    call_interrupt<0x21>(device);
    if (device.carry || (device.edx & 0x80) != 0) return false;
    Registers status;
    status.eax = 0x4406;
    status.ebx = STANDARD_INPUT;
    call_interrupt<0x21>(status);
    return !status.carry && low_byte(status.eax) == 0;
}

// One key without echo (function 08h): an extended key comes as 0 and then
// its scan code, each a key of its own. The end of a redirected input
// counts as 4, leaving without saving.
uint8_t read_choice() {
    for (;;) {
        if (input_ended()) return '4';
        Registers r;
        r.eax = 0x0800;
        call_interrupt<0x21>(r);
        const uint8_t key = low_byte(r.eax);
        if (key >= '1' && key <= '4') return key;
    }
}

uint8_t toggled(uint8_t flag) { return flag == FLAG_NO ? FLAG_YES : FLAG_NO; }

// Exactly 24 lines and never a clear: on a 25-line screen each menu scrolls
// the last one away.
void print_menu(uint8_t display, uint8_t sound) {
    write_out("Quorvel installation facility\n\npress\n\n");
    write_out("1) to change display mode, currently ");
    write_out(display == FLAG_NO ? "graphics" : "ascii");
    write_out("\n\n2) to change sound mode, currently ");
    write_out(sound == FLAG_NO ? "silent" : "make noise");
    write_out("\n\n3) to exit, saving changes\n\n4) to exit, without saving changes\n\n");
    write_out("\n\n\n\n\n\n\n\n\n\n\n\n");
}

// The image lives in its own segment, from offset 0.
struct Image {
    uint16_t segment;
    uint16_t length;
};

bool allocate(Image& image) {
    Registers r;
    r.eax = 0x4800;
    r.ebx = (uint32_t{image.length} + 15) / 16;
    call_interrupt<0x21>(r);
    image.segment = low_word(r.eax);
    return !r.carry;
}

// One read or one write of the whole image (functions 3Fh and 40h); the
// count moved.
uint16_t transfer(uint8_t function, int16_t handle, const Image& image) {
    Registers r;
    r.eax = word_of(function, 0);
    r.ebx = static_cast<uint16_t>(handle);
    r.ecx = image.length;
    r.edx = 0;
    call_dos_with_ds(r, image.segment);
    return r.carry ? 0 : low_word(r.eax);
}

// The first start k at which the marker and its two flag bytes lie in the
// image, every k tried in turn; -1 when none matches.
int32_t find_block(const Image& image) {
    if (image.length < INSTALL_BLOCK_LENGTH - 1) return -1;
    const uint16_t last = static_cast<uint16_t>(image.length - (INSTALL_BLOCK_LENGTH - 1));
    for (uint32_t k = 0; k <= last; ++k) {
        uint16_t i = 0;
        while (i < INSTALL_MARKER_LENGTH &&
               far_read(image.segment, static_cast<uint16_t>(k + i)) ==
                   static_cast<uint8_t>(INSTALL_MARKER[i])) {
            ++i;
        }
        if (i == INSTALL_MARKER_LENGTH) return static_cast<int32_t>(k);
    }
    return -1;
}

}  // namespace

void after_mode_set(uint8_t) {}

void dos_start() {
    dos_machine_start();
    const int16_t handle = file_open(GAME_FILE, FILE_READ_WRITE);
    if (handle < 0) {
        write_with_name("The file ", " is not present\n");
        end();
    }
    const int32_t length = file_length(handle);
    if (length < 0) {
        write_with_name("There is a problem with file ", "\n");
        end();
    }
    Image image{0, static_cast<uint16_t>(length)};
    if (length > 0xFFFF || !allocate(image)) {
        write_out("There is not enough memory for the program to run\n");
        end();
    }
    if (transfer(0x3F, handle, image) != image.length) {
        write_with_name("There is a problem reading the file ", "\n");
        end();
    }
    const int32_t block = find_block(image);
    if (block < 0) {
        write_out("The executable file has been corrupted\n");
        end();
    }
    const auto flags = static_cast<uint16_t>(block + INSTALL_MARKER_LENGTH);
    uint8_t display = far_read(image.segment, flags);
    uint8_t sound = far_read(image.segment, static_cast<uint16_t>(flags + 1));
    for (;;) {
        print_menu(display, sound);
        const uint8_t choice = read_choice();
        if (choice == '1') {
            display = toggled(display);
        } else if (choice == '2') {
            sound = toggled(sound);
        } else {
            if (choice == '3') {
                far_write(image.segment, flags, display);
                far_write(image.segment, static_cast<uint16_t>(flags + 1), sound);
                file_seek_start(handle);
                transfer(0x40, handle, image);
                write_with_name("Changes saved to ", "\n\n");
            }
            break;
        }
    }
    // DOS releases the buffer's memory when the program ends.
    file_close(handle);
    end();
}
