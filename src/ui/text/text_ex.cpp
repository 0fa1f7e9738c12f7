/*
 * The label's text passes through three forms: Refined() separates tags from counted characters,
 * BreakLines() inserts line feeds where Korean may break anywhere, and Generate() lays the result
 * out for display. PopulateMesh() follows the glyphs back through BodyIndexAt() to the counted
 * characters, draws those below the visible length and shades them. Typing merely moves that
 * length, so it needs no new layout. Newly shown characters enter characterFaders, which a task
 * advances frame by frame until they are opaque.
 */
#include "ui/text/text_ex.h"

#include "engine/canvas/layout_element.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {
namespace {

using engine::HorizontalWrapMode;
using engine::TextSettings;

bool IsKoreanService() {
    return TextTranslator::CurrentLanguage() == engine::SystemLanguage::Korean;
}

}  // namespace

QM_COMPONENT(TextEx);

void TextEx::Describe(engine::Schema<TextEx>& s) {
    s.Base<Text>();
    QM_FIELD(useGradation);
    QM_FIELD(gradationColors);
    QM_FIELD(visualizeFadeDuration);
    QM_FIELD(useVisualizeFader);
    QM_FIELD(visibleTextLength);
    QM_FIELD(useWordbreak);
    QM_FIELD(lineFeedException);
    QM_FIELD(useSizeCap);
    QM_FIELD(maxSize);
    QM_FIELD(useGlobalFont);
    QM_FIELD(defaultFontStyle);
    QM_FIELD(indexForSizeTable);
}

void TextEx::OnStart() {
    const auto manager = useGlobalFont ? TextExManager::instance() : nullptr;
    const TextExLanguageProperty* property = manager ? manager->CurrentLanguageProperty() : nullptr;
    // Without a manager or a property for the language, the label keeps its own font, size and
    // breaking.
    if (!property) return;

    // Replaces the value that the label was set up with.
    SetUseWordbreak(property->useWordbreak);
    const TextExFontStyleProperty& style = defaultFontStyle == TextExDefaultFontStyle::Bold
                                               ? property->styleBold
                                               : property->styleRegular;
    if (style.font) SetFont(*style.font);
    if (style.sizes.empty()) return;
    const int last = static_cast<int>(style.sizes.size()) - 1;
    // An index past the table takes the nearest entry: 5 with three sizes gives the third.
    SetFontSize(style.sizes[std::clamp(indexForSizeTable, 0, last)]);
}

void TextEx::OnEnable() {
    // Refined() compares text and tag reading but not the language. Dropping the source makes it
    // read the language again, in case that changed while the label was disabled.
    mSource.reset();
    Text::OnEnable();
    // Characters revealed while the label was inactive have faders but no task yet.
    activateTextFader();
}

void TextEx::OnDisable() {
    ClearFaders();
    Text::OnDisable();
}

void TextEx::SetUseGradation(bool use) {
    if (std::exchange(useGradation, use) != use) SetVerticesDirty();
}

std::vector<engine::Color>& TextEx::GradationColors() {
    SetVerticesDirty();
    // Gives callers four corners to write to, whatever number was stored.
    gradationColors.resize(4);
    return gradationColors;
}

bool TextEx::UseWordbreak() const {
    return useWordbreak && IsKoreanService();
}

void TextEx::SetMaxSize(engine::Vec2 size) {
    // The limit is on the squared distance, so changes shorter than 0.00001 are ignored.
    if (glm::dot(size - maxSize, size - maxSize) < 1e-10f) return;
    maxSize = size;
    if (GetComponentInParent<engine::ContentSizeFitter>()) GetTransform().SetSizeDelta(size);
    SetAllDirty();
}

// ---- Layout

const RefinedText& TextEx::Refined() const {
    if (!mSource || mSource->text != GetText() || mSource->readTags != IsRichText()) {
        mSource = {GetText(), IsRichText(), IsKoreanService()};
        mRefined = ui::RefinedText::From(mSource->text, mSource->readTags);
        // The layout key does not contain the text. Without this reset a new text with equal
        // settings would keep the old lines.
        mLayoutKey.reset();
    }
    return mRefined;
}

bool TextEx::BreaksAtAnyCharacter() const {
    // Called for its effect: it fills mSource, which the next line reads.
    Refined();
    return useWordbreak && mSource->isKoreanService;
}

