#pragma once

#include <map>
#include <string>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::commands {

/// Row A020: the row's text in the story's toast. After a second the story goes on by itself, and
/// the toast closes when the next row ends the command.
class ToastLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<ToastLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
};

/// A piece of animated text, the root of a text-effect template. Its show animation plays when it
/// is shown; "End" hides it.
class TextFx final : public engine::Component {
public:
    static void Describe(engine::Schema<TextFx>& s);

    /// For the template's animation: a sound of the bundles.
    void SoundPlay(std::string clip);

    engine::Ref<engine::Animator> mAnim;
};

/// Row A018: a text effect of the bundles, named by `String_1`, at the place in `String_2`. The
/// next row takes it away with its end animation; it is kept, hidden, for a later row.
class TextFxLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<TextFxLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<TextFx> Current() const { return mCurrentTextFx; }

private:
    /// The effect for the row, placed; none when the row's cells do not make one.
    engine::Ref<TextFx> ShowFor(const tables::ScriptTable& row);

    std::map<std::string, engine::Ref<TextFx>> mTexFxDic;
    engine::Ref<TextFx> mCurrentTextFx;
};

}  // namespace quillmere::commands
