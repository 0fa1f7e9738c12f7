#pragma once

#include "core/singleton.h"

namespace quillmere::engine {
class CanvasGroup;
class RawImage;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// The screen after a chapter: what comes next and, once for each chapter, gems for a video.
class Reward_ChapterEnd final : public core::Singleton<Reward_ChapterEnd> {
public:
    static void Describe(engine::Schema<Reward_ChapterEnd>& s);

    /// Shows the screen. After an `ending` it describes this chapter instead of the next.
    void ChapterEnd(bool ending);
    /// Leaves for the title's home, or after the last chapter for the recommendations.
    void ChapterEnd();
    /// Asks first while the reward is still to be had.
    void Exit();
    void RequestChapterReward();

private:
    void OnCreate() override;
    void LoadPicture();
    void DescribeEpisode();
    void OfferReward(bool offered);
    void CompeteCallBack();

    engine::Ref<engine::CanvasGroup> mBgCG;
    engine::Ref<engine::CanvasGroup> mChapterEndCG;
    engine::Ref<engine::CanvasGroup> mRewardBtnCG;
    engine::Ref<engine::Text> mEpisodeText;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mSummaryText;
    engine::Ref<engine::Text> mRewardCountText;
    engine::Ref<engine::Text> mExitText;
    engine::Ref<engine::RawImage> mBgImg;
    engine::Ref<engine::Object> mTitleObj;

    /// The chapter that the scene was opened for.
    int mCurrentChapter = 0;
    bool mEnding = false;
    bool mReward = false;
};

}  // namespace quillmere::action
