#pragma once

#include "story/action/action.h"

namespace quillmere::engine {
class Animation;
}
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::action {

/// The card of a title's logo, with an episode's title and subtitle.
class Cover_EpisodeObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Cover_EpisodeObj>& s);

    /// "SA_17": title, subtitle, and a colour for each. A colour is one hex colour, or two joined
    /// by "%" for a gradation.
    void Initialize(const Script& current);

    engine::Ref<ui::TextEx> mTitleText;
    engine::Ref<ui::TextEx> mSubTitleText;
};

/// "SA_17": the episode's title card, brought in and out by the title's own clips.
class Cover_Episode final : public Action {
public:
    static void Describe(engine::Schema<Cover_Episode>&) {}

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

private:
    /// Made from the title's template the first time, and kept for later cards.
    bool CreateCover();

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<Cover_EpisodeObj> mCover_EposodeObj;
};

}  // namespace quillmere::action
