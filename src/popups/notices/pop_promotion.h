#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "records/events/notice_data.h"

namespace quillmere::engine {
class RawImage;
class Texture;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// One notice as a picture. It is made for that notice, and destroys itself when it closes.
class PopPromotion final : public engine::Component {
public:
    static void Describe(engine::Schema<PopPromotion>& s);

    /// `Today` offers to hide the notice for the rest of the day.
    void PromotionSetting(records::Ptr<records::NoticeData::NoticeList> noticeData,
                          std::string noticeType, bool Today);

private:
    void OnDisable() override;
    void OnClick(engine::Ref<engine::Object> button);
    void ShowPicture(std::shared_ptr<engine::Texture> texture);
    void FollowLink() const;

    engine::Ref<engine::RawImage> Image_Promotion;
    engine::Ref<engine::Object> TodayCheck;
    engine::Ref<engine::Object> Check_icon;
    engine::Ref<engine::Object> Loding;
    /// A larger picture is shrunk to this.
    engine::Vec2 mLargestPicture{0};

    records::Ptr<records::NoticeData::NoticeList> mNoticeData;
    std::string mNoticeType;
    bool mToday = false;
    bool mTodayCheck = false;
};

}  // namespace quillmere::popups
