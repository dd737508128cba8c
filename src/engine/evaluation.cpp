// Static value of a position for one side: four edges looked up whole in the
// edge table and four corners scored with their diagonal neighbours. It runs
// at every leaf of the search, so indices are sums of table lookups and the
// body has no loops and no multiplications.
#include "engine/evaluation.h"

// Row k holds 0, 1 and 2 times the weight of base-3 digit k, from 2187 down to 3. The eighth cell
// of an edge has weight 1 and is added without a lookup, so indices run from 0 to 6560. The
// columns fit only EMPTY, WHITE and BLACK; a BORDER cell would read past the row.
const int16_t place_value[7][3] = {
    {0, 2187, 4374}, {0, 729, 1458}, {0, 243, 486}, {0, 81, 162}, {0, 27, 54}, {0, 9, 18}, {0, 3, 6},
};

// Indexed 3 x diagonal neighbour + corner.
const int8_t corner_value_white[9] = {4, 8, 0, 0, 8, 2, 8, 6, 0};
// The white table with both digits colour-swapped: index 5 there (diagonal WHITE, corner BLACK)
// and index 7 here (diagonal BLACK, corner WHITE) both hold 2. A change to one table needs the
// matching change in the other.
const int8_t corner_value_black[9] = {4, 0, 8, 8, 0, 6, 0, 2, 8};

// Zero until start-up fills it; BLACK's view of every edge pattern.
int16_t swapped_edge_value[EDGE_PATTERNS];

// The loops reach each of the 3^8 patterns once, and swapping colours pairs patterns one to one,
// so every entry is written.
void build_swapped_edge_table() {
    for (int16_t c1 = 0; c1 < 3; ++c1)
        for (int16_t c2 = 0; c2 < 3; ++c2)
            for (int16_t c3 = 0; c3 < 3; ++c3)
                for (int16_t c4 = 0; c4 < 3; ++c4)
                    for (int16_t c5 = 0; c5 < 3; ++c5)
                        for (int16_t c6 = 0; c6 < 3; ++c6)
                            for (int16_t c7 = 0; c7 < 3; ++c7)
                                for (int16_t c8 = 0; c8 < 3; ++c8) {
                                    const int16_t pattern = static_cast<int16_t>(
                                        place_value[0][c1] + place_value[1][c2] + place_value[2][c3] +
                                        place_value[3][c4] + place_value[4][c5] + place_value[5][c6] +
                                        place_value[6][c7] + c8);
                                    // A lone WHITE piece in the first cell is pattern 2187 and
                                    // swaps to 4374, so BLACK's value for 4374 is WHITE's for
                                    // 2187.
                                    const int16_t swapped = static_cast<int16_t>(
                                        place_value[0][colour_swap[c1]] + place_value[1][colour_swap[c2]] +
                                        place_value[2][colour_swap[c3]] + place_value[3][colour_swap[c4]] +
                                        place_value[4][colour_swap[c5]] + place_value[5][colour_swap[c6]] +
                                        place_value[6][colour_swap[c7]] + colour_swap[c8]);
                                    swapped_edge_value[swapped] = edge_value[pattern];
                                }
}

int16_t evaluate(const Board& board, uint8_t side) {
    const Board& b = board;
    // The first cell is the highest digit: WHITE on 11 and BLACK on 12 with the rest empty give
    // 2187 + 1458 = 3645.
    const int top = place_value[0][b[11]] + place_value[1][b[12]] + place_value[2][b[13]] +
                    place_value[3][b[14]] + place_value[4][b[15]] + place_value[5][b[16]] +
                    place_value[6][b[17]] + b[18];
    // The side edges are read from the top down. Each corner square counts in two edges and again
    // in its corner term.
    const int left = place_value[0][b[11]] + place_value[1][b[21]] + place_value[2][b[31]] +
                     place_value[3][b[41]] + place_value[4][b[51]] + place_value[5][b[61]] +
                     place_value[6][b[71]] + b[81];
    const int right = place_value[0][b[18]] + place_value[1][b[28]] + place_value[2][b[38]] +
                      place_value[3][b[48]] + place_value[4][b[58]] + place_value[5][b[68]] +
                      place_value[6][b[78]] + b[88];
    const int bottom = place_value[0][b[81]] + place_value[1][b[82]] + place_value[2][b[83]] +
                       place_value[3][b[84]] + place_value[4][b[85]] + place_value[5][b[86]] +
                       place_value[6][b[87]] + b[88];
    // Row 6 supplies the factor 3: BLACK on 22 beside an empty 11 gives index 6, worth 8 to WHITE
    // and 0 to BLACK.
    const int corner_11 = place_value[6][b[22]] + b[11];
    const int corner_18 = place_value[6][b[27]] + b[18];
    const int corner_81 = place_value[6][b[72]] + b[81];
    const int corner_88 = place_value[6][b[77]] + b[88];

    // The indices are the same for both sides; only the tables differ, which saves swapping the
    // board.
    if (side == BLACK) {
        return static_cast<int16_t>(swapped_edge_value[top] + swapped_edge_value[left] +
                                    swapped_edge_value[right] + swapped_edge_value[bottom] +
                                    corner_value_black[corner_11] + corner_value_black[corner_18] +
                                    corner_value_black[corner_81] + corner_value_black[corner_88]);
    }
    return static_cast<int16_t>(edge_value[top] + edge_value[left] + edge_value[right] + edge_value[bottom] +
                                corner_value_white[corner_11] + corner_value_white[corner_18] +
                                corner_value_white[corner_81] + corner_value_white[corner_88]);
}
