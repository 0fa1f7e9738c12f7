/*
 * Searches by halves for the longest cut that fits, testing each candidate exactly as it would be
 * shown, with its ellipsis.
 */
#include "ui/layout/ellipsis.h"

#include "engine/base/strings.h"

namespace quillmere::ui {
namespace {

/// Leaves out a tag that the cut split, so that it does not show as text.
std::string WithoutOpenTag(std::string text) {
    // A last "<" with no ">" after it is a split tag: "ab <b>cd</" becomes "ab <b>cd".
    const auto open = text.rfind('<');
    if (open != std::string::npos &&
        (text.rfind('>') == std::string::npos || text.rfind('>') < open))
        text.resize(open);
    return text;
}

}  // namespace

std::string CutWithEllipsis(const std::string& whole, bool styled,
                            const std::function<bool(const std::string&)>& fits) {
    const auto cut = [&](int length) {
        std::string part = engine::Utf16Truncate(whole, length);
        if (styled) part = WithoutOpenTag(std::move(part));
        while (!part.empty() && (part.back() == ' ' || part.back() == '\n')) part.pop_back();
        return part + std::string(kEllipsis);
    };
    int fitting = 0;
    // The whole text counts as too long without being asked about, so callers test it first. With
    // 8 units of which 5 fit, the search tries 4, 6 and 5; if nothing fits, the ellipsis stands
    // alone.
    int tooLong = engine::Utf16Length(whole);
    while (tooLong - fitting > 1) {
        const int length = (fitting + tooLong) / 2;
        (fits(cut(length)) ? fitting : tooLong) = length;
    }
    return cut(fitting);
}

}  // namespace quillmere::ui