// Works in mUnbroken, whose earlier contents are lost once the early return is passed. Returning
// the text unchanged leaves any wrapping to the generator that receives it.
LayoutText TextEx::BreakLines(TextSettings settings, ExceptionType exception) {
    const std::u16string& richText = Refined().richText;
    if (!BreaksAtAnyCharacter() || HorizontalOverflow() == HorizontalWrapMode::Overflow) {
        return LayoutText::Unchanged(richText);
    }
    if (settings.bestFit) {
        // The size at which whole words fit leaves room enough for lines broken anywhere.
        settings.horizontalOverflow = HorizontalWrapMode::Wrap;
        mUnbroken.Populate(richText, settings);
        settings.fontSize = mUnbroken.FontSizeUsed();
        settings.bestFit = false;
    }
    // Extents are in units and character positions in pixels. A width of 200 pixels with a pivot
    // of 0.5 gives edges at -100 and 100.
    const float width = settings.extents.x * settings.scaleFactor;
    const float left = -width * settings.pivot.x;

    // With no bounds nothing wraps, whichever overflow mode is set, and the line starts at the
    // left as BreakAtAnyCharacter expects.
    settings.extents = engine::Vec2(TextSettings::kUnbounded);
    settings.alignment = engine::Alignment::UpperLeft;
    mUnbroken.Populate(richText, settings);
    return BreakAtAnyCharacter(richText, mUnbroken.Characters(), left, left + width, exception);
}

engine::TextGenerator& TextEx::Generate() {
    TextSettings settings = GenerationSettings();
    // This call must come before the key is compared, because it refines a changed text and
    // thereby clears the old key. Lines broken here are set to overflow, or the generator would
    // wrap them a second time.
    settings.horizontalOverflow =
        BreaksAtAnyCharacter() ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap;
    const LayoutKey key{settings, lineFeedException, HorizontalOverflow()};
    if (key == mLayoutKey) return mDisplay;

    mLayout = BreakLines(settings, lineFeedException);
    // The texts differ only if BreakLines got past its early return, so mUnbroken holds the size
    // that it has just used.
    if (settings.bestFit && mLayout.text != mRefined.richText) {
        // Keeps the size that the lines were broken for; a hanging mark must not shrink it.
        settings.minFontSize = settings.maxFontSize = mUnbroken.FontSizeUsed();
    }
    mDisplay.Populate(mLayout.text, settings);
    mLayoutKey = key;
    return mDisplay;
}

int TextEx::BodyIndexAt(int layoutIndex) const {
    // Two steps: from the layout to the unit of richText, then to the body character. The indices
    // belong to the layout that Generate() made last.
    const int source = mLayout.sources[layoutIndex];
    return source < 0 ? -1 : mRefined.bodyIndices[source];
}

int TextEx::InternalVisibleTextLength() {
    // Searches backwards past tags and inserted line feeds. If the last character with a place has
    // index 11, the length is 12.
    for (int i = Generate().Lines().back().end - 1; i >= 0; --i) {
        if (BodyIndexAt(i) >= 0) return BodyIndexAt(i) + 1;
    }
    return 0;
}

float TextEx::PreferredWidth() {
    TextSettings settings = GenerationSettings();
    const std::u16string& richText = Refined().richText;
    if (!useSizeCap || maxSize.x <= 0) {
        return mUnbroken.PreferredWidth(richText, settings) / settings.scaleFactor;
    }

    // A bubble hugs its widest wrapped line, and leaves no room for a hanging mark.
    settings.extents = {maxSize.x, maxSize.y > 0 ? maxSize.y : TextSettings::kUnbounded};
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    mUnbroken.Populate(richText, settings);
    // Read before BreakLines, which may fill mUnbroken again.
    settings.extents.x = std::min(mUnbroken.Extents().x / settings.scaleFactor, maxSize.x);
    const LayoutText layout = BreakLines(settings, ExceptionType::None);
    return std::min(mMeasuring.PreferredWidth(layout.text, settings) / settings.scaleFactor,
                    settings.extents.x);
}

float TextEx::PreferredHeight() {
    TextSettings settings = GenerationSettings();
    settings.extents.y = TextSettings::kUnbounded;
    // The width cap applies here only together with a height cap.
    const bool isCapped = useSizeCap && maxSize.y > 0;
    if (isCapped) {
        if (maxSize.x > 0) settings.extents.x = std::min(settings.extents.x, maxSize.x);
        settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    }
    // Comes after the capped case, so that its wrapping does not apply to lines that BreakLines
    // breaks itself.
    if (BreaksAtAnyCharacter()) settings.horizontalOverflow = HorizontalWrapMode::Overflow;

    const LayoutText layout = BreakLines(settings, lineFeedException);
    const float height = mMeasuring.PreferredHeight(layout.text, settings) / settings.scaleFactor;
    // The text is measured at unbounded height and cut afterwards: 240 under a cap of 200 gives
    // 200.
    return isCapped ? std::min(height, maxSize.y) : height;
}

// ---- Mesh

void TextEx::PopulateMesh(engine::Mesh& mesh) {
    const engine::TextGenerator::Glyphs& glyphs = UseGlyphs();
    const float unitsPerPixel = 1 / PixelsPerUnit();
    for (std::size_t glyph = 0; glyph < glyphs.characters.size(); ++glyph) {
        const int bodyIndex = BodyIndexAt(glyphs.characters[glyph]);
        // Body indices rise along the text, so nothing after this glyph can be visible.
        if (bodyIndex >= visibleTextLength) break;
        if (bodyIndex < 0) continue;

        std::array<engine::Vertex, 4> quad;
        std::copy_n(&glyphs.vertices[glyph * 4], 4, quad.begin());
        for (engine::Vertex& vertex : quad) vertex.position *= unitsPerPixel;
        Shade(quad, bodyIndex);
        mesh.AddQuad(quad[0], quad[1], quad[2], quad[3]);
    }
}

