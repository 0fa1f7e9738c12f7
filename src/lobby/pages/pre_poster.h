#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct TitleData;
}
namespace quillmere::ui {
class SpriteOnOffChange;
}

namespace quillmere::lobby {

/// Stands for one title in any of the lobby's lists. Its template decides which parts it has.
class PrePoster final : public engine::Component {
public:
    static constexpr int kUnranked = -1;

    static void Describe(engine::Schema<PrePoster>& s);

    /// Fill it while it is hidden: the picture loads when it is shown. Ranks count from 0.
    void PosterSetting(const records::TitleData& titleData, const std::string& thumbUrl,
                       int rankingNum = kUnranked);
    int SeqTitle() const { return mSeqTitle; }

    void OnClick();
    void OnClick_Favorite();
    void FavoriteCheck();

private:
    void OnEnable() override;
    void OnDisable() override { mFavoriteChanged.Dispose(); }

    void ShowTexts(const records::TitleData& title);
    void ShowPublishing(const records::TitleData& title);
    void ShowProgress(const records::TitleData& title);
    void LoadImage();

    engine::Ref<engine::RawImage> Image_poster;
    /// Its first child is the filled image.
    engine::Ref<engine::Object> mChapterGauge;
    engine::Ref<engine::Object> Tag_Best;
    engine::Ref<engine::Object> Tag_Age;
    engine::Ref<engine::Object> Tag_New;
    /// A chapter came out within the last day.
    engine::Ref<engine::Object> Tag_Up;
    /// Everything is read, and the next chapter is on its way.
    engine::Ref<engine::Object> Tag_Ing;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_snummary;
    /// The row of chapter count, separator, "ongoing", separator and publishing day.
    engine::Ref<engine::Object> mInfo;
    engine::Ref<engine::Image> Image_RankingNum;
    engine::Ref<ui::SpriteOnOffChange> mFavorite;
    std::vector<std::shared_ptr<engine::Sprite>> sp_number;
    engine::Ref<engine::Animation> mAni;
    Enums::SummaryType mSummaryType = Enums::SummaryType::None;

    std::string mImageUrl;
    std::string mImageCrc;
    /// The picture of `mImageUrl` has yet to arrive.
    bool ImageDown = false;
    int mSeqTitle = 0;
    engine::Subscription mFavoriteChanged;
};

}  // namespace quillmere::lobby
