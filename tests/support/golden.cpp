// Golden snapshots: comparing a picture of the screen with its reference in
// tests/golden/, keeping the actual picture beside it when they differ.
#include "support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/emulated/headless_host.h"

namespace {

// Turns a captured screen, as text lines or as a PBM image, into one string of bytes and hands it
// to compare with a function that explains a mismatch. In update mode compare overwrites the
// reference and checks nothing; otherwise the bytes must match exactly. The explaining function is
// called only when a reference was read and differs, so a passing test pays nothing for the
// report. The actual picture's file is deleted on success, so one left on disk comes from a
// comparison that did not pass.
constexpr int SHOWN_DIFFERENCES = 6;
constexpr size_t CGA_BYTES = 640 / 8 * 200;

std::string golden_path(const std::string& file_name) {
    return std::string(QUORVEL_GOLDEN_DIR) + "/" + file_name;
}

bool updating() {
    const char* update = std::getenv("QUORVEL_UPDATE_GOLDEN");
    // Only the exact value "1" switches updating on; an unset variable, "0" or "yes" leaves the
    // references untouched.
    return update != nullptr && std::strcmp(update, "1") == 0;
}

bool read_file(const std::string& path, std::string& contents) {
    // Binary mode keeps line ends and image bytes as they are on disk, since the comparison is
    // byte for byte.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents = buffer.str();
    return true;
}

bool write_file(const std::string& path, const std::string& contents) {
    // The golden directory may not exist yet, and opening a file for writing does not create its
    // directories.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    // Flushing first brings out errors still hidden in the buffer, such as a full disk, so that
    // the result covers the write itself and not just the opening.
    return static_cast<bool>(file.flush());
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // The line ends are dropped, and a final newline adds no empty line: "a\nb\n" gives two lines,
    // "a" and "b".
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

// The common part of both comparisons: update, or compare and keep the
// actual picture; describe() explains a mismatch.
template <typename Describe>
::testing::AssertionResult compare(const std::string& reference_name, const std::string& actual_name,
                                   const std::string& actual, Describe describe) {
    const std::string reference_path = golden_path(reference_name);
    const std::string actual_path = golden_path(actual_name);
    if (updating()) {
        if (!write_file(reference_path, actual)) {
            return ::testing::AssertionFailure() << "cannot write " << reference_path;
        }
        // A picture left from an earlier mismatch is out of date once the reference is rewritten;
        // removing a file that does not exist is no error here.
        std::filesystem::remove(actual_path);
        return ::testing::AssertionSuccess() << "wrote " << reference_path;
    }
    std::string expected;
    if (!read_file(reference_path, expected)) {
        write_file(actual_path, actual);
        return ::testing::AssertionFailure()
               << "no reference " << reference_path << "; the actual picture is in " << actual_path
               << " (QUORVEL_UPDATE_GOLDEN=1 makes it the reference)";
    }
    if (expected == actual) {
        std::filesystem::remove(actual_path);
        return ::testing::AssertionSuccess();
    }
    write_file(actual_path, actual);
    return ::testing::AssertionFailure() << reference_path << " differs (actual in " << actual_path << ")\n"
                                         << describe(expected);
}

std::string line_differences(const std::vector<std::string>& expected,
                             const std::vector<std::string>& actual) {
    std::ostringstream out;
    int shown = 0;
    int differing = 0;
    // Going to the longer of the two lists makes lines that are missing or extra at the end count
    // as differences.
    const size_t count = std::max(expected.size(), actual.size());
    for (size_t index = 0; index < count; ++index) {
        // A null pointer stands for a line this side does not have, which keeps a missing line
        // apart from an empty one: the first prints as (none), the second as "".
        const std::string* want = index < expected.size() ? &expected[index] : nullptr;
        const std::string* got = index < actual.size() ? &actual[index] : nullptr;
        if (want && got && *want == *got) continue;
        ++differing;
        if (shown++ == SHOWN_DIFFERENCES) continue;
        out << "line " << index + 1 << ":\n  expected: " << (want ? "\"" + *want + "\"" : "(none)")
            << "\n  actual:   " << (got ? "\"" + *got + "\"" : "(none)") << "\n";
    }
    out << differing << " line(s) differ";
    return out.str();
}

}  // namespace

::testing::AssertionResult matches_golden(const std::string& name, const std::vector<std::string>& lines) {
    std::string actual;
    // Every line gets a newline, the last one too, so split_lines gets the same list back from the
    // file as long as no line contains a newline itself.
    for (const std::string& line : lines) actual += line + "\n";
    // Capturing lines by reference is sound because compare calls the lambda before it returns and
    // does not keep it.
    return compare(name + ".txt", name + ".txt.actual", actual, [&](const std::string& expected) {
        return line_differences(split_lines(expected), lines);
    });
}

::testing::AssertionResult matches_golden_image(const std::string& name) {
    const std::string actual = pbm_image();
    if (actual.empty()) {
        return ::testing::AssertionFailure() << "the screen is not in graphics mode";
    }
    return compare(name + ".pbm", name + ".actual.pbm", actual, [&](const std::string& expected) {
        // Both are 640 x 200 with the same header; compare pixel by pixel.
        const size_t header = actual.size() - CGA_BYTES;
        // The loops below index both pictures with the same offsets, so a reference of another
        // size has to be turned away before any byte of it is read.
        if (expected.size() != actual.size()) return std::string("the reference is not a 640 x 200 PBM");
        int differing = 0;
        // The bounds start inside out, so the first differing pixel sets all four of them.
        int left = 640, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                // A row takes 80 bytes with the leftmost pixel in the top bit: x 13, y 2 is byte 2
                // * 80 + 1 = 161 after the header, mask 0x80 >> 5 = 0x04.
                const size_t at = header + static_cast<size_t>(y * 80 + x / 8);
                const int bit = 0x80 >> (x % 8);
                if ((expected[at] & bit) == (actual[at] & bit)) continue;
                ++differing;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        std::ostringstream out;
        out << differing << " pixel(s) differ within x " << left << ".." << right << ", y " << top << ".."
            << bottom << " ('#' white, the first lines of that area):\n";
        const int from = std::max(0, left - 4);
        // Four pixels of margin on each side, cut at the screen's edges and at 72 columns:
        // differences from x 100 to 300 show 96 to 167, those from 100 to 102 show 96 to 106.
        const int to = std::min({639, right + 4, from + 71});
        auto pixels = [&](const std::string& picture, int y) {
            std::string line;
            for (int x = from; x <= to; ++x) {
                const size_t at = header + static_cast<size_t>(y * 80 + x / 8);
                // PBM's 1 is black, the screen's colour 0.
                line += (picture[at] & (0x80 >> (x % 8))) ? '.' : '#';
            }
            return line;
        };
        // At most six rows are shown, expected above actual, so that a large difference does not
        // flood the test log.
        for (int y = top; y <= std::min(bottom, top + 5); ++y) {
            out << "  y " << y << " expected: " << pixels(expected, y) << "\n"
                << "  y " << y << " actual:   " << pixels(actual, y) << "\n";
        }
        return out.str();
    });
}
