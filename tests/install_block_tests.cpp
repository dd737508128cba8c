// The install block: where the installer finds it in an image, that a built
// executable carries exactly one marker, and that the flags an executable
// runs with are the bytes in its file, not ones fixed at build time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_block/install_block.h"
#include "install_harness.h"

namespace fs = std::filesystem;

namespace {

struct FindCase {
    const char* name;
    std::string image;
    int32_t expected;
};

TEST(FindInstallBlock, FirstWholeMarkerWithRoomForBothFlags) {
    const std::string marker = MARKER_TEXT;
    const std::vector<FindCase> cases = {
        {"exactly one block", marker + "nn", 0},
        {"after other bytes", "MZ" + std::string(40, '\0') + marker + "ny" + '\0', 42},
        {"first of two", "ab" + marker + "yy" + '\0' + marker + "nn", 2},
        // A scan that resumed after a partial match would miss this one.
        {"inside a false start", "This is t" + marker + "nn", 9},
        {"repeated first letter", "TT" + marker + "nn", 2},
        {"one flag short", marker + "n", -1},
        {"marker ending the file", "xyz" + marker, -1},
        {"no marker", std::string(500, 'x') + "This is the install strinG nn", -1},
        {"empty", "", -1},
    };
    for (const FindCase& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.image.data());
        EXPECT_EQ(find_install_block(bytes, static_cast<uint32_t>(c.image.size())), c.expected) << c.name;
    }
}

TEST(InstallBlock, ShippedFlagsAreGraphicsAndSilent) {
    const InstallFlags flags = read_install_block();
    EXPECT_EQ(flags.display, FLAG_NO);
    EXPECT_EQ(flags.sound, FLAG_NO);
}

TEST(InstallBlock, BuiltExecutablesHoldExactlyOneShippedBlock) {
    for (const fs::path& executable : {fs::path(probe_program()), built_game()}) {
        const Bytes image = read_bytes(executable);
        const std::vector<size_t> markers = marker_offsets(image);
        ASSERT_EQ(markers.size(), 1u) << executable;
        const size_t at = markers[0] + INSTALL_MARKER_LENGTH;
        ASSERT_LE(at + 3, image.size());
        EXPECT_EQ(image[at], 'n') << executable;
        EXPECT_EQ(image[at + 1], 'n') << executable;
        EXPECT_EQ(image[at + 2], 0) << executable;
    }
}

TEST(InstallBlock, RewrittenFileChangesTheFlagsAtRunTime) {
    struct Case {
        std::string flags;
        const char* runs_with;
    };
    // Anything but "n" counts as yes.
    const std::vector<Case> cases = {
        {"nn", "text_mode=0 sound_on=0\n"},
        {"yn", "text_mode=1 sound_on=0\n"},
        {"ny", "text_mode=0 sound_on=1\n"},
        {"x!", "text_mode=1 sound_on=1\n"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        const fs::path copy = place_game(probe_program(), dir.path);
        Bytes image = read_bytes(copy);
        const size_t at = marker_offsets(image).at(0) + INSTALL_MARKER_LENGTH;
        image[at] = static_cast<uint8_t>(c.flags[0]);
        image[at + 1] = static_cast<uint8_t>(c.flags[1]);
        write_bytes(copy, image);
        const RunResult run = run_program(copy, dir.path);
        EXPECT_EQ(run.exit_code, 0) << c.flags;
        EXPECT_EQ(run.out, c.runs_with) << c.flags;
    }
}

}  // namespace
