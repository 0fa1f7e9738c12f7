#include "ui/layout/box_cut.h"

#include <cmath>

#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"

namespace quillmere::ui {

using namespace engine;

namespace {

constexpr std::string_view kEllipsis = "…";
/// Rounding of the layout, which is no overflow.
constexpr float kSlack = 1;

/// Leaves out a tag that the cut split, so that it does not show as text.
std::string WithoutOpenTag(std::string text) {
    const auto open = text.rfind('<');
    if (open != std::string::npos &&
        (text.rfind('>') == std::string::npos || text.rfind('>') < open))
        text.resize(open);
    return text;
}

}  // namespace

QM_COMPONENT(BoxCut);

void BoxCut::Describe(Schema<BoxCut>& s) {
    QM_FIELD(lines);
}

Text& BoxCut::Label() const {
    return *GetComponent<Text>();
}

bool BoxCut::Fits(const std::string& text) {
    const Text& label = Label();
    TextSettings settings = label.GenerationSettings();
    // A label that shrinks its text to fit may go down to its smallest size first.
    if (settings.bestFit) settings.fontSize = settings.minFontSize;
    const std::u16string wide = ToUtf16(text);
    const Vec2 size = GetTransform().Size();
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow) {
        return mMeasure.PreferredWidth(wide, settings) / settings.scaleFactor <= size.x + kSlack;
    }
    const float height = mMeasure.PreferredHeight(wide, settings) / settings.scaleFactor;
    if (lines <= 0) return height <= size.y + kSlack;
    const float line =
        mMeasure.PreferredHeight(ToUtf16(kEllipsis), settings) / settings.scaleFactor;
    return height <= line * static_cast<float>(lines) + kSlack;
}

void BoxCut::Show(const std::string& text) {
    mShown = text;
    if (mStyled) {
        Label().SetStyledText(text);
    } else {
        Label().SetText(text);
    }
}

void BoxCut::Fit() {
    Text& label = Label();
    const bool newText = label.GetSourceText() != mShown;
    const Vec2 size = GetTransform().Size();
    if (!newText && size == mSize) return;
    if (newText) {
        mWhole = label.GetSourceText();
        mShown = mWhole;
        mStyled = label.ReadsMarkup();
    }
    mSize = size;
    // A key of the game's own texts is translated, and the translation is the game's to fit.
    if (label.HasKeys() || mWhole.empty() || size.x <= 0) return;
    if (Fits(mWhole)) {
        if (mShown != mWhole) Show(mWhole);
        return;
    }

    // The longest beginning of the text that fits with the ellipsis after it.
    const auto cut = [&](int length) {
        std::string part = Utf16Truncate(mWhole, length);
        if (mStyled) part = WithoutOpenTag(std::move(part));
        while (!part.empty() && (part.back() == ' ' || part.back() == '\n')) part.pop_back();
        return part + std::string(kEllipsis);
    };
    int fits = 0;
    int tooLong = Utf16Length(mWhole);
    while (tooLong - fits > 1) {
        const int length = (fits + tooLong) / 2;
        (Fits(cut(length)) ? fits : tooLong) = length;
    }
    Show(cut(fits));
}

}  // namespace quillmere::ui
