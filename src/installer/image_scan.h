// Where the install block stands in a whole executable image of any size.
#pragma once
#include <cstddef>
#include <cstdint>

// find_install_block counts in 32 bits, so larger images are scanned in
// windows of this many start positions.
constexpr size_t SCAN_WINDOW = size_t{1} << 30;

// The offset of the first marker whose two flag bytes lie inside the image,
// or -1: the same answer as one scan of every start from 0 upwards.
int64_t locate_install_block(const uint8_t* image, size_t length, size_t window = SCAN_WINDOW);
