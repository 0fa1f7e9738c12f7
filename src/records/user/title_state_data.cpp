/*
 * Binds the records of the user's place in a title to their keys and keeps the story factor values
 * of the chapter in progress. Those arrive as one comma-separated text, which SetFactorString
 * splits into numbers and factorString joins again.
 */
#include "records/user/title_state_data.h"

#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "records/binder.h"

namespace quillmere::records {

std::optional<std::string> UserCurrentChapterData::factorString() const {
    // Even the empty text has one part, so no values means that none was written.
    if (mFactors.empty()) return std::nullopt;
    return engine::Join(",", mFactors);
}

void UserCurrentChapterData::SetFactorString(const std::string& text) {
    // The new text replaces the old values. Positions matter, since they follow the title's factor
    // table: "3,x,5" becomes 3, 0, 5, and factorString then gives "3,0,5".
    mFactors.clear();
    for (const std::string& part : engine::Split(text, ',')) {
        mFactors.push_back(engine::TryParseInt(part).value_or(0));
    }
}

const FieldTable& UserTitleInfoNewData::Fields() {
    using R = UserTitleInfoNewData;
    static const FieldTable kTable{
        Key<&R::hint_yn>("hint_yn"),
        Key<&R::routeIndex>("root_index"),
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::likeDate>("like_date"),
        Key<&R::favoriteDate>("favorite_date"),
        Key<&R::wait_regist_date>("wait_regist_date"),
        Key<&R::ticket_possession>("ticket_possession"),
        Key<&R::ticket_bonus_possession>("ticket_bonus_possession"),
        Key<&R::ticket_rental>("ticket_rental"),
        Key<&R::ticket_bonus_rental>("ticket_bonus_rental"),
        Key<&R::receive_video_reward_chapter>("receive_video_reward_chapter"),
        Key<&R::collection_item_list>("collection_item_list"),
    };
    return kTable;
}

const FieldTable& UserTitleItemData::Fields() {
    using R = UserTitleItemData;
    // All three members start at -1, so a record not yet filled does not look like one for index
    // 0.
    static const FieldTable kTable{
        Key<&R::title>("seq_title"),
        Key<&R::dressTid>("dress_tid"),
        Key<&R::characterIndex>("equip_character_idx"),
    };
    return kTable;
}

const FieldTable& UserUniqueFactor::Fields() {
    using R = UserUniqueFactor;
    static const FieldTable kTable{
        Key<&R::seq_factor>("seq_factor"),
        Key<&R::value>("value"),
    };
    return kTable;
}

const FieldTable& UserCurrentChapterData::Fields() {
    using R = UserCurrentChapterData;
    // The key "factor" runs through SetFactorString; until that is called the values stay empty
    // and factorString gives nothing.
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::seqChapter>("seq_chapter"),
        Key<&R::SetFactorString>("factor"),
        Key<&R::start_date>("start_date"),
    };
    return kTable;
}

}  // namespace quillmere::records
