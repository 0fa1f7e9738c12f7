#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/text/text_generator.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::ui {

/// Keeps its label's text inside the label's box, for a label of a fixed size that shows what the
/// server sends: a text that would run past the box shows as much of itself as fits, ending in
/// "…". A label that wraps is cut at its height, or at `lines` lines when a layout gives it the
/// height that it asks for; one that does not wrap is cut at its width.
class BoxCut final : public engine::Component {
public:
    static void Describe(engine::Schema<BoxCut>& s);

    void OnLateUpdate() override { Fit(); }
    void OnRectChanged() override { Fit(); }

    /// Whether it shows less than the whole text.
    bool IsCut() const { return mShown != mWhole; }

private:
    engine::Text& Label() const;
    void Fit();
    bool Fits(const std::string& text);
    void Show(const std::string& text);

    int lines = 0;

    std::string mWhole;
    /// What it showed last, which tells a new text from its own.
    std::string mShown;
    bool mStyled = false;
    engine::Vec2 mSize{-1};
    engine::TextGenerator mMeasure;
};

}  // namespace quillmere::ui