void TextEx::Shade(std::span<engine::Vertex, 4> quad, int bodyIndex) const {
    // Gradation overwrites the vertex colours, so it has to come before the fade, which scales the
    // alpha it finds: 200 at a progress of 0.25 becomes 50.
    if (useGradation) {
        const engine::Color base =
            mRefined.bodyTextCharacters[bodyIndex].color.value_or(GetColor());
        for (std::size_t v = 0; v < std::min(quad.size(), gradationColors.size()); ++v) {
            quad[v].color = engine::Color32::From(base * gradationColors[v]);
        }
    }
    if (const auto fader = characterFaders.find(bodyIndex); fader != characterFaders.end()) {
        for (engine::Vertex& vertex : quad) {
            vertex.color.a =
                static_cast<std::uint8_t>(std::nearbyint(fader->second * vertex.color.a));
        }
    }
}

// ---- Typing

void TextEx::SetVisibleTextLength(int length) {
    length = std::clamp(length, 0, kAll);
    if (length == visibleTextLength) return;
    if (useVisualizeFader) {
        // Going back drops the faders of hidden characters, so they start from 0 when shown again.
        characterFaders.erase(characterFaders.lower_bound(length), characterFaders.end());
        // Limits kAll to the real text, or the map would grow to thousands of entries. Going from
        // 3 to 6 adds 3, 4 and 5; earlier characters keep their progress.
        const int end = std::min(length, RefinedLength());
        for (int index = visibleTextLength; index < end; ++index) characterFaders[index] = 0;
        activateTextFader();
    }
    visibleTextLength = length;
    SetVerticesDirty();
}

engine::Task<> TextEx::AnimateType(float interval, int startCount, int endCount) {
    if (interval > 0) {
        co_await animateType(interval, startCount, endCount, nullptr);
    } else {
        SetVisibleTextLength(endCount);
    }
}

void TextEx::AnimateType(int startCount, int endCount, float delay,
                         std::function<void(bool)> callbackOrNull) {
    if (delay > 0) {
        StartTask(animateType(delay, startCount, endCount, std::move(callbackOrNull)));
    } else {
        SetVisibleTextLength(endCount);
    }
}

engine::Task<> TextEx::animateType(float interval, int startLength, int endLength,
                                   std::function<void(bool)> callbackOrNull) {
    // The duration is derived from this end, so kAll must shrink to the text's length first. The
    // end stays fixed if the text changes during typing.
    const int end = std::min(endLength, RefinedLength());
    const int start = std::min(std::clamp(startLength, 0, kAll), end);
    SetVisibleTextLength(start);

    const float duration = interval * (end - start);
    for (float time = 0; time < duration; time += engine::GetTime().delta) {
        co_await engine::EndOfFrame();
        // At 0.1 seconds a character, 20 characters take 2 seconds; after 0.5 seconds 5 are shown.
        const float count = start + (end - start) * engine::Clamp01(time / duration);
        SetVisibleTextLength(static_cast<int>(std::nearbyint(count)));
    }
    // The loop can end a frame short of the full count. A task that is stopped earlier reaches
    // neither this line nor the callback.
    SetVisibleTextLength(end);
    if (callbackOrNull) callbackOrNull(true);
}

// ---- Fading

void TextEx::SetUseVisualizeFader(bool use) {
    useVisualizeFader = use;
    if (!use) ClearFaders();
}

void TextEx::activateTextFader() {
    // One task serves all fading characters, so a running one is left to pick up new entries.
    if (!faderTask && !characterFaders.empty() && IsActiveAndEnabled()) {
        faderTask = StartTask(textFader());
    }
}

/// Runs in real time, and only while a character is fading.
engine::Task<> TextEx::textFader() {
    while (!characterFaders.empty()) {
        co_await engine::EndOfFrame();
        // A duration of 0.5 with frames of 0.02 seconds gives steps of 0.04, about 25 frames.
        // Without a duration the fade ends after one frame.
        const float step =
            visualizeFadeDuration > 0 ? engine::GetTime().realDelta / visualizeFadeDuration : 1;
        for (auto& [index, progress] : characterFaders) progress += step;
        std::erase_if(characterFaders, [](const auto& fader) { return fader.second >= 1; });
        SetVerticesDirty();
    }
}

void TextEx::ClearFaders() {
    // A character without an entry is drawn at its full alpha, so clearing the map completes the
    // fades at once.
    faderTask.Stop();
    if (characterFaders.empty()) return;
    characterFaders.clear();
    SetVerticesDirty();
}

}  // namespace quillmere::ui
