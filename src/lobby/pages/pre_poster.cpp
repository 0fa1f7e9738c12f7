/*
 * Shows one title on a poster whose template may lack many of the parts. PosterSetting writes
 * texts, tags and progress at once but only notes the picture's address; OnEnable starts the
 * download while ImageDown is set. The favourite mark is not part of the filling: it is read again
 * by sequence number when the poster is shown, after a click, and whenever the prologue popup
 * reports a change.
 */
#include "lobby/pages/pre_poster.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/lobby_helpers.h"
#include "lobby/title/pop_prologue.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::lobby {

using namespace engine;
using records::TitleData;
using session::Store;
using ui::TextTranslator;

namespace {

constexpr double kDay = 86'400;
// In seconds: 30 times 86,400 is 2,592,000.
constexpr double kNewFor = 30 * kDay;
/// The two ends of the gauge's picture are covered, so the reading uses only its middle.
constexpr float kGaugeStart = 0.12f;
constexpr float kGaugeSpan = 0.76f;

// Positions among mInfo's children, so the template's order must match. Child 1, the first
// separator, is left as the template has it.
enum InfoChild { kChapterCount = 0, kOngoing = 2, kSeparator = 3, kPublishDay = 4 };

// Negative for a time still to come, which the "less than" tests below therefore accept as recent.
double SecondsSince(std::int64_t timestamp) {
    return Store().serverTimestamp() - static_cast<double>(timestamp);
}

// A template without the part passes null, and nothing happens.
void Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

const std::string& SummaryKey(const TitleData& title, Enums::SummaryType type) {
    if (type == Enums::SummaryType::Ranking) return title.localization_ranking_summary;
    if (type == Enums::SummaryType::NewSummary) return title.localization_new_summary;
    return title.short_summary;
}

}  // namespace

QM_COMPONENT(PrePoster);

void PrePoster::Describe(Schema<PrePoster>& s) {
    QM_FIELD(Image_poster);
    QM_FIELD(mChapterGauge);
    QM_FIELD(Tag_Best);
    QM_FIELD(Tag_Age);
    QM_FIELD(Tag_New);
    QM_FIELD(Tag_Up);
    QM_FIELD(Tag_Ing);
    QM_FIELD(Text_title);
    QM_FIELD(Text_snummary);
    QM_FIELD(mInfo);
    QM_FIELD(Image_RankingNum);
    QM_FIELD(mFavorite);
    QM_FIELD(sp_number);
    QM_FIELD(mAni);
    QM_FIELD(mSummaryType);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Favorite);
}

void PrePoster::PosterSetting(const TitleData& titleData, const std::string& thumbUrl,
                              int rankingNum) {
    mSeqTitle = titleData.seq_title;
    // With the same address, the picture already shown, or still on its way, is kept.
    if (thumbUrl != mImageUrl) {
        ImageDown = true;
        mImageUrl = thumbUrl;
        mImageCrc = Store().GetImageCrcData(thumbUrl);
        // A reused poster must not show the last title's picture while this one's is on its way,
        // nor for good when it cannot be had: the blank stands in.
        if (Image_poster) Image_poster->SetTexture(nullptr);
    }
    ShowTexts(titleData);
    Show(Tag_Best, titleData.label_type != "NONE");
    Show(Tag_Age, titleData.view_rating != "ALL");
    Show(Tag_New, SecondsSince(titleData.ReleaseTimestamp()) < kNewFor);
    // An unranked poster passes -1 and keeps the template's sprite, as does a rank for which there
    // is no sprite.
    if (Image_RankingNum && rankingNum >= 0 && rankingNum < std::ssize(sp_number)) {
        Image_RankingNum->SetSprite(sp_number[rankingNum]);
    }
    if (mInfo && mInfo->ChildCount() > 0) ShowPublishing(titleData);
    ShowProgress(titleData);
}

void PrePoster::ShowTexts(const TitleData& title) {
    if (Text_title) Text_title->SetText(Store().GetLocalizationData(title.localization_name));
    // With no summary type the text stays as the template has it.
    if (Text_snummary && mSummaryType != Enums::SummaryType::None) {
        Text_snummary->SetText(Store().GetLocalizationData(SummaryKey(title, mSummaryType)));
    }
}

