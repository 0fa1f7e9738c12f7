/*
 * Turns a label's fields into textured quads and adds them to the draw list. `GetText` supplies
 * the translated string and `GenerationSettings` the style and box; both go to one
 * `TextGenerator`, which measuring and drawing share. Its results are in pixels, so sizes and
 * vertices are divided by the canvas scale to get label units. Setters mark mesh and layout dirty,
 * and `Emit` does the same once the canvas scale differs from the one the mesh was built for.
 */
#include "engine/text/text.h"

#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw_state.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/localizer.h"

namespace quillmere::engine {

QM_COMPONENT(Text);

void Text::Describe(Schema<Text>& s) {
    s.Base<Graphic>();
    s.Field("text", &Text::mText);
    s.Field("localize", &Text::mLocalize);
    s.Field("styled", &Text::mStyled);
    s.Field("font", &Text::mFont);
    s.Field("fontSize", &Text::mFontSize);
    s.Field("fontStyle", &Text::mFontStyle);
    s.Field("alignment", &Text::mAlignment);
    s.Field("lineSpacing", &Text::mLineSpacing);
    s.Field("richText", &Text::mRichText);
    s.Field("horizontalOverflow", &Text::mHorizontalOverflow);
    s.Field("verticalOverflow", &Text::mVerticalOverflow);
    s.Field("bestFit", &Text::mBestFit);
    s.Field("minFontSize", &Text::mMinFontSize);
    s.Field("maxFontSize", &Text::mMaxFontSize);
}

bool Text::HasKeys() const {
    return mLocalize && Contains(mText, '{');
}

// The translation is kept until the source text or the localizer's revision changes. The reference
// points into the label, so a later call may change the string behind it.
const std::string& Text::GetText() const {
    if (!HasKeys()) return mText;
    const Localizer& localizer = Localizer::Current();
    if (mTranslation.revision != localizer.Revision() || mTranslation.source != mText) {
        mTranslation = {mText, localizer.Revision(), localizer.Translate(mText)};
    }
    return mTranslation.text;
}

void Text::Assign(std::string_view text, bool localize, bool styled) {
    if (text == mText && localize == mLocalize && styled == mStyled) return;
    mText = text;
    mLocalize = localize;
    mStyled = styled;
    SetAllDirty();
}

void Text::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    SetAllDirty();
}

// A new parent can mean another canvas, so the cached root is dropped here and looked up again on
// its next use.
void Text::OnParentChanged() {
    Graphic::OnParentChanged();
    mRootCanvas = nullptr;
}

const Canvas* Text::RootCanvas() const {
    if (!mRootCanvas) {
        if (const Ref<Canvas> canvas = GetCanvas()) mRootCanvas = canvas->Root();
    }
    return mRootCanvas.Get();
}

// Falls back to 1 for a zero, negative, infinite or NaN scale, because preferred sizes are divided
// by this value.
float Text::PixelsPerUnit() const {
    const float scale = RootCanvas() ? RootCanvas()->ScaleFactor() : 1;
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

TextSettings Text::GenerationSettings() const {
    return {.font = mFont,
            .fontSize = mFontSize,
            .fontStyle = mFontStyle,
            .color = GetColor(),
            .lineSpacing = mLineSpacing,
            .richText = ReadsMarkup(),
            .alignment = mAlignment,
            .horizontalOverflow = mHorizontalOverflow,
            .verticalOverflow = mVerticalOverflow,
            .bestFit = mBestFit,
            .minFontSize = mMinFontSize,
            .maxFontSize = mMaxFontSize,
            .extents = GetTransform().Size(),
            .pivot = GetTransform().Pivot(),
            .scaleFactor = PixelsPerUnit()};
}

// The generator measures in pixels: 150 pixels at a scale of 1.5 are 100 label units.
float Text::PreferredWidth() {
    const TextSettings settings = GenerationSettings();
    return mGenerator.PreferredWidth(ToUtf16(GetText()), settings) / settings.scaleFactor;
}

float Text::PreferredHeight() {
    const TextSettings settings = GenerationSettings();
    return mGenerator.PreferredHeight(ToUtf16(GetText()), settings) / settings.scaleFactor;
}

LayoutSizes Text::GetLayoutSizes(int axis) {
    return {.min = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight()};
}

TextGenerator& Text::Generate() {
    mGenerator.Populate(ToUtf16(GetText()), GenerationSettings());
    return mGenerator;
}

// Stores the texture and scale along with the glyphs they belong to: `PopulateMesh` divides by
// that scale, and `Emit` compares it with the current one.
const TextGenerator::Glyphs& Text::UseGlyphs() {
    const TextGenerator::Glyphs& glyphs = Generate().GetGlyphs();
    mTexture = glyphs.texture;
    mMeshScale = PixelsPerUnit();
    return glyphs;
}

void Text::PopulateMesh(Mesh& mesh) {
    const std::vector<Vertex>& corners = UseGlyphs().vertices;
    for (std::size_t i = 0; i < corners.size(); i += 4) {
        mesh.AddQuad(corners[i], corners[i + 1], corners[i + 2], corners[i + 3]);
    }
    for (Vertex& vertex : mesh.vertices) vertex.position /= mMeshScale;
}

void Text::SetMarks(const std::vector<Rect>& marks) {
    if (marks.empty() && mMarks.Empty()) return;
    mMarks.Clear();
    for (const Rect& mark : marks) mMarks.AddQuad(mark, {0, 0, 1, 1}, Color32::From(GetColor()));
    World::MarkChanged();
}

/// Glyphs stand on whole pixels from the pivot, so they are sharp once the pivot is on one too.
DrawState Text::AlignedToPixels(DrawState state) const {
    if (!RootCanvas()) return state;
    const Affine toScreen = RootCanvas()->WorldToScreen();
    const Affine placed = toScreen * state.Place(GetTransform().LocalToWorld());
    // An upright label at the mesh's own scale has (mMeshScale, 0) as its first axis; for any
    // other the state goes back unchanged.
    const bool isScaledOrTurned = glm::distance(placed.axisX, Vec2(mMeshScale, 0)) > 1e-3f;
    if (isScaledOrTurned) return state;

    // A centred pivot often lies halfway between two pixels; the bias keeps it from flickering.
    const Vec2 pixel = glm::floor(placed.origin + 0.51f);
    state.shift = state.Place({});
    // The step to the whole pixel is measured on screen, so it is taken back through the canvas's
    // inverse as a direction. An origin at 10.3 moves to 10, one at 10.5 to 11.
    state.shift->origin += toScreen.Inverse().Vector(pixel - placed.origin);
    return state;
}

void Text::Emit(DrawList& list, const DrawState& state) {
    // A mesh scale of 0 means that no glyphs were used yet, so there is nothing outdated to renew.
    if (mMeshScale != 0 && mMeshScale != PixelsPerUnit()) SetAllDirty();
    if (GetMesh().Empty() && mMarks.Empty()) return;

    const DrawState aligned = AlignedToPixels(state);
    Graphic::Emit(list, aligned);
    if (mMarks.Empty()) return;

    // The marks are added after the glyphs and with the same aligned state, so they lie on top and
    // keep their place relative to the text.
    DrawItem marks = MakeItem(aligned);
    marks.mesh = &mMarks;
    marks.texture = nullptr;
    list.Add(marks);
}

}  // namespace quillmere::engine
