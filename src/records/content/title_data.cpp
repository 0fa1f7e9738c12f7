/*
 * Binds the keys of title, chapter and user records to members and works out reading progress from
 * them. Values that are stored in another form than they arrive in, such as the version text, the
 * percent scale and the all-in-one flag, pass through setters. Progress rests on playMaxChapter,
 * total_turn and the user's chapter list: GetChapterEnd looks up one chapter,
 * IsLastChapterFinished asks it about the highest one, and ChaptersRead builds on that.
 * SetChapterEnd edits the same list, so the next progress query sees its change.
 */
#include "records/content/title_data.h"

#include <cmath>
#include <limits>

#include "engine/base/numbers.h"
#include "records/binder.h"

namespace quillmere::records {

// Gives the enum's name, a form that SetVersionText takes back.
std::string TitleData::title_old_type_string() const {
    return engine::EnumName(titleVersionFlag);
}

// Each call replaces the flag, even for a text that cannot be parsed: a title already set to
// another version falls back to OLD instead of keeping its value.
void TitleData::SetVersionText(const std::string& text) {
    titleVersionFlag =
        engine::ParseEnum<Enums::TitleVersionFlag>(text).value_or(Enums::TitleVersionFlag::OLD);
}

// Rounds because a percent stored as a float need not come back exactly: 85 is kept as roughly
// 0.85, and a product just under 85 would be cut to 84. NaN and infinity have no integer form and
// give the smallest int, so a caller can meet a negative size.
int TitleData::waiting_room_char_size() const {
    return std::isfinite(charcaterScale) ? engine::RoundToInt(charcaterScale * 100)
                                         : std::numeric_limits<int>::min();
}

// 150 percent becomes a scale of 1.5. No range is enforced, so zero and negative percents are
// stored as well.
void TitleData::SetCharacterSize(int percent) {
    charcaterScale = static_cast<float>(percent) * 0.01F;
}

std::int64_t TitleData::ReleaseTimestamp() const {
    // The end of the year 9999, which leaves room to add a period to it.
    constexpr std::int64_t kNever = 253'402'300'799;
    // The fallback lies far ahead of the present, so a comparison with the current time finds the
    // title unreleased. Falling back to 0 would mean 1970 and make it look released.
    return engine::TryParseLong(release_date).value_or(kNever);
}

bool TitleData::GetChapterEnd(int seqChapter) const {
    const auto chapter =
        FindBy(user_chapter_info_list, &TitleUserData::UserChapter::seq_chapter, seqChapter);
    // A chapter without an entry comes back as a null pointer and counts as unfinished, just like
    // an entry whose end_count is 0. The null test must stay first.
    return chapter && chapter->end_count > 0;
}

// Equality ties the answer to the current total_turn: a user who ended chapter 10 of 10 stops
// being finished when total_turn grows to 11. In a default record both numbers are 0, and the
// lookup of chapter 0 in the empty list gives false.
bool TitleData::IsLastChapterFinished() const {
    return playMaxChapter == total_turn && GetChapterEnd(playMaxChapter);
}

// With total_turn 10, a playMaxChapter of 4 gives 3, even if chapter 4 has an end_count above 0,
// because only the last chapter can add itself. A playMaxChapter of 10 gives 9 until that chapter
// is ended, then 10.
int TitleData::ChaptersRead() const {
    // Without this return a title never played would give -1.
    if (playMaxChapter <= 0) return 0;
    return playMaxChapter - 1 + (IsLastChapterFinished() ? 1 : 0);
}

// Updates the chapter's entry or creates it, which keeps one entry per chapter number as long as
// the list held no duplicates before. The count is replaced, not added to.
void TitleData::SetChapterEnd(int seqChapter, int endCount) {
    auto chapter =
        FindBy(user_chapter_info_list, &TitleUserData::UserChapter::seq_chapter, seqChapter);
    if (!chapter) {
        chapter = std::make_shared<TitleUserData::UserChapter>();
        chapter->seq_chapter = seqChapter;
        // The list and the local pointer share the new entry, so the end_count written below
        // reaches the list too. Entries are appended in order of arrival; lookups go by number and
        // do not need them sorted.
        user_chapter_info_list.push_back(chapter);
    }
    chapter->end_count = endCount;
}

const FieldTable& ChapterInfo::Fields() {
    using R = ChapterInfo;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. C++ runs such an initialiser once even if several threads arrive together. The other
    // tables follow the same pattern.
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::publish_start_date>("publish_start_date"),
    };
    return kTable;
}

