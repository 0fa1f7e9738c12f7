/*
 * Fills the rows of two lists, the category menu and the chapter list. A category entry keeps its
 * name, because choosing it writes the text again in another colour, so `SetCategoryMenu` has to
 * come before `ChoiceMenu`. A chapter row keeps nothing and is set in one call. Events and rentals
 * are both judged by the session's server timestamp.
 */
#include "lobby/pages/list_entries.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "engine/text/text.h"
#include "records/user/progress_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"

namespace quillmere::lobby {

using namespace engine;

namespace {

// The values index `sp_chapter`, so their order must match the sprites set on the template.
enum ChapterSprite { kLocked, kOpen, kOwned };

bool HasRunningEvent(int seqCategory) {
    const auto& store = session::ServerDataManager::Instance();
    const auto event = store.GetEventCategoryData(seqCategory);
    const std::int64_t now = TruncateToLong(store.serverTimestamp());
    // The end is exclusive: an event from 100 to 200 runs at 199 and no longer at 200.
    return event && event->start_date <= now && now < event->end_date;
}

// The order of the checks decides: without a record even a free chapter shows as locked, and
// ownership outranks a rental. A rental that ends at 200 is open at 199 and locked at 200, unless
// the chapter is free.
ChapterSprite SpriteOf(const records::UserChapterListNewData* userChapter, bool free) {
    if (!userChapter) return kLocked;
    if (userChapter->possession_date > 0) return kOwned;
    const std::int64_t now =
        TruncateToLong(session::CacheDataManager::Instance().serverTimestamp());
    return free || now < userChapter->rental_end_date ? kOpen : kLocked;
}

}  // namespace

QM_COMPONENT(PreCategoryMenu);

void PreCategoryMenu::Describe(Schema<PreCategoryMenu>& s) {
    QM_FIELD(Text_Name);
    QM_FIELD(Arrow);
    QM_FIELD(mEvent_Free);
    QM_FIELD(mUpdate_icon);
    QM_FIELD(mEpisode);
    QM_FIELD(spEpisode);
    QM_FIELD(spUpdate);
}

void PreCategoryMenu::SetCategoryMenu(std::string name, int seqCategory) {
    strName = std::move(name);
    mSeq_Cateogry = seqCategory;
    if (mUpdate_icon) {
        mUpdate_icon->SetSprite(spUpdate.at(0));
    } else {
        ShowName(false);
    }
    if (mEvent_Free) mEvent_Free->SetActive(HasRunningEvent(seqCategory));
    Arrow->SetActive(false);
}

void PreCategoryMenu::ChoiceMenu(bool chosen) {
    // An entry with `mEpisode` shows its state by pictures and needs `mUpdate_icon` as well, since
    // both change together.
    if (mEpisode) {
        mEpisode->SetSprite(spEpisode.at(chosen ? 0 : 1));
        mUpdate_icon->SetSprite(spUpdate.at(chosen ? 0 : 1));
    }
    // A text entry is recoloured either way. A picture entry writes its name only when chosen and
    // otherwise leaves the text alone.
    if (!chosen || !mEpisode) ShowName(chosen);
    Arrow->SetActive(chosen);
}

void PreCategoryMenu::ShowName(bool chosen) {
    // The name goes into styled text, so it is escaped first; otherwise a "<" in it could be read
    // as markup.
    Text_Name->SetStyledText(
        Format(chosen ? "<color=#dd74ff>{0}</color>" : "<color=#7f7f7f>{0}</color>",
               EscapeMarkup(strName)));
}

QM_COMPONENT(PreChapter);

void PreChapter::Describe(Schema<PreChapter>& s) {
    QM_FIELD(Image_ing);
    QM_FIELD(Image_Chapter);
    QM_FIELD(Image_Illust);
    QM_FIELD(Image_line);
    QM_FIELD(Text_chapterNum);
    QM_FIELD(ob_Illust);
    QM_FIELD(sp_chapter);
}

void PreChapter::ChapterSetting(const Chapter& chapter,
                                const records::UserChapterListNewData* userChapter) {
    Image_line->SetActive(chapter.last);
    Image_ing->SetActive(chapter.ongoing);
    Text_chapterNum->SetText(std::to_string(chapter.number));
    Image_Chapter->SetSprite(sp_chapter.at(SpriteOf(userChapter, chapter.free)));
    ob_Illust->SetActive(chapter.hasIllust);
    // Without illustrations the fill is set to 0 whatever `illustFill` holds, so a row that is set
    // again keeps no earlier share.
    Image_Illust->SetFillAmount(chapter.hasIllust ? chapter.illustFill : 0);
}

}  // namespace quillmere::lobby
