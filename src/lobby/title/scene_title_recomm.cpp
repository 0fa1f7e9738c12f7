/*
 * Builds a screen that recommends other titles beside the current one, and leads on to the current
 * title's home. OnCreate takes the title and the recommendation from the store, then fills the
 * texts, the posters and the background. Each poster keeps its own title's id for the tap, while
 * ClosetMove passes the current title's id to TitleStartManager and uses `mClick` to hold back
 * repeated taps.
 */
#include "lobby/title/scene_title_recomm.h"

#include "core/scene/bc_scene_manager.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "ui/widgets/server_picture.h"

namespace quillmere::lobby {

using namespace engine;
using records::SameRecommendData;
using session::CacheDataManager;

QM_COMPONENT(PreSameRecomPoster);
QM_COMPONENT(SceneTitleRecomm);

void PreSameRecomPoster::Describe(Schema<PreSameRecomPoster>& s) {
    QM_FIELD(Image_poster);
    QM_METHOD(OnClick);
}

// The id must belong to a title in the store, since its record is read without a check;
// ShowPosters looks each one up first.
void PreSameRecomPoster::Setting(int seqTitle) {
    SetActive(true);
    mSeq_title = seqTitle;
    ui::ShowServerPicture(Image_poster, CacheDataManager::Instance().GetTitleData(seqTitle)->thumb,
                          ui::PictureSize::AsPlaced);
}

void PreSameRecomPoster::OnClick() {
    popups::BasePopupManager::Instance().OpenTitleProloguePopup(mSeq_title, false, true);
}

void SceneTitleRecomm::Describe(Schema<SceneTitleRecomm>& s) {
    s.Base<BCScene>();
    QM_FIELD(Image_BG);
    QM_FIELD(Text_mes);
    QM_FIELD(mContent);
    QM_FIELD(mPoster);
    QM_METHOD(ClosetMove);
}

void SceneTitleRecomm::OnCreate() {
    const auto& store = CacheDataManager::Instance();
    const auto title = store.currentTitleData();
    if (!title) return;
    // Set before the posters are built, because ShowPosters compares against it to leave out the
    // title just played.
    mSeqTitle = title->seq_title;
    if (const auto recommendation = store.sameRecommendData) {
        // The story counts as over when the open chapter is the title's last: with `total_turn`
        // 20, chapter 20 picks the type 1 lines and chapter 19 the type 2 lines.
        ShowTexts(*recommendation, title->total_turn == store.seq_chapter);
        ShowPosters(*recommendation);
    }
    ui::ShowServerPicture(Image_BG, title->loading_wait_room_url, ui::PictureSize::Native);
}

void SceneTitleRecomm::ShowTexts(const SameRecommendData& recommendation, bool storyIsOver) {
    // `Text_mes` needs at least three entries in the scene, since `at` throws for an index beyond
    // its end.
    const auto show = [this](int line, const std::string& id) {
        Text_mes.at(line)->SetText(CacheDataManager::Instance().GetLocalizationData(id));
    };
    show(0, storyIsOver ? recommendation.platform_type1_discription1
                        : recommendation.platform_type2_discription1);
    show(1, storyIsOver ? recommendation.platform_type1_discription2
                        : recommendation.platform_type2_discription2);
    show(2, recommendation.platform_category);
}

void SceneTitleRecomm::ShowPosters(const SameRecommendData& recommendation) {
    const auto& store = CacheDataManager::Instance();
    for (const int id : recommendation.seq_title_list) {
        const auto title = store.GetTitleData(id);
        // Ids that the store does not know are passed over, as is the current title.
        if (!title || id == mSeqTitle) continue;
        // Unlike the lobby's lists, this one goes by the release date alone.
        if (store.serverTimestamp() < static_cast<double>(title->ReleaseTimestamp())) continue;
        Clone(mPoster, mContent)->Setting(id);
    }
}

void SceneTitleRecomm::ClosetMove() {
    // While the screen slides in, the way on would be refused and the button used up.
    if (core::BCSceneManager::Instance().IsChanging()) return;
    // The first tap finds true and leaves false behind, so further taps stop here while the entry
    // runs. The completion sets the flag again: false from a failed entry makes it true and the
    // button works once more, and true keeps it shut.
    if (!std::exchange(mClick, false)) return;
    TitleStartManager::Instance().PlayInfoData(mSeqTitle, true, Enums::MoveType::None,
                                               Guard([this](bool started) { mClick = !started; }),
                                               true);
}

}  // namespace quillmere::lobby
