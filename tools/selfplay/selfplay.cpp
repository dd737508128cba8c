// Measures playing strength: two players, each a level and an edge table,
// play matches from varied openings, every opening twice with the colours
// exchanged, and the totals are printed from the first player's side.
//
//   quorvel_selfplay [--games N] [--plies K] [--seed S]
//                    [--level-a L] [--table-a game|plain|PROGRAM]
//                    [--level-b L] [--table-b game|plain|PROGRAM]
//
// Each player runs as its own process (quorvel_selfplay_player or
// quorvel_selfplay_player_plain, found beside this program) over a pipe,
// because the two edge tables cannot share one engine. A table given as a
// path names a player program built from player.cpp with a trial table.
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"

namespace {

struct Player {
    int level = 3;
    std::string table = "game";
    pid_t process = -1;
    std::FILE* to = nullptr;
    std::FILE* from = nullptr;
};

std::string program_folder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    path[length] = 0;
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

void start(Player& player) {
    const std::string program =
        player.table.find('/') != std::string::npos
            ? player.table
            : program_folder() + "/quorvel_selfplay_player" + (player.table == "plain" ? "_plain" : "");
    int request[2];
    int answer[2];
    // Close-on-exec, so that the other player does not hold this one's pipe
    // open and this one sees the end of its input when the match is over.
    if (pipe2(request, O_CLOEXEC) != 0 || pipe2(answer, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    player.process = fork();
    if (player.process == 0) {
        dup2(request[0], 0);
        dup2(answer[1], 1);
        close(request[1]);
        close(answer[0]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::perror(program.c_str());
        _exit(127);
    }
    close(request[0]);
    close(answer[1]);
    player.to = fdopen(request[1], "w");
    player.from = fdopen(answer[0], "r");
}

void stop(Player& player) {
    std::fclose(player.to);
    std::fclose(player.from);
    waitpid(player.process, nullptr, 0);
}

Square ask(Player& player, const Board& board, uint8_t side, uint32_t seconds) {
    char cells[65];
    for (int i = 0; i < 64; ++i) {
        const uint8_t cell = board.cell[10 * (i / 8 + 1) + i % 8 + 1];
        cells[i] = cell == WHITE ? 'W' : cell == BLACK ? 'B' : '-';
    }
    cells[64] = 0;
    std::fprintf(player.to, "%c %d %u %s\n", side == WHITE ? 'W' : 'B', player.level, seconds, cells);
    std::fflush(player.to);
    int square = 0;
    if (std::fscanf(player.from, "%d", &square) != 1) {
        std::fprintf(stderr, "player %s level %d stopped answering\n", player.table.c_str(), player.level);
        std::exit(1);
    }
    if (square < 0 || !is_legal_move(board, static_cast<Square>(square), side)) {
        std::fprintf(stderr, "player %s level %d gave the illegal move %d\n", player.table.c_str(),
                     player.level, square);
        std::exit(1);
    }
    return static_cast<Square>(square);
}

std::vector<Square> legal_moves(const Board& board, uint8_t side) {
    std::vector<Square> moves;
    for (Square square = 11; square <= 88; ++square)
        if (is_legal_move(board, square, side)) moves.push_back(square);
    return moves;
}

// A few random legal plies from the standard opening, BLACK first. Returns
// the side to move, or 0 when the game ended on the way.
uint8_t random_opening(Board& board, int plies, std::mt19937& random) {
    set_standard_opening(board);
    uint8_t side = BLACK;
    for (int ply = 0; ply < plies; ++ply) {
        if (must_pass(board, side)) side = static_cast<uint8_t>(3 - side);
        const std::vector<Square> moves = legal_moves(board, side);
        if (moves.empty()) return 0;
        apply_move(board, moves[random() % moves.size()], side);
        side = static_cast<uint8_t>(3 - side);
    }
    return side;
}

// Plays to the end; returns A's pieces minus B's.
int play(Board board, uint8_t side, Player& a, Player& b, uint8_t a_colour, std::mt19937& random) {
    while (!(must_pass(board, WHITE) && must_pass(board, BLACK))) {
        if (!must_pass(board, side)) {
            Player& mover = side == a_colour ? a : b;
            // The seconds of the clock seed the search's shuffle; any value does.
            const auto seconds = static_cast<uint32_t>(random() % 1000000);
            apply_move(board, ask(mover, board, side, seconds), side);
        }
        side = static_cast<uint8_t>(3 - side);
    }
    const auto b_colour = static_cast<uint8_t>(3 - a_colour);
    return count_pieces(board, a_colour) - count_pieces(board, b_colour);
}

bool read_option(int argc, char** argv, int& i, const char* name, std::string& value) {
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 200;
    int plies = 4;
    unsigned seed = 1;
    Player a;
    Player b;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (read_option(argc, argv, i, "--games", value))
            games = std::atoi(value.c_str());
        else if (read_option(argc, argv, i, "--plies", value))
            plies = std::atoi(value.c_str());
        else if (read_option(argc, argv, i, "--seed", value))
            seed = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (read_option(argc, argv, i, "--level-a", value))
            a.level = std::atoi(value.c_str());
        else if (read_option(argc, argv, i, "--level-b", value))
            b.level = std::atoi(value.c_str());
        else if (read_option(argc, argv, i, "--table-a", value))
            a.table = value;
        else if (read_option(argc, argv, i, "--table-b", value))
            b.table = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    for (const Player* player : {&a, &b}) {
        if (player->level < 1 || player->level > 3 ||
            (player->table != "game" && player->table != "plain" &&
             player->table.find('/') == std::string::npos)) {
            std::fprintf(stderr, "levels are 1..3 and tables game, plain or a player program\n");
            return 2;
        }
    }

    start(a);
    start(b);
    std::mt19937 random(seed);
    int wins = 0;
    int draws = 0;
    int losses = 0;
    long difference = 0;
    int played = 0;
    while (played < games) {
        Board opening;
        const uint8_t side = random_opening(opening, plies, random);
        if (side == 0) continue;
        for (uint8_t a_colour : {WHITE, BLACK}) {
            if (played == games) break;
            const int result = play(opening, side, a, b, a_colour, random);
            wins += result > 0;
            draws += result == 0;
            losses += result < 0;
            difference += result;
            ++played;
        }
    }
    stop(a);
    stop(b);

    std::printf("A: level %d, %s table; B: level %d, %s table; %d games from %d-ply openings\n", a.level,
                a.table.c_str(), b.level, b.table.c_str(), played, plies);
    std::printf("A wins %d, draws %d, losses %d; mean disc difference %+.2f (A minus B)\n", wins, draws,
                losses, static_cast<double>(difference) / played);
    return 0;
}
