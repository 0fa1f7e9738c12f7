/*
 * Keeps a panel from growing taller than its parent allows by shortening the texts inside it. On
 * the vertical pass the fitter has its labels cut first and then sets its own height, capped at
 * the same limit. To cut, it works out how tall the panel would be with every label whole,
 * searches for one common height level, and gives each label either that height or -1 to be shown
 * whole. Each label's cutter keeps the whole text beside the text it last showed, so that it can
 * tell its own output from a new text.
 */
#include "ui/layout/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "ui/layout/ellipsis.h"

namespace quillmere::ui {

using namespace engine;

namespace {

/// Changes of less than this are taken for the rounding of the last pass, so that the panel
/// settles.
constexpr float kSettled = 0.5f;

}  // namespace

QM_COMPONENT(TextCut);

Text& TextCut::Label() const {
    return *GetComponent<Text>();
}

void TextCut::Fetch() {
    const Text& label = Label();
    // The label still holds what the last cut put there. Taking that up as the source would lose
    // the rest of the whole text.
    if (IsCut() && label.GetSourceText() == mShown) return;
    mWhole = label.GetSourceText();
    mStyled = label.ReadsMarkup();
    if (IsCut()) {
        // A new text in a cut label ends the old cut, so the label counts as whole until the next
        // `SetHeight`.
        mHeight = -1;
        SetDirty();
    }
}

float TextCut::Measure(TextGenerator& generator, const std::u16string& text) const {
    const TextSettings settings = Label().GenerationSettings();
    // The division undoes the settings' scale: at a factor of 2, a generated height of 80 counts
    // as 40.
    return generator.PreferredHeight(text, settings) / settings.scaleFactor;
}

float TextCut::WholeHeight() {
    Fetch();
    return Measure(mWholeMeasure, ToUtf16(mWhole));
}

float TextCut::LineHeight() {
    return Measure(mCutMeasure, ToUtf16(kEllipsis));
}

float TextCut::Reported() {
    return mReported >= 0 ? mReported : Label().PreferredHeight();
}

LayoutSizes TextCut::GetLayoutSizes(int axis) {
    if (axis != 1) return {};
    // Recorded so that `CutLabels` can take this label's share out of the panel's height and put
    // the whole text's height in its place.
    mReported = IsCut() ? mHeight : Label().PreferredHeight();
    return {.preferred = IsCut() ? mHeight : -1};
}

void TextCut::Show(const std::string& text) {
    mShown = text;
    if (mStyled) {
        Label().SetStyledText(text);
    } else {
        Label().SetText(text);
    }
}

void TextCut::SetHeight(float height) {
    Fetch();
    if (height < 0) {
        if (!IsCut()) return;
        mHeight = -1;
        Show(mWhole);
        SetDirty();
        return;
    }
    // A cut at 120 that is asked for 120.3 stays as it is. A new text gets past this test, because
    // `Fetch` has already put the height back to -1.
    if (IsCut() && std::abs(height - mHeight) < kSettled) return;

    mHeight = height;
    // The cut is made from the whole text each time, not from the one on show, so a label can also
    // gain lines when the height grows.
    Show(CutWithEllipsis(mWhole, mStyled, [&](const std::string& cut) {
        return Measure(mCutMeasure, ToUtf16(cut)) <= height;
    }));
    SetDirty();
}

QM_COMPONENT(ScreenFitter);

void ScreenFitter::Describe(Schema<ScreenFitter>& s) {
    s.Base<ContentSizeFitter>();
    QM_FIELD(margin);
}

float ScreenFitter::Limit() const {
    const Object* parent = GetObject().RawParent();
    if (!parent) return std::numeric_limits<float>::infinity();
    float height = parent->GetTransform().Size().y;
    // The panel stands in the middle of its parent, which may reach under a notch.
    const Rect onScreen = ScreenRect(*parent);
    const Rect safe = Screen::SafeArea();
    if (onScreen.height > 0 && !safe.IsEmpty()) {
        const float middle = onScreen.Center().y;
        // The panel grows evenly from its middle, so the nearer safe edge decides. A parent of
        // 1000 units covers 2000 pixels with its middle at 1000, and the safe area runs from 0 to
        // 1900: half is 900, the height becomes 2 * 900 * 1000 / 2000 = 900, and a margin of 48
        // leaves 804.
        const float half = std::min(safe.y + safe.height - middle, middle - safe.y);
        height = std::min(height, 2 * half * height / onScreen.height);
    }
    return std::max(height - 2 * margin, 0.0f);
}

float ScreenFitter::SizeAfterFitting(int axis) const {
    const float fitted = ContentSizeFitter::SizeAfterFitting(axis);
    // The cap is still needed after the cuts, since labels go no lower than one line and the other
    // content does not shrink here.
    return axis == 1 ? std::min(fitted, Limit()) : fitted;
}

void ScreenFitter::SetLayout(int axis) {
    if (axis == 1) CutLabels();
    const float size = SizeAfterFitting(axis);
    if (size != GetTransform().Size()[axis]) GetTransform().SetSize(axis, size);
}

std::vector<Ref<Text>> ScreenFitter::ColumnLabels() const {
    std::vector<Ref<Text>> labels;
    for (const Ref<Text>& label : GetObject().GetComponentsInChildren<Text>()) {
        // A text of the game's own is of a known length.
        if (label->HasKeys() || Layout::IsLeftOut(label->GetObject())) continue;
        bool inColumn = true;
        for (const Object* above = label->GetObject().RawParent(); above && above != &GetObject();
             above = above->RawParent()) {
            const auto group = above->GetComponent<LayoutGroup>();
            // A single ancestor without an enabled group, or one left out of the layout, breaks
            // the chain: the label's height then does not add to the panel's.
            inColumn &= group && group->IsEnabled() && !Layout::IsLeftOut(*above);
        }
        if (inColumn) labels.push_back(label);
    }
    return labels;
}

void ScreenFitter::CutLabels() {
    struct Candidate {
        Ref<TextCut> cut;
        float whole = 0;
        float line = 0;
    };
    const float limit = Limit();
    const bool hadCuts = GetObject().GetComponentInChildren<TextCut>().Get() != nullptr;
    // A panel that fits may do so only because of its cuts, so with cutters present the sum is
    // done anyway and can make labels whole again.
    if (!std::isfinite(limit) || (!hadCuts && FittedSize(1) <= limit)) return;

    // The panel's height with every label whole.
    float whole = FittedSize(1);
    std::vector<Candidate> candidates;
    for (const Ref<Text>& label : ColumnLabels()) {
        const Ref<TextCut> cut = label->GetObject().GetOrAddComponent<TextCut>();
        Candidate candidate{cut, cut->WholeHeight(), cut->LineHeight()};
        // With a fitted height of 900, a label that reported 200 and needs 500 brings the sum to
        // 1200.
        whole += candidate.whole - cut->Reported();
        candidates.push_back(candidate);
    }
    const float excess = whole - limit;
    if (excess <= 0) {
        for (const Candidate& candidate : candidates) candidate.cut->SetHeight(-1);
        return;
    }

    // The tallest level that takes enough off the labels above it, none shorter than a line.
    const auto savedAt = [&](float level) {
        float saved = 0;
        for (const Candidate& c : candidates)
            saved += std::max(c.whole - std::max(level, c.line), 0.0f);
        return saved;
    };
    float low = 0;
    float high = 0;
    for (const Candidate& c : candidates) high = std::max(high, c.whole);
    for (int i = 0; i < 40 && high - low > 0.25f; ++i) {
        const float level = (low + high) / 2;
        (savedAt(level) >= excess ? low : high) = level;
    }
    // Rounding down can only save more: 174 in that example. If even single lines save too little,
    // `low` stays 0 and each label taller than a line is cut to one.
    const float level = std::floor(low);
    for (const Candidate& c : candidates) {
        c.cut->SetHeight(c.whole > level ? std::max(level, c.line) : -1);
    }
}

}  // namespace quillmere::ui
