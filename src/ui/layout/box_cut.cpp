#include "ui/layout/box_cut.h"

#include <cmath>

#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "ui/layout/ellipsis.h"

namespace quillmere::ui {

using namespace engine;

namespace {

/// Rounding of the layout, which is no overflow.
constexpr float kSlack = 1;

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

    Show(CutWithEllipsis(mWhole, mStyled, [&](const std::string& cut) { return Fits(cut); }));
}

}  // namespace quillmere::ui
