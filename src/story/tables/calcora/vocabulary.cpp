/*
 * Finds the function name or operator tag that a text begins with. Words are filed under their
 * first byte, and Add keeps each bucket sorted so that Match can return the first word that fits.
 * The built-in words are registered once and then shared.
 */
#include "story/tables/calcora/vocabulary.h"

#include <algorithm>
#include <utility>

#include "engine/base/strings.h"
#include "story/tables/calcora/exceptions.h"
#include "story/tables/calcora/functions.h"
#include "story/tables/calcora/operators.h"

namespace quillmere::tables::calcora {
namespace {

// Capitals share a bucket with small letters, so one lookup serves both case modes. The cast keeps
// the first byte of a sign such as "÷" from becoming a negative index.
std::size_t Initial(std::string_view text) {
    const char c = text.front();
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

Vocabulary MakeBuiltIn() {
    Vocabulary vocabulary;
    for (const Operator& op : BuiltInOperators()) vocabulary.RegisterOperator(op);
    for (const auto topic : {ConversionAndTextFunctions(), DateFunctions(), MathFunctions(),
                             ChoiceAndListFunctions()}) {
        for (const Function& function : topic) vocabulary.RegisterFunction(function);
    }
    return vocabulary;
}

}  // namespace

const Vocabulary& Vocabulary::BuiltIn() {
    static const Vocabulary kBuiltIn = MakeBuiltIn();
    return kBuiltIn;
}

void Vocabulary::RegisterOperator(const Operator& op) {
    for (const std::string_view tag : op.tags) {
        // An operator with one tag leaves the second empty, and Initial can't take the front of an
        // empty text.
        if (!tag.empty()) Add({.text = tag, .op = &op});
    }
}

void Vocabulary::RegisterFunction(const Function& function) {
    // Match also hits a mere beginning: with "max" registered, "maximum" finds it, and only the
    // comparison of the full texts lets the new name in.
    if (const Word* known = Match(function.name, false); known && known->text == function.name) {
        throw FunctionNameAlreadyRegisteredException(std::string(function.name));
    }
    Add({.text = function.name, .function = &function});
}

void Vocabulary::Add(Word word) {
    std::vector<Word>& words = mByInitial[Initial(word.text)];
    words.push_back(word);
    // Sorted downwards by this pair, so "&&" with (false, 2) stands before "&" with (false, 1).
    // Sorting moves words, so a pointer from Match doesn't survive a later registration.
    std::ranges::stable_sort(words, std::greater(), [](const Word& each) {
        return std::pair(each.function != nullptr, each.text.size());
    });
}

const Vocabulary::Word* Vocabulary::Match(std::string_view text, bool ignoreCase) const {
    for (const Word& word : mByInitial[Initial(text)]) {
        const std::string_view start = text.substr(0, word.text.size());
        if (start == word.text || (ignoreCase && engine::EqualsIgnoreCase(start, word.text))) {
            return &word;
        }
    }
    return nullptr;
}

}  // namespace quillmere::tables::calcora