const FieldTable& TitleUserData::UserChapter::Fields() {
    using R = UserChapter;
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::end_count>("end_count"),
    };
    return kTable;
}

// allinone_yn stays text here, whereas TitleData turns the value under the same key into a bool.
const FieldTable& TitleUserData::InfoList::Fields() {
    using R = InfoList;
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::possible_play>("possible_play"),
        Key<&R::user_play_count>("user_play_count"),
        Key<&R::favorite_yn>("favorite_yn"),
        Key<&R::start_date>("start_date"),
        Key<&R::publish_day>("publish_day"),
        Key<&R::max_seq_chapter>("max_seq_chapter"),
        Key<&R::allinone_yn>("allinone_yn"),
        Key<&R::wait_chapter_info>("wait_chapter_info"),
        Key<&R::publish_chapter_info>("publish_chapter_info"),
        Key<&R::user_chapter_info_list>("user_chapter_info_list"),
    };
    return kTable;
}

const FieldTable& TitleUserData::Fields() {
    using R = TitleUserData;
    static const FieldTable kTable{
        Key<&R::title_info_list>("title_info_list"),
    };
    return kTable;
}

// The single key makes START_IMAGE_LIST a list of objects that each hold a url, unlike
// SMALL_BANNER_URL_LIST, whose elements are plain strings.
const FieldTable& TitleData::PrologueUrl::Fields() {
    using R = PrologueUrl;
    static const FieldTable kTable{
        Key<&R::url>("url"),
    };
    return kTable;
}

// TitleData::PopupInfo is an alias, so this defines the member of the PopupInfo at namespace
// level.
const FieldTable& TitleData::PopupInfo::Fields() {
    using R = PopupInfo;
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::promotion_popup>("promotion_popup"),
        Key<&R::free_charge_popup>("free_charge_popup"),
        Key<&R::special_story_popup>("special_story_popup"),
        Key<&R::progress_popup>("progress_popup"),
        Key<&R::seq_character>("seq_character"),
        Key<&R::localization_comment>("localization_comment"),
    };
    return kTable;
}

