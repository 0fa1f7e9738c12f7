#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/text/text_generator.h"

namespace quillmere::engine {

/// A label. The "{keys}" in the text that its template gives it show translated, and a rich one
/// draws that text's markup as style.
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(Schema<Text>& s);

    /// What it shows, with its markup.
    const std::string& GetText() const;
    /// The same before translation.
    const std::string& GetSourceText() const { return mText; }
    /// Shows the text as it stands: neither its "{keys}" nor its markup are read, so that a name
    /// or a message from the server shows as it was written.
    void SetText(std::string_view text) { Assign(text, false, false); }
    /// A text of the game's own that code builds, with its markup read and no key translated.
    /// A value from outside goes in escaped:
    /// `SetStyledText(Format("<color=#F77BFA>{0}</color>", EscapeMarkup(name)))`.
    void SetStyledText(std::string_view text) { Assign(text, false, true); }
    /// Shows it as a template's would be, keys and markup read: `SetLocalizedText("{ok}")`.
    void SetLocalizedText(std::string_view text) { Assign(text, true, true); }
    /// Whether its text follows the language.
    bool HasKeys() const;

    const Font& GetFont() const { return mFont; }
    void SetFont(Font font) { Change(mFont, font); }
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { Change(mFontSize, size); }
    FontStyle GetFontStyle() const { return mFontStyle; }
    void SetFontStyle(FontStyle style) { Change(mFontStyle, style); }
    Alignment GetAlignment() const { return mAlignment; }
    void SetAlignment(Alignment alignment) { Change(mAlignment, alignment); }
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing) { Change(mLineSpacing, spacing); }
    bool IsRichText() const { return mRichText; }
    void SetRichText(bool rich) { Change(mRichText, rich); }
    /// Whether its markup is drawn as style: on a rich label, unless the text was set as it stands.
    virtual bool ReadsMarkup() const { return mRichText && mStyled; }
    HorizontalWrapMode HorizontalOverflow() const { return mHorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { Change(mHorizontalOverflow, mode); }
    VerticalWrapMode VerticalOverflow() const { return mVerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { Change(mVerticalOverflow, mode); }
    bool UsesBestFit() const { return mBestFit; }
    void SetBestFit(bool bestFit) { Change(mBestFit, bestFit); }

    /// The width without wrapping, and the height at the present width. They work while hidden.
    virtual float PreferredWidth();
    virtual float PreferredHeight();
    LayoutSizes GetLayoutSizes(int axis) override;

    /// The canvas's scale factor, 1 without a canvas: glyphs are rasterised for it.
    float PixelsPerUnit() const;
    /// For a box of the label's present size.
    TextSettings GenerationSettings() const;
    /// The layout of what it shows.
    virtual TextGenerator& Generate();

    /// Bars in the label's space and colour that are drawn over it: a caret, an underline.
    void SetMarks(const std::vector<Rect>& marks);

    void SetAllDirty();
    Texture* MainTexture() const override { return mTexture.get(); }
    void Emit(DrawList& list, const DrawState& state) override;
    void OnFieldsChanged() override;

protected:
    void PopulateMesh(Mesh& mesh) override;
    void OnParentChanged() override;

    /// For a mesh of a subclass's own: `Generate`'s glyphs, whose texture the label then draws
    /// with.
    const TextGenerator::Glyphs& UseGlyphs();

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetAllDirty();
    }

private:
    void Assign(std::string_view text, bool localize, bool styled);
    const Canvas* RootCanvas() const;
    DrawState AlignedToPixels(DrawState state) const;

    std::string mText;
    bool mLocalize = true;
    bool mStyled = true;
    Font mFont;
    int mFontSize = 28;
    FontStyle mFontStyle = FontStyle::Normal;
    Alignment mAlignment = Alignment::UpperLeft;
    float mLineSpacing = 1;
    bool mRichText = true;
    HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Overflow;
    bool mBestFit = false;
    int mMinFontSize = 12;
    int mMaxFontSize = 0;

    struct Translation {
        std::string source;
        int revision = -1;
        std::string text;
    };
    mutable Translation mTranslation;
    mutable Ref<const Canvas> mRootCanvas;

    TextGenerator mGenerator;
    std::shared_ptr<Texture> mTexture;
    /// The pixels per unit that the mesh was built for; 0 before the first.
    float mMeshScale = 0;
    Mesh mMarks;
};

}  // namespace quillmere::engine
