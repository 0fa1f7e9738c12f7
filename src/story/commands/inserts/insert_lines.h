#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class Animator;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// The root of a mini-cut template: a small animated cut-in. Its machine plays the cut when it is
/// shown, and "End" plays it out.
class Minicut final : public engine::Component {
public:
    QM_NESTED_ENUM(MinicutType, Minicut = 0, Prologue = 1);
    static void Describe(engine::Schema<Minicut>& s);

    /// The first time only: its texts take the font.
    void Initialize(std::optional<engine::Font> font);

    engine::Ref<engine::Animator> mAnim;
    MinicutType mMinicutType = MinicutType::Minicut;

private:
    std::optional<std::vector<engine::Ref<engine::Text>>> mTextArray;
};

/// Row A016: a mini cut named by the row. Following A016 rows keep the stage for theirs; any
/// other row plays it out.
class MinicutLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<MinicutLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<Minicut> Current() const { return mCurrentMinicut; }

private:
    std::map<std::string, engine::Ref<Minicut>> mMinicutList;
    engine::Ref<Minicut> mCurrentMinicut;
    std::optional<engine::Font> mFont;
};

/// The title and subtitle of a title's cover.
class CoverObj final : public engine::Component {
public:
    static void Describe(engine::Schema<CoverObj>& s);
    void Initialize(const tables::ScriptTable& row);

    engine::Ref<ui::TextEx> mTitleText;
    engine::Ref<ui::TextEx> mSubTitleText;
};

/// Row D001: the title's cover animation, with the row's title and subtitle.
class CoverLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<CoverLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<CoverObj> Cover() const { return mCoverObj; }

private:
    std::string ClipName(std::string_view part) const;

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Object> mPrefabGo;
    engine::Ref<CoverObj> mCoverObj;
    engine::Ref<engine::Object> mParent;
};

/// Row G003: the title card between the parts of an omnibus chapter.
class OmnibusLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<OmnibusLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

private:
    engine::Ref<ui::TextEx> mTitleText;
    engine::Ref<ui::TextEx> mSubTitleText;
    engine::Ref<engine::Animator> mAnim;
};

class PrefabAnimationControllerLine;

/// The root of an A021 template. Its animation may change the story's background at a moment of
/// its own.
class PrefabAnimationControllerObj final : public engine::Component {
public:
    static void Describe(engine::Schema<PrefabAnimationControllerObj>& s);

    void ChangeBackground();
    engine::Ref<engine::Animator> Anim() const { return mAnim; }

private:
    void OnCreate() override;

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<PrefabAnimationControllerLine> mParent;
};

/// Row A021: an animation template that the row sends a trigger, after which the story goes on
/// by itself. One is on screen at a time.
class PrefabAnimationControllerLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<PrefabAnimationControllerLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    /// Puts up the background of the current row.
    void ChangeBackground();
    engine::Ref<PrefabAnimationControllerObj> Current() const { return mCurrentPrefab; }

private:
    std::map<std::string, engine::Ref<PrefabAnimationControllerObj>> mPrefabs;
    engine::Ref<PrefabAnimationControllerObj> mCurrentPrefab;
};

}  // namespace quillmere::commands
