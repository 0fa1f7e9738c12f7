#pragma once

#include <string>

#include "engine/canvas/layout_element.h"
#include "engine/text/text_generator.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::ui {

/// Holds a label at a height that its whole text would overflow, and shows as much of the text as
/// fits there, ending in "…". `ScreenFitter` puts it on the labels of its panel.
class TextCut final : public engine::LayoutComponent, public engine::LayoutSource {
public:
    static void Describe(engine::Schema<TextCut>& s) {}

    /// The height that the label's whole text asks for at its present width.
    float WholeHeight();
    /// The height of a line of it, which is as short as a cut goes.
    float LineHeight();
    /// What the label asked its group for in the last layout pass.
    float Reported();
    /// Cuts the text to that height, or shows it whole again for a negative one.
    void SetHeight(float height);
    bool IsCut() const { return mHeight >= 0; }

    engine::LayoutSizes GetLayoutSizes(int axis) override;
    int LayoutPriority() const override { return 2; }

private:
    engine::Text& Label() const;
    /// Takes up a text that was given to the label since the last cut.
    void Fetch();
    float Measure(engine::TextGenerator& generator, const std::u16string& text) const;
    void Show(const std::string& text);

    std::string mWhole;
    /// What the cut showed, which tells a new text from its own.
    std::string mShown;
    bool mStyled = false;
    float mHeight = -1;
    /// Negative before the first pass that asked it.
    float mReported = -1;
    engine::TextGenerator mWholeMeasure;
    engine::TextGenerator mCutMeasure;
};

/// Fits a popup's panel to its content, as a vertical `ContentSizeFitter` does, but no taller than
/// its parent less `margin` above and below. Past that, the longest labels in its column give up
/// lines, ending in "…", so that however long a text it is given, its buttons stay on the screen.
class ScreenFitter final : public engine::ContentSizeFitter {
public:
    static void Describe(engine::Schema<ScreenFitter>& s);

    void SetLayout(int axis) override;
    float SizeAfterFitting(int axis) const override;

private:
    /// The tallest that the panel may be; infinite without a parent.
    float Limit() const;
    /// Its labels whose height runs up through the groups to the panel's own.
    std::vector<engine::Ref<engine::Text>> ColumnLabels() const;
    void CutLabels();

    float margin = 48;
};

}  // namespace quillmere::ui
