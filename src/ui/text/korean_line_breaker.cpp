#include "ui/text/korean_line_breaker.h"

#include <cmath>

namespace quillmere::ui {
namespace {

constexpr std::u16string_view kPunctuation = u"!\"',.?~:";
/// In pixels. A box of exactly the preferred width must hold the text despite rounding errors.
constexpr float kSlack = 0.01f;

/// Copies a text into its layout form, one break at a time.
class LayoutWriter {
public:
    explicit LayoutWriter(std::u16string_view source) : mSource(source) {}

    void BreakBefore(int index) {
        CopyUpTo(index);
        mLayout.text += u'\n';
        mLayout.sources.push_back(-1);
    }
    void BreakInPlaceOf(int index) {
        CopyUpTo(index + 1);
        mLayout.text.back() = u'\n';
    }
    LayoutText EndAt(int index) {
        CopyUpTo(index);
        if (!mLayout.sources.empty() && mLayout.sources.back() < 0) {
            mLayout.text.pop_back();
            mLayout.sources.pop_back();
        }
        return std::move(mLayout);
    }

private:
    void CopyUpTo(int end) {
        for (; mCopied < end; ++mCopied) {
            mLayout.text += mSource[mCopied];
            mLayout.sources.push_back(mCopied);
        }
    }

    std::u16string_view mSource;
    int mCopied = 0;
    LayoutText mLayout;
};

/// Preferred widths leave such blanks out, so breaking at one would add an empty line to a bubble.
bool OnlyBlanksRemainInLine(std::u16string_view text,
                            std::span<const engine::TextGenerator::Character> characters,
                            std::size_t from) {
    for (std::size_t i = from; i < text.size() && text[i] != u'\n'; ++i) {
        if (text[i] != u' ' && characters[i].advance != 0) return false;
    }
    return true;
}

}  // namespace

LayoutText LayoutText::Unchanged(std::u16string_view text) {
    return LayoutWriter(text).EndAt(static_cast<int>(text.size()));
}

LayoutText BreakAtAnyCharacter(std::u16string_view text,
                               std::span<const engine::TextGenerator::Character> characters,
                               float left, float right, LineFeedException exception) {
    const int count = static_cast<int>(text.size());
    LayoutWriter writer(text);
    int lineStart = -1;
    int lastFit = 0;
    // Only one mark may hang past the edge.
    bool markIsHanging = false;

    for (int i = 0; i < count; ++i) {
        if (text[i] == u'\n') lineStart = -1;
        if (characters[i].advance == 0) continue;
        if (lineStart < 0) lineStart = i;

        const float width =
            characters[i].cursor.x + characters[i].advance - characters[lineStart].cursor.x;
        if (std::nearbyint(left + width - kSlack) <= std::nearbyint(right)) {
            lastFit = i;
            continue;
        }

        const bool isMark = !markIsHanging && kPunctuation.find(text[i]) != kPunctuation.npos;
        markIsHanging = isMark && exception == LineFeedException::Allow;
        if (markIsHanging) continue;
        if (i == lineStart) return writer.EndAt(i);

        if (text[i] == u' ') {
            if (OnlyBlanksRemainInLine(text, characters, i)) continue;
            writer.BreakInPlaceOf(i);
        } else {
            // A character that starts its line stays there: moving it down would never end.
            const bool drops =
                isMark && exception == LineFeedException::Drop && lastFit > lineStart;
            const int next = drops ? lastFit : i;
            writer.BreakBefore(next);
            i = next - 1;
        }
        lineStart = -1;
    }
    return writer.EndAt(count);
}

}  // namespace quillmere::ui
