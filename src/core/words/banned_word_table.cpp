/*
 * Applies the table's entries to a sentence one after another, each working on what the earlier
 * ones left, so their order affects the result. An entry counts when it is on, its word occurs
 * regardless of case, and its language, country and usage cover the wanted ones.
 */
#include "core/words/banned_word_table.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

using engine::Format;

// The wildcard works on the entry's side only: "all" covers a wanted "ko", but "ko" does not cover
// a wanted "all".
bool Covers(std::string_view field, std::string_view wanted) {
    return engine::EqualsIgnoreCase(field, "all") || engine::EqualsIgnoreCase(field, wanted);
}

// Code points let a position count characters, not UTF-8 bytes.
std::u32string Folded(std::string_view text) {
    return engine::ToUtf32(engine::ToLower(text));
}

/// Searches again from the start, so that "babadd" loses both of its "bad".
std::string ReplaceWord(std::string_view sentence, std::string_view word,
                        std::string_view replacement) {
    std::u32string text = engine::ToUtf32(sentence);
    std::u32string folded = Folded(sentence);
    const std::u32string foldedWord = Folded(word);
    const std::u32string foldedReplacement = Folded(replacement);
    // With the word "bad" and the replacement "bad!", a restart would find the inserted text
    // again, so the search then goes on behind it.
    const bool reinsertsWord = foldedReplacement.find(foldedWord) != text.npos;

    // A replacement and its neighbours can keep forming the word anew, so the restarts are limited.
    std::size_t restarts = reinsertsWord ? 0 : text.size();
    // For "babadd" and an empty replacement, the first hit is at 2 and leaves "bad"; the restart
    // finds that at 0 and leaves nothing.
    for (std::size_t at = folded.find(foldedWord); at != text.npos;) {
        text.replace(at, foldedWord.size(), engine::ToUtf32(replacement));
        // Both strings get the same edit, because positions found in the folded one are used in
        // the other.
        folded.replace(at, foldedWord.size(), foldedReplacement);
        at = folded.find(foldedWord, restarts > 0 ? 0 : at + foldedReplacement.size());
        if (restarts > 0) --restarts;
    }
    return engine::ToUtf8(text);
}

}  // namespace

std::string BannedWordTable::ApplyBannedWordsFilter(std::string sentence,
                                                    std::string_view replacement,
                                                    std::string_view language,
                                                    std::string_view country,
                                                    std::string_view usage) const {
    const engine::World& world = engine::World::Current();
    const auto started = world.WallTime();
    for (const auto& [key, action] : mEntries) {
        const std::vector<std::string> fields = engine::Split(key, '\t');
        // Fewer than four fields make a key unusable, and an empty word would have nothing to
        // search for.
        if (action != "on" || fields.size() < 4 || fields[0].empty()) continue;
        if (!engine::ContainsIgnoreCase(sentence, fields[0])) continue;
        // Logged before the three fields are compared, so a logged word is not necessarily
        // replaced.
        if (m_logger) {
            m_logger(Format("word = {3}, lang = {0}, country = {1}, usage = {2}", fields[1],
                            fields[2], fields[3], fields[0]));
        }
        if (Covers(fields[1], language) && Covers(fields[2], country) && Covers(fields[3], usage)) {
            sentence = ReplaceWord(sentence, fields[0], replacement);
        }
    }
    if (m_logger) {
        m_logger("new sentence = " + sentence);
        m_logger(
            Format("{0:F3} s", std::chrono::duration<double>(world.WallTime() - started).count()));
    }
    return sentence;
}

}  // namespace quillmere::core
