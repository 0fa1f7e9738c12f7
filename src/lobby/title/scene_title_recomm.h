#pragma once

#include <vector>

#include "core/scene/bc_scene.h"

namespace quillmere::engine {
class RawImage;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct SameRecommendData;
}

namespace quillmere::lobby {

/// A title recommended after a story. A tap opens its prologue.
class PreSameRecomPoster final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSameRecomPoster>& s);

    void Setting(int seqTitle);
    void OnClick();

private:
    engine::Ref<engine::RawImage> Image_poster;
    int mSeq_title = 0;
};

/// Follows a title's last playable chapter: offers other titles, and leads on to this one's home.
class SceneTitleRecomm final : public core::BCScene {
public:
    static void Describe(engine::Schema<SceneTitleRecomm>& s);

    void ClosetMove();
    void SceneExit() override { ClosetMove(); }

private:
    void OnCreate() override;
    void ShowTexts(const records::SameRecommendData& recommendation, bool storyIsOver);
    void ShowPosters(const records::SameRecommendData& recommendation);

    engine::Ref<engine::RawImage> Image_BG;
    /// Two lines of farewell, and the heading of the posters.
    std::vector<engine::Ref<engine::Text>> Text_mes;
    engine::Ref<engine::Object> mContent;
    engine::Ref<PreSameRecomPoster> mPoster;
    int mSeqTitle = 0;
    bool mClick = true;
};

}  // namespace quillmere::lobby
