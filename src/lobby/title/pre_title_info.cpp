/*
 * Fills a panel with either a title's introduction or its playing instructions. InfoSetting reads
 * the title that the store's `seqTitle` names and writes its localized texts. OnEnable resets the
 * scroll position and chooses the head each time the panel shows, and OnDisable passes the hiding
 * on to whoever listens to `hidden`.
 */
#include "lobby/title/pre_title_info.h"

#include "engine/base/format.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::lobby {

using namespace engine;

QM_COMPONENT(PreTitleInfo);

void PreTitleInfo::Describe(Schema<PreTitleInfo>& s) {
    s.Base<UILayer>();
    QM_FIELD(mPopSpecialStory);
    QM_FIELD(mTitle_Thumnil);
    QM_FIELD(mTitle_Text);
    QM_FIELD(mOriginal);
    QM_FIELD(mContent);
    QM_FIELD(mScrollRect);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_Title);
    QM_FIELD(Text_original);
    QM_FIELD(Text_Summary);
    QM_FIELD(New);
    QM_METHOD(OnClick);
}

void PreTitleInfo::OnEnable() {
    UILayer::OnEnable();
    mScrollRect->SetVerticalNormalizedPosition(1);
    if (mTitle_Thumnil) mTitle_Thumnil->SetActive(New);
    if (mTitle_Text) mTitle_Text->SetActive(!New);
}

void PreTitleInfo::OnDisable() {
    UILayer::OnDisable();
    if (mPopSpecialStory) hidden.Invoke();
}

void PreTitleInfo::InfoSetting(std::string_view buttonName) {
    const auto& store = session::CacheDataManager::Instance();
    const auto title = store.GetTitleData(store.seqTitle);
    // With no record for the title, the panel keeps the texts it already had.
    if (!title) return;

    if (Text_Title) Text_Title->SetText(store.GetLocalizationData(title->localization_name));
    const bool adapted = !title->localization_original.empty();
    mOriginal->SetActive(adapted);
    // The original's line is written only when there is one; otherwise its object is hidden, so a
    // line left from an earlier title cannot show.
    if (adapted) {
        Text_original->SetText(
            Format("원작 :  {0}", store.GetLocalizationData(title->localization_original)));
    }

    const bool intro = buttonName == "Button_intro";
    Text_Name->SetLocalizedText(intro ? "{Text_mes_62}" : "{Text_mes_63}");
    Text_Summary->SetText(store.GetLocalizationData(intro ? title->localization_summary
                                                          : title->localization_how_to_play));
    // This has to come last, since the new texts and the shown or hidden original line change the
    // size of the content.
    Layout::RebuildNow(*mContent);
}

}  // namespace quillmere::lobby
