// The computer's move: negamax with alpha-beta cut-offs carried in two value
// cells, candidates ordered one ply deep and cut to a width, and the root's
// empty squares shuffled once so that equal moves vary from game to game.
#include "engine/search.h"

#include "engine/evaluation.h"

namespace {

constexpr int16_t EMPTY_SLOT_VALUE = 32767;

// Final positions are scored for WHITE: a win is worth 100 per WHITE piece
// so that it beats every draw or loss, which score the WHITE pieces alone.
int16_t final_score(const Board& board) {
    const int16_t white = count_pieces(board, WHITE);
    const int16_t black = count_pieces(board, BLACK);
    return white > black ? static_cast<int16_t>(100 * white) : white;
}

void mark(SearchContext& context, Square square, int16_t on) {
    if (context.mark_candidate != nullptr) context.mark_candidate(square, on, context.user);
}

// The move lists, counting their work into *counted when it is given.
void order_and_count(const Board& board, uint8_t side, Square* array, int16_t width, uint8_t piece_term,
                     const SearchContext& context, SearchContext* counted) {
    if (width > MAX_CANDIDATES) width = MAX_CANDIDATES;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    int16_t value[MAX_CANDIDATES];
    for (int16_t i = 0; i < width; ++i) {
        value[i] = EMPTY_SLOT_VALUE;
        array[i] = 0;
    }
    Board scratch;
    for (const Square* q = context.empty_square_list; *q != 0; ++q) {
        if (counted != nullptr) ++counted->squares_tested;
        if (!apply_move_to_copy(board, scratch, *q, side)) continue;
        int16_t s = evaluate(scratch, opponent);
        if (counted != nullptr) {
            ++counted->moves_made;
            ++counted->positions_scored;
        }
        // Added, not subtracted: of two equally placed moves the one that
        // leaves the mover fewer pieces is tried first.
        if (piece_term) {
            s = static_cast<int16_t>(s + count_pieces(scratch, side) - count_pieces(scratch, opponent));
        }
        int16_t i = 0;
        while (i < width && value[i] <= s) ++i;
        if (i == width) continue;
        for (int16_t j = static_cast<int16_t>(width - 1); j > i; --j) {
            value[j] = value[j - 1];
            array[j] = array[j - 1];
        }
        value[i] = s;
        array[i] = *q;
    }
}

void list_and_count(const Board& board, uint8_t side, Square* array, int16_t count,
                    const SearchContext& context, SearchContext* counted) {
    for (int16_t i = 0; i < count; ++i) array[i] = 0;
    int16_t stored = 0;
    for (const Square* q = context.empty_square_list; *q != 0 && stored < count; ++q) {
        if (counted != nullptr) ++counted->squares_tested;
        if (is_legal_move(board, *q, side)) array[stored++] = *q;
    }
}

}  // namespace

void seed_random(SearchContext& context, uint32_t seed) { context.random_state = seed; }

// The classic linear congruential generator of the C library's example rand().
int16_t draw_random(SearchContext& context) {
    context.random_state = context.random_state * 1103515245u + 12345u;
    return static_cast<int16_t>((context.random_state >> 16) & 0x7FFF);
}

Square choose_move(const Board& board, uint8_t side, int16_t depth, int16_t root_depth, int16_t width,
                   int16_t& best, int16_t& parent_best, SearchContext& context) {
    int16_t n = 0;
    for (Square square = 11; square <= 88; ++square) {
        if (board.cell[square] == EMPTY) context.empty_square_list[n++] = square;
    }
    context.empty_square_list[n] = 0;

    seed_random(context, context.seconds % 37);
    for (int16_t exchange = 0; exchange < n; ++exchange) {
        const int16_t a = static_cast<int16_t>(draw_random(context) % n);
        const int16_t b = static_cast<int16_t>(draw_random(context) % n);
        const Square held = context.empty_square_list[a];
        context.empty_square_list[a] = context.empty_square_list[b];
        context.empty_square_list[b] = held;
    }
    return search(board, side, depth, root_depth, width, best, parent_best, context);
}

Square search(const Board& board, uint8_t side, int16_t depth, int16_t root_depth, int16_t width,
              int16_t& best, int16_t& parent_best, SearchContext& context) {
    ++context.nodes;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);

    if (must_pass(board, side)) {
        ++context.passes;
        int16_t v;
        if (must_pass(board, opponent)) {
            ++context.ends_scored;
            const int16_t score = final_score(board);
            // The score is WHITE's; an odd number of plies from the root
            // means the opponent of the root's side made the last move.
            v = ((root_depth - depth) & 1) ? score : static_cast<int16_t>(-score);
        } else if (depth > 1) {
            v = parent_best;
            search(board, opponent, static_cast<int16_t>(depth - 1), root_depth, width, v, best, context);
        } else {
            ++context.positions_scored;
            v = evaluate(board, opponent);
        }
        if (-v > best) best = static_cast<int16_t>(-v);
        return -1;
    }

    Square candidates[MAX_CANDIDATES];
    if (depth <= 1) {
        list_and_count(board, side, candidates, MAX_CANDIDATES, context, &context);
        width = MAX_CANDIDATES;
    } else {
        if (width > MAX_CANDIDATES) width = MAX_CANDIDATES;
        order_and_count(board, side, candidates, width, depth == root_depth ? 1 : 0, context, &context);
    }

    const bool at_root = depth == root_depth;
    Square result = -1;
    for (int16_t i = 0; i < width; ++i) {
        const Square m = candidates[i];
        if (m == 0) continue;
        if (at_root) mark(context, m, 1);
        int16_t v = parent_best;
        Board scratch = board;
        apply_move(scratch, m, side);
        ++context.moves_made;
        if (depth > 1) {
            search(scratch, opponent, static_cast<int16_t>(depth - 1), root_depth, width, v, best, context);
        } else {
            ++context.nodes;
            ++context.positions_scored;
            v = evaluate(scratch, opponent);
        }
        if (-v > best) {
            best = static_cast<int16_t>(-v);
            result = m;
        }
        // The opponent already has a line at least this good elsewhere, so
        // nothing more here can change its choice. (The root never cuts off:
        // its cells start at the floor, so every frame is erased.)
        if (parent_best >= v) return result;
        if (at_root) mark(context, m, 0);
    }
    return result;
}

void order_moves(const Board& board, uint8_t side, Square* array, int16_t width, uint8_t piece_term,
                 const SearchContext& context) {
    order_and_count(board, side, array, width, piece_term, context, nullptr);
}

void list_moves(const Board& board, uint8_t side, Square* array, int16_t count,
                const SearchContext& context) {
    list_and_count(board, side, array, count, context, nullptr);
}