// The strings are the names used by the data, so a member can be renamed freely but its string
// cannot. Several differ from their member, such as MAIN_TAG for mainTag. Two keys lead to
// SetVersionText; if both are bound, the later call decides. The ending _yn does not settle the
// type: Flag entries fill bools, romance_yn stays text and favorite_yn is a number.
const FieldTable& TitleData::Fields() {
    using R = TitleData;
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::SetVersionText>("title_old_type"),
        Key<&R::SetVersionText>("titleVersionFlag"),
        Key<&R::waitingroom_ui_type>("waitingroom_ui_type"),
        Key<&R::localization_name>("localization_name"),
        Key<&R::label_type>("label_type"),
        Key<&R::thumb>("thumb"),
        Key<&R::localization_summary>("localization_summary"),
        Key<&R::release_date>("release_date"),
        Key<&R::active_flag>("active_flag"),
        Key<&R::localization_progress_tip>("localization_progress_tip"),
        Key<&R::localization_original>("localization_original"),
        Key<&R::view_rating>("view_rating"),
        Key<&R::short_summary>("localization_short_summary"),
        Key<&R::new_image_url>("new_image_url"),
        Key<&R::localization_how_to_play>("localization_how_to_play"),
        Key<&R::square_image_url>("square_image_url"),
        Key<&R::ranking_image_url>("ranking_image_url"),
        Key<&R::introduce_image_url>("introduce_image_url"),
        Key<&R::loading_wait_room_url>("loading_wait_room_url"),
        Key<&R::waitingroom_bg>("waitingroom_bg"),
        Key<&R::localization_ranking_summary>("localization_ranking_summary"),
        Key<&R::localization_new_summary>("localization_new_summary"),
        Key<&R::title_image>("title_image"),
        Key<&R::publish_day>("publish_day"),
        Key<&R::localization_share>("localization_share"),
        Key<&R::localization_invite_tip>("localization_invite_tip"),
        Key<&R::romance_yn>("romance_yn"),
        Key<&R::factor_hint_promotion>("factor_hint_promotion"),
        Key<&R::mainTag>("MAIN_TAG"),
        Key<&R::subTag>("SUB_TAG_LIST"),
        Key<&R::prologue_Image>("START_IMAGE_LIST"),
        Key<&R::title_popup_info>("TITLE_POPUP_INFO"),
        Key<&R::small_banner_url_list>("SMALL_BANNER_URL_LIST"),
        Key<&R::localization_tmi_list>("LOCALIZATION_TMI_LIST"),
        Key<&R::total_turn>("total_turn"),
        Flag<&R::hasCloset>("closet_active_yn"),
        Flag<&R::hasSpinoff>("spinoff_active_yn"),
        Flag<&R::hasProgress>("factor_status_yn"),
        Flag<&R::hasCollection>("collection_bar_yn"),
        Flag<&R::canResetScenario>("chapter_reset_yn"),
        Flag<&R::doDisplayCharacter>("chracter_display_yn"),
        Flag<&R::canSummon>("chracter_call_yn"),
        Flag<&R::hasHint>("factor_hint_yn"),
        Flag<&R::hasDate>("date_active_yn"),
        Flag<&R::hasEnding>("ending_active_yn"),
        Flag<&R::isTitleTextShown>("title_text_display_yn"),
        Flag<&R::isTitleImageShown>("title_image_display_yn"),
        Key<&R::SetCharacterSize>("waiting_room_char_size"),
        Key<&R::allinone_title>("allinone_title"),
        Key<&R::SetAllinone>("allinone_yn"),
        Key<&R::possible_play>("possible_play"),
        Key<&R::user_play_count>("user_play_count"),
        Key<&R::favorite_yn>("favorite_yn"),
        Key<&R::start_date>("start_date"),
        Key<&R::playMaxChapter>("playMaxChapter"),
        Key<&R::wait_chapter_info>("wait_chapter_info"),
        Key<&R::publish_chapter_info>("publish_chapter_info"),
        Key<&R::chapter_start_date>("chapter_start_date"),
        Key<&R::user_chapter_info_list>("user_chapter_info_list"),
    };
    return kTable;
}

const FieldTable& ResourceMainData::Fields() {
    using R = ResourceMainData;
    static const FieldTable kTable{
        Key<&R::ListTitleData>("resource"),
    };
    return kTable;
}

const FieldTable& TitleAllinoneData::Fields() {
    using R = TitleAllinoneData;
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::allinone_yn>("allinone_yn"),
    };
    return kTable;
}

const FieldTable& TitleHintData::Fields() {
    using R = TitleHintData;
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::hint_yn>("hint_yn"),
    };
    return kTable;
}

const FieldTable& TitleFavoriteListData::Fields() {
    using R = TitleFavoriteListData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::favoriteCount>("favorite_count"),
    };
    return kTable;
}

// isFavorite is a 64-bit number rather than a bool, because favourites are also ordered by its
// size.
const FieldTable& TitleFavoriteData::Fields() {
    using R = TitleFavoriteData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::isFavorite>("is_favorite"),
        Key<&R::list>("list"),
    };
    return kTable;
}

const FieldTable& TitleLikeListData::Fields() {
    using R = TitleLikeListData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::likeCount>("like_count"),
    };
    return kTable;
}

// Here isLike is a plain bool, so unlike isFavorite it carries no order.
const FieldTable& TitleLikeData::Fields() {
    using R = TitleLikeData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::isLike>("is_like"),
        Key<&R::list>("list"),
    };
    return kTable;
}

}  // namespace quillmere::records
