// QUORVEL.EXE's options: the speed of the emulated PC, --help and --version,
// and a calm refusal of anything else.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/hosts/command_line.h"

namespace {

// Feeds made-up command lines to the program's option handling and checks what comes back. read
// turns words into StartOptions, putting a program path in front because a command line starts
// with the program's own name; a null launcher stands for a start without one. answer then lets
// answer_command_line act on those options and collects its status and both output streams as
// text. The tests look at the chosen action first, then at the speed or at the status and texts.
StartOptions read(std::vector<const char*> words, const char* launcher = nullptr) {
    words.insert(words.begin(), "/home/player/.local/share/quorvel/QUORVEL.EXE");
    return read_command_line(static_cast<int>(words.size()), words.data(), launcher);
}

// What answer_command_line writes, to standard output and to standard error.
struct Answer {
    int status;
    std::string out;
    std::string err;
};

std::string contents(std::FILE* file) {
    // The stream stands at its end after the writing, and C also requires a repositioning between
    // writing and reading.
    std::rewind(file);
    std::string text;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Answer answer(const StartOptions& options) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = answer_command_line(options, out, err);
    return {status, contents(out), contents(err)};
}

TEST(CommandLine, SpeedIsTheDosBoxSpeedOfPlayDosUnlessGiven) {
    struct Case {
        std::vector<const char*> words;
        uint32_t cycles;
    };
    // 100 and 1000000 are the ends of the accepted range, and of two --cycles the last one counts:
    // 500 and then max gives CYCLES_MAX.
    const Case cases[] = {
        {{}, CYCLES_DEFAULT},
        {{"--cycles", "3000"}, 3000},
        {{"--cycles=3000"}, 3000},
        {{"--cycles", "max"}, CYCLES_MAX},
        {{"--cycles", "100"}, 100},
        {{"--cycles", "1000000"}, 1000000},
        {{"--cycles", "500", "--cycles", "max"}, CYCLES_MAX},
    };
    for (const Case& c : cases) {
        const StartOptions options = read(c.words);
        EXPECT_EQ(options.action, StartAction::PLAY);
        EXPECT_EQ(options.cycles, c.cycles);
    }
    EXPECT_EQ(CYCLES_DEFAULT, 1200u);
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndSaysWhereHelpIs) {
    // 99 and 1000001 lie one step outside the range. The twenty nines exceed 64 bits, so a number
    // that overflows must be refused, not wrapped into range.
    const std::vector<const char*> refused[] = {
        {"--cycles"},         {"--cycles", "99"},  {"--cycles", "1000001"},
        {"--cycles", "fast"}, {"--cycles", "-5"},  {"--cycles", ""},
        {"--cycles="},        {"--cycles", "12x"}, {"--cycles", "99999999999999999999"},
        {"--level", "3"},     {"QUORVEL.GAM"},
    };
    for (const auto& words : refused) {
        const StartOptions options = read(words);
        EXPECT_EQ(options.action, StartAction::REFUSE) << words.back();
        const Answer said = answer(options);
        EXPECT_EQ(said.status, 2);
        EXPECT_EQ(said.out, "");
        EXPECT_NE(said.err.find("QUORVEL.EXE: "), std::string::npos) << said.err;
        EXPECT_NE(said.err.find("Try 'QUORVEL.EXE --help'"), std::string::npos) << said.err;
    }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndEndWell) {
    // --help wins over the speed before it and over the unknown option after it.
    const StartOptions help = read({"--cycles", "3000", "--help", "--bogus"});
    ASSERT_EQ(help.action, StartAction::SHOW_HELP);
    const Answer helped = answer(help);
    EXPECT_EQ(helped.status, 0);
    EXPECT_EQ(helped.err, "");
    // rfind with position 0 can match at the very start alone, so this tests a prefix.
    EXPECT_EQ(helped.out.rfind("Usage: QUORVEL.EXE [--cycles N|max]\n", 0), 0u) << helped.out;
    for (const char* option : {"--cycles N", "--cycles max", "--help", "--version"})
        EXPECT_NE(helped.out.find(option), std::string::npos) << option;

    const StartOptions version = read({"--version"});
    ASSERT_EQ(version.action, StartAction::SHOW_VERSION);
    const Answer told = answer(version);
    EXPECT_EQ(told.status, 0);
    EXPECT_EQ(told.out.rfind("QUORVEL.EXE (Quorvel) ", 0), 0u) << told.out;
    EXPECT_EQ(told.out.back(), '\n');
}

// Started through the launcher, every answer names the command the player
// typed, and the help says how that command runs the installer.
TEST(CommandLine, AnswersNameTheCommandThePlayerTyped) {
    struct Case {
        const char* launcher;
        const char* usage;
        const char* installer;
        const char* fault;
    };
    // An empty launcher name counts as none, and reversi shows that the name is passed through as
    // given.
    const Case cases[] = {
        {nullptr, "Usage: QUORVEL.EXE ", "./install, beside QUORVEL.EXE,", "QUORVEL.EXE: unknown option"},
        {"", "Usage: QUORVEL.EXE ", "./install, beside QUORVEL.EXE,", "QUORVEL.EXE: unknown option"},
        {"quorvel", "Usage: quorvel ", "'quorvel install' switches", "quorvel: unknown option"},
        {"reversi", "Usage: reversi ", "'reversi install' switches", "reversi: unknown option"},
    };
    for (const Case& c : cases) {
        const Answer helped = answer(read({"--help"}, c.launcher));
        EXPECT_EQ(helped.out.rfind(c.usage, 0), 0u) << helped.out;
        EXPECT_NE(helped.out.find(c.installer), std::string::npos) << helped.out;
        const Answer refused = answer(read({"--level"}, c.launcher));
        EXPECT_EQ(refused.err.rfind(c.fault, 0), 0u) << refused.err;
        // Compares two truth values: with quorvel the file's name must be absent (true == true),
        // with a null or empty launcher it must be present (false == false). The null test comes
        // first so that a null launcher is not dereferenced.
        EXPECT_EQ(answer(read({"--version"}, c.launcher)).out.find("QUORVEL.EXE") == std::string::npos,
                  c.launcher != nullptr && *c.launcher != 0);
    }
}

}  // namespace