void PrePoster::ShowPublishing(const TitleData& title) {
    const auto label = [this](InfoChild child) {
        return mInfo->Child(child)->GetComponent<Text>();
    };
    // For "comp" the count uses another sentence, and the ongoing label goes together with the
    // separator after it.
    const bool ongoing = title.publish_day != "comp";
    const std::string count =
        TextTranslator::Translate(ongoing ? "{Text_mes_60}" : "{Text_mes_59}");
    label(kChapterCount)->SetText(Format(count, title.possible_play));
    label(kOngoing)->SetText(TextTranslator::Translate("{Text_mes_61}"));
    label(kPublishDay)->SetText(UGUIUtil::GetDay(title.publish_day, 1));
    mInfo->Child(kOngoing)->SetActive(ongoing);
    mInfo->Child(kSeparator)->SetActive(ongoing);
}

void PrePoster::ShowProgress(const TitleData& title) {
    const bool played = title.playMaxChapter > 0;
    // A poster without a gauge counts the last chapter as unread even once it is ended.
    const int read = mChapterGauge ? title.ChaptersRead() : title.playMaxChapter - 1;

    // The test for playable chapters also keeps the division below from dividing by zero.
    const bool gauged = mChapterGauge && played && title.possible_play > 0;
    Show(mChapterGauge, gauged);
    if (gauged) {
        // With 5 of 10 chapters read the fill is 0.5 * 0.76 + 0.12 = 0.5; with all read it is
        // 0.88, where the covered end begins.
        const float share = static_cast<float>(read) / static_cast<float>(title.possible_play);
        mChapterGauge->Child(0)->GetComponent<Image>()->SetFillAmount(share * kGaugeSpan +
                                                                      kGaugeStart);
    }

    // The two tags are handled as a pair: a template with only one of them gets neither updated.
    if (!Tag_Up || !Tag_Ing) return;
    const auto& latest = title.publish_chapter_info;
    const bool fresh = latest && SecondsSince(latest->publish_start_date) <= kDay;
    // The two cannot show together: with 10 playable chapters, 7 read and one published three
    // hours ago, the first shows; at 10 of 10 with a next chapter announced, the second does.
    Tag_Up->SetActive(played && title.possible_play > read && fresh);
    Tag_Ing->SetActive(played && title.possible_play == read && title.wait_chapter_info);
}

void PrePoster::OnEnable() {
    // The subscription ends when the poster is hidden, so changes made meanwhile are missed; the
    // FavoriteCheck at the end of this method catches up.
    if (const auto shared = popups::BasePopupManager::Existing()) {
        mFavoriteChanged =
            shared->GetPopPrologue()->mFavoriteCallBack.Add(*this, [this] { FavoriteCheck(); });
    }
    if (mAni) mAni->Play("PrefabAni");
    if (ImageDown) LoadImage();
    FavoriteCheck();
}

void PrePoster::LoadImage() {
    // The address is copied into the callback, to be compared with the poster's address when the
    // answer comes.
    session::FileDownManager::Instance().GetImageLoad(
        mImageUrl, mImageCrc, Guard([this, url = mImageUrl](std::shared_ptr<Texture> texture) {
            // By now the poster may stand for another title.
            if (!texture || url != mImageUrl) return;
            // Cleared only on success, so a failed download is tried again at the next showing.
            ImageDown = false;
            if (Image_poster) Image_poster->SetTexture(std::move(texture));
        }));
}

void PrePoster::OnClick() {
    popups::BasePopupManager::Instance().OpenTitleProloguePopup(mSeqTitle);
}

void PrePoster::OnClick_Favorite() {
    SetFavorite(mSeqTitle, mFavorite->GetOnOff(), Guard([this](bool isFavorite) {
                    // The mark is redrawn whichever way the favourite went; the toast is for
                    // adding only.
                    FavoriteCheck();
                    if (!isFavorite) return;
                    ui::Toast("{favorite_ment}");
                }));
}

void PrePoster::FavoriteCheck() {
    if (mFavorite) mFavorite->UpdateUI(GetFavorite(mSeqTitle));
}

}  // namespace quillmere::lobby
