#pragma once

#include <optional>
#include <string>

#include "engine/anim/ease.h"
#include "engine/scene/component.h"
#include "records/events/notice_data.h"

namespace quillmere::engine {
class ContentSizeFitter;
class ScrollView;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// A row of the notice list, which unfolds to its text.
class PreNotice final : public engine::Component {
public:
    static void Describe(engine::Schema<PreNotice>& s);

    void NoticeDataSetting(const records::NoticeData::NoticeList& data);
    void OnClick();

private:
    void OnDisable() override { SetActive(false); }

    engine::Ref<engine::Object> mNoticeBody;
    engine::Ref<engine::Object> mTextNoticeRect;
    engine::Ref<engine::Object> mChevron;
    engine::Ref<engine::ContentSizeFitter> mContentFitter;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_tag;
    engine::Ref<engine::Text> Text_notice;
    engine::Ease _easeType = engine::Ease::OutQuad;
    engine::Vec2 _scaleClose{1, 0};
    engine::Vec2 _scaleOpen{1, 1};
    float _duration = 0.3f;
    bool OnOff = false;
    /// The tag that the row's template gives it, taken before the first notice is shown.
    std::optional<std::string> mUntaggedLabel;
};

/// The current notices, newest first. Rows are added as the player nears the end.
class NoticePopup final : public engine::Component {
public:
    static void Describe(engine::Schema<NoticePopup>& s);

private:
    void OnEnable() override;
    void OnDisable() override { mNoticeList.clear(); }
    void FillRows();
    engine::Task<> Page();

    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mRow;
    engine::Ref<engine::Object> mEmptyNote;
    int mPlusSize = 20;

    records::List<records::NoticeData::NoticeList> mNoticeList;
};

}  // namespace quillmere::popups
