/*
 * Fills and opens the popup that lists a whole group. MainPopup provides the popup, hands it the
 * group's name and titles, and opens it last, so the list is complete when it appears. Posters
 * from an earlier group are hidden and then reused.
 */
#include "lobby/pages/pop_title_detail.h"

#include "engine/anim/animation.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/pages/listing.h"
#include "lobby/pages/pre_poster.h"
#include "popups/main_popup.h"
#include "session/cache_data_manager.h"

namespace quillmere::lobby {

using namespace engine;

QM_COMPONENT(PopTitleDetail);
QM_POPUP(PopTitleDetail, "Popup_TitleDetail", "lobby/TitleDetail", Panel::Lobby);

}  // namespace quillmere::lobby

void quillmere::popups::MainPopup::OpenTitleDetailPopup(
    const std::string& GroupName, const records::List<records::TitleListData>& titleList) {
    const engine::Ref<lobby::PopTitleDetail> detail = Provide<lobby::PopTitleDetail>();
    detail->TitleDetailSetting(GroupName, titleList);
    OpenPopup(detail->GetObject());
}

namespace quillmere::lobby {

void PopTitleDetail::Describe(Schema<PopTitleDetail>& s) {
    QM_FIELD(mAni);
    QM_FIELD(mScrollRect);
    QM_FIELD(mContent);
    QM_FIELD(Text_Name);
}

void PopTitleDetail::OnEnable() {
    // Runs at each showing, so a reopened popup does not keep the last group's scroll position.
    mAni->Play("PageAni");
    mScrollRect->SetVerticalNormalizedPosition(1);
}

void PopTitleDetail::TitleDetailSetting(const std::string& groupName,
                                        const records::List<records::TitleListData>& titles) {
    Text_Name->SetText(session::CacheDataManager::Instance().GetLocalizationData(groupName));
    // Hiding comes first for two reasons: posters beyond the new list's end stay hidden, and a
    // reused one is enabled afresh, which is when it loads its picture.
    HidePosters(*mContent);
    int listed = 0;
    for (const auto& entry : titles) {
        const auto title = ListedTitle(entry->seq_title);
        // Skipped titles do not advance the count: of five entries with two unlisted, the rest
        // take posters 0 to 2.
        if (!title) continue;
        const auto poster = ReusePoster("Prefab_PosterSummary", mContent, listed++);
        poster->PosterSetting(*title, title->thumb);
        poster->SetActive(true);
    }
}

}  // namespace quillmere::lobby
