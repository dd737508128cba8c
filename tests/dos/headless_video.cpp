// Plays a key script on the headless PC and writes its 16 KB of video memory
// at the end, for comparison with the DOS test build run in DOSBox on the
// same script (see src/platform/dos/test_harness.cpp for the file format).
// Usage: headless_video SCRIPT.KEY graphics|text VIDEO.BIN
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/emulated/headless_host.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/pc/program.h"

namespace {

uint32_t little_endian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: headless_video SCRIPT.KEY graphics|text VIDEO.BIN\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> script{std::istreambuf_iterator<char>(in), {}};
    if (script.size() < 6) {
        std::cerr << "headless_video: " << argv[1] << " is not a key script\n";
        return 1;
    }
    headless_reset(MODE_TEXT_COLOUR, 0);
    headless_set_time_limit(little_endian(script, 0, 4));
    const uint32_t count = little_endian(script, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 6 + 5 * i;
        headless_key(script.at(at + 4), little_endian(script, at, 4));
    }
    // The DOS side runs a copy whose install block asks for text; the
    // headless PC's own block stays as built, so it is told to play in text.
    if (std::string(argv[2]) == "text") set_display_forced_text(true);
    headless_run(program_main);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(machine().video), VIDEO_MEMORY_SIZE);
    return out.flush() ? 0 : 1;
}
