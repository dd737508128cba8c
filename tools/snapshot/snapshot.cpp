// Draws the game screen (the standard opening at level 2) and the title
// screen on the headless PC, in text mode and in graphics mode, and writes
// what a person would see into a folder, so the screen can be looked at
// without a display.
// Usage: snapshot <folder>
//   game_text.txt, title_text.txt          the text screens as UTF-8 lines
//   game_graphics.pbm, title_graphics.pbm  the graphics screens as images
//   game_graphics.txt, title_graphics.txt  the same as lines of '#' and '.'
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "platform/emulated/headless_host.h"
#include "screen/layout.h"
#include "screen/title.h"
#include "screen/video.h"

namespace {

constexpr int16_t SHOWN_LEVEL = 2;

void draw_opening_game_screen() {
    Board board;
    set_standard_opening(board);
    set_video_mode();
    draw_game_screen(board, SHOWN_LEVEL);
}

void show_title() {
    set_video_mode();
    show_title_screen();
}

bool write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << '\n';
    return static_cast<bool>(file.flush());
}

// Runs one drawing on a fresh PC in the given display mode and writes its
// snapshots; a key waits in the script so that the title screen returns.
bool take(const std::filesystem::path& folder, const std::string& name, void (*draw)(),
          int16_t in_text_mode) {
    headless_reset();
    text_mode = in_text_mode;
    sound_on = 0;
    saved_video_mode = get_video_mode();
    headless_type(" ");
    RunResult run = headless_run(draw);
    if (run.end != RunEnd::RETURNED) {
        std::cerr << "snapshot: drawing " << name << " did not finish\n";
        return false;
    }
    if (in_text_mode == 1) return write_lines(folder / (name + "_text.txt"), text_snapshot());
    return write_pbm((folder / (name + "_graphics.pbm")).string()) &&
           write_lines(folder / (name + "_graphics.txt"), pixel_snapshot());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: snapshot <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = take(folder, "game", draw_opening_game_screen, 1) &&
                   take(folder, "game", draw_opening_game_screen, 0) &&
                   take(folder, "title", show_title, 1) && take(folder, "title", show_title, 0);
    if (!written) {
        std::cerr << "snapshot: could not write the snapshots into " << folder << "\n";
        return 1;
    }
    return 0;
}
