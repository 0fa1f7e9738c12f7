#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/text.h"
#include "ui/text/korean_line_breaker.h"
#include "ui/text/refined_text.h"
#include "ui/text/text_ex_manager.h"

namespace quillmere::ui {

/// The label of the story's text boxes. It shows only its first characters (the typewriter), fades
/// them in, shades them, breaks Korean at any character and caps its preferred size.
class TextEx final : public engine::Text {
public:
    using ExceptionType = ui::LineFeedException;

    /// As a visible length or an end count: all of the text.
    static constexpr int kAll = 32767;

    static void Describe(engine::Schema<TextEx>& s);

    /// The displayed characters, without any tag; the typewriter counts their UTF-16 units.
    const std::string& RefinedText() const { return Refined().refinedText; }
    int RefinedLength() const { return static_cast<int>(Refined().bodyTextCharacters.size()); }

    int VisibleTextLength() const { return visibleTextLength; }
    void SetVisibleTextLength(int length);
    /// How many characters have a place; the rest fall outside the box and are never drawn.
    int InternalVisibleTextLength();

    /// Types at `interval` seconds a character. To skip, stop this task and show `kAll`.
    engine::Task<> AnimateType(float interval, int startCount = 0, int endCount = kAll);
    /// The same as the label's own task. Without a delay the callback is not called.
    void AnimateType(int startCount, int endCount, float delay,
                     std::function<void(bool)> callbackOrNull);

    bool UseGradation() const { return useGradation; }
    void SetUseGradation(bool use);
    /// For each character's upper left, upper right, lower right and lower left. A change made
    /// through the result shows in the next frame.
    std::vector<engine::Color>& GradationColors();

    bool UseVisualizeFader() const { return useVisualizeFader; }
    void SetUseVisualizeFader(bool use);
    float VisualizeFadeDuration() const { return visualizeFadeDuration; }
    void SetVisualizeFadeDuration(float seconds) { visualizeFadeDuration = seconds; }

    /// Always false outside the Korean service.
    bool UseWordbreak() const;
    void SetUseWordbreak(bool use) { Change(useWordbreak, use); }
    ExceptionType LineFeedException() const { return lineFeedException; }
    void SetLineFeedException(ExceptionType type) { Change(lineFeedException, type); }

    bool UseSizeCap() const { return useSizeCap; }
    void SetUseSizeCap(bool use) { Change(useSizeCap, use); }
    /// A side of 0 or less is not capped.
    engine::Vec2 MaxSize() const { return maxSize; }
    void SetMaxSize(engine::Vec2 size);

    /// A story's text is the story's own, however it was set: its markup is read on a rich label.
    /// The names put into it from the server come escaped.
    bool ReadsMarkup() const override { return IsRichText(); }

    float scaleFactor() const { return PixelsPerUnit(); }
    float PreferredWidth() override;
    float PreferredHeight() override;
    engine::TextGenerator& Generate() override;

private:
    /// What refining was last done for.
    struct Source {
        std::string text;
        bool readTags = false;
        /// The language is costly to read, so it is read once for each text.
        bool isKoreanService = false;
    };
    /// What the displayed lines were last broken for.
    struct LayoutKey {
        engine::TextSettings settings;
        ExceptionType exception;
        /// The label's own mode, which `settings` does not keep.
        engine::HorizontalWrapMode overflow;
        bool operator==(const LayoutKey&) const = default;
    };

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void PopulateMesh(engine::Mesh& mesh) override;

    const ui::RefinedText& Refined() const;
    bool BreaksAtAnyCharacter() const;
    LayoutText BreakLines(engine::TextSettings settings, ExceptionType exception);
    /// The body character that a unit of the displayed layout stands for, or -1.
    int BodyIndexAt(int layoutIndex) const;
    void Shade(std::span<engine::Vertex, 4> quad, int bodyIndex) const;

    engine::Task<> animateType(float interval, int startLength, int endLength,
                               std::function<void(bool)> callbackOrNull);
    void activateTextFader();
    engine::Task<> textFader();
    void ClearFaders();

    bool useGradation = false;
    std::vector<engine::Color> gradationColors = std::vector<engine::Color>(4);
    float visualizeFadeDuration = 0.5f;
    bool useVisualizeFader = false;
    int visibleTextLength = kAll;
    bool useWordbreak = true;
    ExceptionType lineFeedException = ExceptionType::Allow;
    bool useSizeCap = false;
    engine::Vec2 maxSize{0};
    bool useGlobalFont = false;
    TextExDefaultFontStyle defaultFontStyle = TextExDefaultFontStyle::Regular;
    int indexForSizeTable = 0;

    mutable std::optional<Source> mSource;
    mutable ui::RefinedText mRefined;
    mutable std::optional<LayoutKey> mLayoutKey;
    LayoutText mLayout;
    /// Measuring has generators of its own, so that it leaves what is displayed alone.
    engine::TextGenerator mDisplay;
    engine::TextGenerator mUnbroken;
    engine::TextGenerator mMeasuring;

    /// From 0 to 1 for each character that is fading in.
    std::map<int, float> characterFaders;
    engine::TaskHandle faderTask;
};

}  // namespace quillmere::ui
