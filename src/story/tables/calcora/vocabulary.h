#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillmere::tables::calcora {

struct Function;
struct Operator;

/// The function names and operator tags, indexed by first letter. What is registered must outlive
/// the vocabulary.
class Vocabulary {
public:
    struct Word {
        std::string_view text;
        const Function* function = nullptr;
        const Operator* op = nullptr;
    };

    static const Vocabulary& BuiltIn();

    void RegisterOperator(const Operator& op);
    void RegisterFunction(const Function& function);

    /// The word that the (non-empty) text starts with, or null. Functions come before operators,
    /// and longer words before shorter ones.
    const Word* Match(std::string_view text, bool ignoreCase) const;

private:
    void Add(Word word);

    std::array<std::vector<Word>, 256> mByInitial;
};

}  // namespace quillmere::tables::calcora
