// Any words as a pasted move list: the reader never reads past a word's
// end, and a list it takes gives a record whose transcript it reads back to
// the same record. The input's bytes are the words, each ended by a line
// feed, so the fuzzer can cut and join them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_record.h"
#include "game/transcript.h"

namespace {

std::vector<std::string> words_of(const uint8_t* data, size_t size) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    return words;
}

TranscriptError read(const std::vector<std::string>& words, GameRecord& record) {
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    return read_transcript(pointers.data(), static_cast<int32_t>(pointers.size()), record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> words = words_of(data, size);
    GameRecord record{};
    const TranscriptError error = read(words, record);
    if (error.word >= 0) {
        // The wrong part lies inside its word.
        const std::string& word = words.at(static_cast<size_t>(error.word));
        if (error.at < 0 || error.length < 0 || static_cast<size_t>(error.at + error.length) > word.size())
            std::abort();
        return 0;
    }
    if (error.reason[0] != 0) return 0;
    char text[TRANSCRIPT_SIZE];
    if (!write_transcript(record, text)) std::abort();
    GameRecord again{};
    const TranscriptError back = read({text}, again);
    if (back.word != -1 || back.reason[0] != 0) std::abort();
    if (std::memcmp(record.byte, again.byte, RECORD_SIZE) != 0) std::abort();
    return 0;
}
